// The player's figures in prefs.db: each change committed as it returns (a child process editing a figure is
// killed at a random moment and the figure it last saw saved must be there, the file passing SQLite's
// integrity check and opening as the game's own), a damaged row logged and passed over, a rescued file
// keeping its figures, and the memory book the tests and a store without a file use.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "KilledChild.h"
#include "TestFolder.h"
#include "engine/FigureBook.h"
#include "engine/Log.h"
#include "game/OwnFigures.h"
#include "game/ShareCode.h"
#include "platform/SqliteFigures.h"
#include "platform/SqlitePreferences.h"

namespace {

// Edit k of a session: a zigzag figure that grows a node and a link at each edit.
Figure figureAfter(int edits) {
    Figure f{{{0, 0}, {900, 900}}, {{0, 1}}};
    for (int k = 0; k < edits; ++k) {
        const int n = static_cast<int>(f.nodes.size());
        f.nodes.push_back({200 * n, n % 2 ? 900 : 0});
        f.links.push_back({n - 1, n});
        if (f.nodes.size() >= 40) f = Figure{{{0, 0}, {900, 900}}, {{0, 1}}};
    }
    return f;
}

// The child: the editor's saves of one figure until killed, telling the parent each one that returned.
void editUntilKilled(const std::string& folder, int ackFd) {
    engine::log::setQuiet(true);
    platform::SqlitePreferences prefs(folder);
    platform::SqliteFigures book(prefs);
    std::int64_t id = 0;
    for (int k = 1; k < 1'000'000; ++k) {
        id = keepOwnFigure(book, id, figureAfter(k));
        if (::write(ackFd, &k, sizeof k) != sizeof k) break;
    }
}

std::string sqlite(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        out.clear();
        char* error = nullptr;
        sqlite3_exec(
            db, sql.c_str(),
            [](void* result, int, char** values, char**) {
                *static_cast<std::string*>(result) += values[0] ? values[0] : "";
                return 0;
            },
            &out, &error);
        if (error) out = error;
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return out;
}

TEST(FigureStore, TheLastSavedEditSurvivesSigkillAtARandomMoment) {
    TestFolder folder{"figure-kill"};
    const std::string dir = folder.path.string();
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> killAfterMicros(0, 20'000);
    for (int round = 0; round < 12; ++round) {
        const std::vector<int> acks = killedChild([&](int ackFd) { editUntilKilled(dir, ackFd); }, true, killAfterMicros(random));
        ASSERT_FALSE(acks.empty()) << "round " << round;
        const int last = acks.back();
        ASSERT_EQ(integrityCheck(folder.path / "prefs.db"), "ok") << "round " << round;

        engine::LogCapture log;
        platform::SqlitePreferences prefs(dir);
        platform::SqliteFigures book(prefs);
        ASSERT_TRUE(prefs.persistent());
        EXPECT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines().front();
        const std::vector<OwnFigure> kept = readOwnFigures(book);
        // Each session makes one figure; the edit in flight at the kill may have landed too.
        ASSERT_EQ(kept.size(), static_cast<std::size_t>(round + 1)) << "round " << round;
        const Figure& saved = kept.back().figure;
        EXPECT_TRUE(saved == figureAfter(last) || saved == figureAfter(last + 1)) << "round " << round << ", edit " << last;
    }
}

TEST(FigureStore, ADamagedRowIsLoggedAndPassedOver) {
    TestFolder folder{"figure-damage"};
    const Figure good = figureAfter(3);
    {
        platform::SqlitePreferences prefs(folder.path.string());
        platform::SqliteFigures book(prefs);
        ASSERT_GT(keepOwnFigure(book, 0, good), 0);
        ASSERT_GT(keepOwnFigure(book, 0, figureAfter(4)), 0);
    }
    // One code with a symbol changed (its check fails), one row whose code is not text.
    std::string code = shareCode(figureAfter(4));
    code[code.size() / 2] = code[code.size() / 2] == 'A' ? 'B' : 'A';
    ASSERT_EQ(sqlite(folder.path / "prefs.db", "UPDATE figures SET code = '" + code + "' WHERE id = 2; "
                                               "INSERT INTO figures(id, code) VALUES(3, x'00ff')"),
              "");

    engine::LogCapture log;
    platform::SqlitePreferences prefs(folder.path.string());
    platform::SqliteFigures book(prefs);
    const std::vector<OwnFigure> kept = readOwnFigures(book);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, 1);
    EXPECT_EQ(kept[0].figure, good);
    EXPECT_TRUE(log.containsPart("figures: row 2 ")) << "the damaged code is named";
    EXPECT_TRUE(log.containsPart("figures: row 3 ")) << "the row without text is named";
    // The file itself is the game's own: nothing was set aside.
    EXPECT_FALSE(log.containsPart("prefs: "));
}

TEST(FigureStore, AFileSetAsideKeepsItsFiguresInTheFreshStore) {
    TestFolder folder{"figure-rescue"};
    {
        platform::SqlitePreferences prefs(folder.path.string());
        platform::SqliteFigures book(prefs);
        ASSERT_GT(keepOwnFigure(book, 0, figureAfter(2)), 0);
        ASSERT_GT(keepOwnFigure(book, 0, figureAfter(5)), 0);
    }
    // Something the game did not make: the file is set aside and its rows carried over.
    ASSERT_EQ(sqlite(folder.path / "prefs.db", "CREATE VIEW v AS SELECT 1"), "");
    engine::LogCapture log;
    platform::SqlitePreferences prefs(folder.path.string());
    platform::SqliteFigures book(prefs);
    EXPECT_TRUE(log.containsPart("(and 2 of the player's figures)")) << "the log says what was carried over";
    const std::vector<OwnFigure> kept = readOwnFigures(book);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].id, 2);
    EXPECT_EQ(kept[1].figure, figureAfter(5));
}

TEST(FigureStore, KeepingFollowsTheFigure) {
    engine::MemoryFigureBook book;
    // Too small for a code: nothing is kept.
    EXPECT_EQ(keepOwnFigure(book, 0, Figure{{{0, 0}}, {}}), 0);
    const std::int64_t id = keepOwnFigure(book, 0, figureAfter(1));
    ASSERT_GT(id, 0);
    EXPECT_EQ(keepOwnFigure(book, id, figureAfter(2)), id) << "a change writes over its own row";
    ASSERT_EQ(readOwnFigures(book).size(), 1u);
    EXPECT_EQ(readOwnFigures(book)[0].figure, figureAfter(2));
    // Taken back below a code, the figure's row goes; a new figure never takes an old number.
    EXPECT_EQ(keepOwnFigure(book, id, Figure{{{0, 0}, {900, 0}}, {}}), 0);
    EXPECT_TRUE(readOwnFigures(book).empty());
    EXPECT_GT(keepOwnFigure(book, 0, figureAfter(1)), id);
}

}  // namespace
