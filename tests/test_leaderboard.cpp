// The leaderboard: the hub reports only once signed in, the local service keeps each report as a row of the
// scores table in the saved-progress file, and its page lists the best totals in the game's language.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "Headless.h"
#include "TestFolder.h"
#include "engine/Inspector.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/GameData.h"
#include "platform/SqlitePreferences.h"
#include "platform/SqliteScores.h"
#include "services/Const.h"
#include "services/GameManager.h"
#include "house/LeaderboardOverlay.h"
#include "house/LocalLeaderboard.h"
#include "services/Localization.h"

using engine::FakeAnswer;
using engine::LogCapture;

namespace {

// Checks the leaderboard at three depths: the hub's calls as a recording fake platform sees them,
// the local service over a real SQLite file in a test folder, and the page it draws, measured on
// screen. A report passes from the hub or test to the service, which writes the score table; the
// page then reads the best totals back and words them through Localization. Answers to callbacks
// wait for the next engine step, so tests run frames before reading them. GameData and the hub are
// reached through getInstance and outlive a single test, so the hub tests set the fields they rely
// on.
class Hub : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::getInstance() = GameData();
        GameData::getInstance().bestScore = 1234;
    }
    GameManager& hub() { return GameManager::getInstance(); }
    Headless h;
};

}  // namespace

// No sign-in has been asked for, so the 1234 from SetUp must stay unsent. The frame gives a
// delayed report the chance to turn up before the checks.
TEST_F(Hub, AWinBeforeSignInSendsNothingAndLogsNothing) {
    LogCapture log;
    hub().submitGameCenter();
    h.frames(1);
    EXPECT_TRUE(h.social.scoresReported.empty());
    EXPECT_TRUE(log.lines().empty());
}

// Sign-in itself triggers the first report: no submit call is made here, yet the 1234 put in by
// SetUp arrives once the frame has run.
TEST_F(Hub, SignInLoadsTheListsAndReportsTheBestScoreAtOnce) {
    LogCapture log;
    hub().initGameCenter();
    EXPECT_FALSE(hub().isAuthored);  // the answer comes on the next step
    h.frames(1);
    EXPECT_TRUE(hub().isAuthored);
    ASSERT_EQ(h.social.scoresReported.size(), 1u);
    // The explicit 64-bit value gives the pair the type of the recorded ones.
    EXPECT_EQ(h.social.scoresReported[0], std::make_pair(Const::LEADER_BOARD_ID(), std::int64_t{1234}));
    EXPECT_TRUE(log.contains("submitting score..."));
    EXPECT_TRUE(log.contains("submitting score to GC..."));
    GameData::getInstance().bestScore = 1300;
    hub().submitGameCenter();  // the next win
    // No frame runs between this submit and the check, so once signed in the report must reach the
    // platform within the call.
    EXPECT_EQ(h.social.scoresReported.back().second, 1300);
}

// Three frames instead of one leave room for a second attempt, which would show up as a sign-in or
// a report.
TEST_F(Hub, FailedSignInIsNotRetriedAndNothingIsReported) {
    h.social.setAnswer(FakeAnswer::Fail);
    hub().initGameCenter();
    h.frames(3);
    EXPECT_FALSE(hub().isAuthored);
    hub().submitGameCenter();
    EXPECT_TRUE(h.social.scoresReported.empty());
}

// Two flags must agree: the hub's own isAuthored and the platform's signedIn. The first half has
// only the hub's flag set, the second half has both.
TEST_F(Hub, PagesProgressAndScoresNeedThePlatformsOwnSignIn) {
    hub().isAuthored = true;  // signed in once, but the platform has signed the player out
    LogCapture log;
    hub().submitGameCenter();
    hub().ReportProgress("first_win", 100);
    hub().ShowAchievements();
    hub().ShowLeaderboard();
    // The request is logged even though no page opens, so this log line doesn't prove that a page
    // was shown.
    EXPECT_TRUE(log.contains("showLeaderboard"));
    EXPECT_TRUE(h.social.scoresReported.empty() && h.social.progressReported.empty());
    EXPECT_EQ(h.social.leaderboardShown + h.social.achievementsShown, 0);

    h.social.signedIn = true;
    hub().ReportProgress("first_win", 100);
    hub().ShowAchievements();
    hub().ShowLeaderboard();
    // Exactly one entry, not two: the progress refused above was dropped, not kept for sending
    // after sign-in.
    EXPECT_EQ(h.social.progressReported.size(), 1u);
    EXPECT_EQ(h.social.achievementsShown, 1);
    EXPECT_EQ(h.social.leaderboardShown, 1);
}

namespace {

// The game's own service over the real score table, in a headless engine.
class LocalBoard : public ::testing::Test {
protected:
    // Opening is a method of its own so that a test can call it again to play a restart over the
    // same folder.
    LocalBoard() { open(); }
    void open() {
        // Users go before what they use: the engine points at the board, the board at the scores,
        // the scores at the preferences. The old preferences are released only by the assignment
        // below, after the new ones have been built on the same folder.
        e.reset();
        board.reset();
        scores.reset();
        prefs = std::make_unique<platform::SqlitePreferences>(folder.path.string());
        scores = std::make_unique<platform::SqliteScores>(*prefs);
        board = std::make_unique<house::LocalLeaderboard>(*scores);
        engine::EngineSetup setup;
        setup.prefs = prefs.get();
        setup.device = &device;
        setup.social = board.get();
        setup.resourceRoot = LINKLIGHT_RESOURCE_DIR;
        e = std::make_unique<engine::Engine>(setup);
        // The order of the codes fixes the language indices: en is 0, es is 1, fr is 2.
        e->registerScene("S", [](engine::Engine& en) {
            auto& texts = en.create("Localization").addComponent<Localization>();
            for (const char* code : {"en", "es", "fr"}) texts.languages.push_back(*en.resources().text(std::string("lang/") + code));
        });
        e->loadScene("S");
        // Carries out the scene switch now, so a test can use Localization::Instance() before it
        // has run a frame.
        e->flushSceneSwitch();
    }
    // Every row of the scores table, read through a connection of its own.
    std::vector<std::string> rows() {
        // Closes the fixture's own stores before the file is read. Afterwards e, board, scores and
        // prefs are null, so a test calls this last, or calls open() before it touches them again.
        e.reset();
        board.reset();
        scores.reset();
        prefs.reset();
        sqlite3* db = nullptr;
        std::vector<std::string> out;
        EXPECT_EQ(sqlite3_open((folder.path / "prefs.db").c_str(), &db), SQLITE_OK);
        // SQLite takes a plain function pointer, so the lambda captures nothing and gets the
        // vector through the void pointer. Each row comes as one text, such as "board.a 120
        // 2025-12-23 13:20:00", in rowid order; returning 0 asks for the next row.
        sqlite3_exec(db, "SELECT board || ' ' || value || ' ' || at FROM scores ORDER BY rowid", [](void* o, int, char** v, char**) {
            static_cast<std::vector<std::string>*>(o)->push_back(v[0]);
            return 0;
        }, &out, nullptr);
        // Starts at -1, so a query that fails can't pass for an empty table.
        int prefRows = -1;
        sqlite3_exec(db, "SELECT count(*) FROM prefs", [](void* o, int, char** v, char**) {
            *static_cast<int*>(o) = std::stoi(v[0]);
            return 0;
        }, &prefRows, nullptr);
        EXPECT_EQ(prefRows, 0);  // never mixed with the preference keys
        sqlite3_close(db);
        return out;
    }
    std::string text(const char* name) {
        engine::GameObject* o = e->find(name);
        return o && o->getComponent<engine::Text>() ? o->getComponent<engine::Text>()->text : "<none>";
    }
    // Members are destroyed in reverse order, so the folder declared first outlives the database
    // objects that keep files in it, and the engine declared last goes before everything it points
    // at.
    TestFolder folder{"scores"};
    engine::FakeDevice device;
    std::unique_ptr<platform::SqlitePreferences> prefs;
    std::unique_ptr<platform::SqliteScores> scores;
    std::unique_ptr<house::LocalLeaderboard> board;
    std::unique_ptr<engine::Engine> e;
};

}  // namespace

TEST_F(LocalBoard, ReportsAreRowsOfTheScoresTableOnlyOnceSignedIn) {
    std::vector<bool> answers;
    auto note = [&](bool ok) { answers.push_back(ok); };
    device.clock = 1'766'496'000;  // 2025-12-23 13:20:00 on the device's local clock
    // Sent before sign-in, this report is answered false and leaves no row; it accounts for the
    // first of the four answers below.
    board->reportScore(50, "board.a", note);
    board->authenticate(note);
    EXPECT_TRUE(board->isAuthenticated());  // the local player is signed in at once
    board->reportScore(120, "board.a", note);
    board->reportScore(90, "board.b", note);
    EXPECT_TRUE(answers.empty());  // answers come on the next step
    e->runFrames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true}));
    // Checked before rows() because scores held only in memory would never appear in the file.
    ASSERT_TRUE(scores->persistent());
    EXPECT_EQ(rows(), (std::vector<std::string>{"board.a 120 2025-12-23 13:20:00", "board.b 90 2025-12-23 13:20:00"}));
}

// The clock moves a day after each report: 211 first comes on the third pass, 25 December, and 308
// on the fifth, 27 December. By the report to board.b seven days have gone by, hence 30 December.
TEST_F(LocalBoard, ReportsOfAnUnchangedTotalAddNoRows) {
    std::vector<bool> answers;
    auto note = [&](bool ok) { answers.push_back(ok); };
    board->authenticate({});
    device.clock = 1'766'496'000;  // 2025-12-23 13:20:00
    // Launches with no progress report 0, then the same total at every sign-in; a record is a row.
    for (std::int64_t total : {0, 0, 211, 211, 308, 308, 308}) {
        board->reportScore(total, "board.a", note);
        device.clock += 86'400;
    }
    board->reportScore(308, "board.b", note);  // a total is new on each board
    e->runFrames(1);
    // Seven reports in the loop and one after it: a total that adds no row is still answered with
    // true.
    EXPECT_EQ(answers, std::vector<bool>(8, true));
    EXPECT_EQ(rows(), (std::vector<std::string>{"board.a 211 2025-12-25 13:20:00", "board.a 308 2025-12-27 13:20:00",
                                                "board.b 308 2025-12-30 13:20:00"}));
}

// The same reports go straight into the SQLite table and the in-memory book, which must rank
// alike. The distinct totals above 0 are 700, 500 and 300; 700 was reported on 5 and 6 January and
// keeps the 5th.
TEST_F(LocalBoard, BestTotalsSurviveARestartEachOnceWithTheirFirstDate) {
    board->authenticate({});
    const std::string id = Const::LEADER_BOARD_ID();
    engine::MemoryScoreBook memory;
    // Every sign-in reports the total again, 0 included before the first win.
    const std::pair<std::int64_t, const char*> reports[] = {{0, "2026-01-01 09:00:00"},   {300, "2026-01-02 09:00:00"},
                                                            {700, "2026-01-05 09:00:00"}, {300, "2026-01-03 09:00:00"},
                                                            {700, "2026-01-06 09:00:00"}, {500, "2026-01-04 09:00:00"}};
    for (const auto& [value, at] : reports) {
        scores->add(id, value, at);
        memory.add(id, value, at);
        // One point higher on another board: if the boards were mixed, 701 would lead the list.
        scores->add("another.board", value + 1, at);
    }
    // Rebuilds the stores over the same folder, so the SQLite totals below come from the file;
    // memory is untouched.
    open();
    // The casts give both pointers one type, without which the braced list has no type to deduce.
    for (const engine::ScoreBook* book : {static_cast<const engine::ScoreBook*>(scores.get()), static_cast<const engine::ScoreBook*>(&memory)}) {
        const auto best = book->best(id, 2);
        ASSERT_EQ(best.size(), 2u);
        EXPECT_EQ(best[0].value, 700);
        EXPECT_EQ(best[0].at, "2026-01-05 09:00:00");
        EXPECT_EQ(best[1].value, 500);
        EXPECT_EQ(book->best(id, 10).size(), 3u);  // 0 is no total to show
    }
}

TEST_F(LocalBoard, PageListsTheBestInTheGamesLanguageAndClosesByButtonOrBackKey) {
    device.language = "fr";
    // The device language must be set before this line, since the system language is looked up
    // here.
    Localization::Instance()->SetLanguage(Localization::Instance()->GetSystemLaguage());
    board->authenticate({});
    device.clock = 1'766'496'000;
    board->reportScore(640, Const::LEADER_BOARD_ID(), {});
    device.clock += 86'400 * 3;
    board->reportScore(980, Const::LEADER_BOARD_ID(), {});
    // No frame has run since the two reports, so a total must be stored when it is reported, even
    // though its answer comes later.
    board->showLeaderboard();
    EXPECT_EQ(text("boardTitle"), Localization::Instance()->GetString("leaderboardTitle"));
    // The check above would also hold if the lookup gave back the bare key; this one rules that
    // out.
    EXPECT_NE(text("boardTitle"), "leaderboardTitle");
    engine::GameObject* first = e->find("row_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->child("score")->getComponent<engine::Text>()->text, "980");
    // Three days after 23 December, written day first as the French format asks. The higher total
    // is in row 1 although it was reported second.
    EXPECT_EQ(first->child("date")->getComponent<engine::Text>()->text, "26/12/2025");
    EXPECT_EQ(e->find("row_2")->child("date")->getComponent<engine::Text>()->text, "23/12/2025");

    const engine::Rect r = e->find("btnCloseBoard")->getComponent<engine::Image>()->screenRect();
    // A click takes both phases, press and release, at the middle of the button, each followed by
    // a step that handles it.
    e->post(engine::InputEvent::pointer(engine::PointerPhase::Down, r.x + r.w / 2, r.y + r.h / 2));
    e->runFrames(1);
    e->post(engine::InputEvent::pointer(engine::PointerPhase::Up, r.x + r.w / 2, r.y + r.h / 2));
    e->runFrames(2);
    EXPECT_EQ(e->find("LeaderboardOverlay"), nullptr);

    board->showLeaderboard();
    e->runFrames(1);
    e->post(engine::InputEvent::back());
    e->runFrames(1);
    EXPECT_EQ(e->find("LeaderboardOverlay"), nullptr);
}

// Without sign-in the request does nothing; signed in with no totals, the page opens with a
// message in place of rows.
TEST_F(LocalBoard, EmptyPageSaysSoAndNotSignedInOpensNothing) {
    board->showLeaderboard();
    EXPECT_EQ(e->find("LeaderboardOverlay"), nullptr);
    board->authenticate({});
    board->showLeaderboard();
    EXPECT_EQ(text("noScores"), Localization::Instance()->GetString("noScores"));
    EXPECT_EQ(e->find("row_1"), nullptr);
}

TEST(ScoresWithoutFile, AStoreInMemoryKeepsTheScoresInMemory) {
    TestFolder folder{"scores-mem"};
    // The stream is a temporary that closes at the end of this statement, so the file exists
    // before the preferences try to use its path as a folder.
    std::ofstream(folder.path / "taken") << "a file where the data folder would be";
    platform::SqlitePreferences prefs((folder.path / "taken").string());
    LogCapture log;
    platform::SqliteScores scores(prefs);
    EXPECT_FALSE(scores.persistent());
    EXPECT_TRUE(log.containsPart("scores last until the game closes"));
    // Adding still succeeds without a file, and the entry can be read back below.
    EXPECT_TRUE(scores.add("b", 5, "2025-01-01 00:00:00"));
    EXPECT_EQ(scores.best("b", 10).size(), 1u);
}

TEST(LocalizedDate, FollowsTheLanguagesFormatAndLeavesOddTextsAlone) {
    Headless h;
    h.e().registerScene("S", [](engine::Engine& e) {
        // Each language is a code and its text of "key = value" lines; only dateFormat matters
        // here.
        e.create("L").addComponent<Localization>().languages = {{"en", "dateFormat = {m}/{d}/{y}"}, {"de", "dateFormat = {d}.{m}.{y}"}};
    });
    h.load("S");
    Localization::Instance()->SetLanguage(0);
    EXPECT_EQ(localizedDate("2026-12-23 10:00:00"), "12/23/2026");
    Localization::Instance()->SetLanguage(1);
    EXPECT_EQ(localizedDate("2026-12-23 10:00:00"), "23.12.2026");
    // A text that doesn't read as a date comes back unchanged.
    EXPECT_EQ(localizedDate("yesterday"), "yesterday");
}

// The parameter is the number of rows on the page.
class LeaderboardRows : public ::testing::TestWithParam<int> {};

// The tenth row lay under the close button. However many rows the page has, 0 to 10, no text of it touches
// a control, and every text stays on the card.
TEST_P(LeaderboardRows, StayClearOfEveryControl) {
    GameData::getInstance() = GameData();
    Headless h;
    h.e().registerScene("Screen", [](engine::Engine& e) {
        e.create("Localization").addComponent<Localization>().languages.push_back(*e.resources().text("lang/en"));
    });
    h.load("Screen");
    std::vector<engine::ScoreEntry> best;
    // Scores fall by 10 a row from 1000, and the days run from 2026-12-20 to 2026-12-29, so each
    // date keeps its full width.
    for (int i = 0; i < GetParam(); ++i) best.push_back({1000 - 10 * i, "2026-12-2" + std::to_string(i % 10) + " 10:00:00"});
    LeaderboardOverlay::open(h.e(), best);
    h.frames(1);
    engine::GameObject& page = *h.e().find("LeaderboardOverlay");
    std::vector<engine::Rect> controls, texts;
    // Walks the whole page, collecting the rectangles of buttons and of texts that aren't empty.
    // It is a std::function because the lambda has to call itself by name.
    const std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& o) {
        if (o.getComponent<engine::Button>()) controls.push_back(*engine::screenRectOf(h.e(), o));
        if (auto* t = o.getComponent<engine::Text>(); t && !t->text.empty()) texts.push_back(t->screenRect());
        for (const auto& child : o.children()) visit(*child);
    };
    visit(page);
    const engine::Rect card = *engine::screenRectOf(h.e(), *page.child("boardPanel"));
    ASSERT_FALSE(controls.empty());
    // An empty page has the title, the close caption and the message, 3 texts. Otherwise each row
    // adds three: one row gives 5, ten rows give 32. An exact count keeps the loop below from
    // passing because texts were missed.
    EXPECT_EQ(texts.size(), static_cast<size_t>(GetParam() == 0 ? 3 : 2 + 3 * GetParam())) << "title, close caption and the rows";
    for (const engine::Rect& t : texts) {
        EXPECT_GE(t.y, card.y);
        EXPECT_LE(t.y + t.h, card.y + card.h);
        for (const engine::Rect& c : controls) {
            const bool inside = t.x >= c.x && t.x + t.w <= c.x + c.w && t.y >= c.y && t.y + t.h <= c.y + c.h;  // its caption
            // Being clear on one side is enough, and shared edges count as clear.
            const bool apart = t.y + t.h <= c.y || t.y >= c.y + c.h || t.x + t.w <= c.x || t.x >= c.x + c.w;
            EXPECT_TRUE(inside || apart) << "a text from " << t.y << " to " << t.y + t.h << " touches a control from " << c.y
                                         << " to " << c.y + c.h << " (" << GetParam() << " rows)";
        }
    }
}

// The end of Range is left out, so this runs 0 to 10 rows.
INSTANTIATE_TEST_SUITE_P(Page, LeaderboardRows, ::testing::Range(0, 11));
