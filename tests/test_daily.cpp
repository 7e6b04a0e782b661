// The daily puzzle: a year of figures made from their dates (distinct, drawable, fair, in their weekday's band,
// and the same on every build), the calendar under it, the store's record of wins, and a daily or a shared
// figure won on the real play screen without touching any pack's progress.
#include <gtest/gtest.h>

#include <set>

#include "PlayFixture.h"
#include "app/Options.h"
#include "engine/Platform.h"
#include "game/Daily.h"
#include "game/DailyRecord.h"
#include "game/Keys.h"
#include "game/LevelReader.h"
#include "game/ShareCode.h"
#include "game/Stroke.h"

namespace {

TEST(Daily, AYearOfPuzzlesIsDistinctDrawableFairAndInBand) {
    std::set<std::string> lines;
    const int first = dayNumber({2027, 1, 1});
    int hardestMonday = 0, easiestSunday = 100;
    for (int day = first; day < first + 365; ++day) {
        const CalendarDate date = dateOfDay(day);
        SCOPED_TRACE(dateText(date));
        const DailyPuzzle puzzle = dailyPuzzle(date);
        EXPECT_TRUE(lines.insert(puzzle.line).second) << "a repeat";
        const LevelData level = readLevelLine(puzzle.line, 0);
        EXPECT_TRUE(level.problems.empty()) << level.problems.front();
        EXPECT_EQ(fairnessFault(puzzle.figure), "");
        EXPECT_TRUE(findStroke(puzzle.figure));
        const DailyBand& band = dailyBand(weekday(date));
        const int links = static_cast<int>(puzzle.figure.links.size());
        EXPECT_GE(links, band.minLinks);
        EXPECT_LE(links, band.maxLinks);
        EXPECT_EQ(puzzle.difficulty, strokeDifficulty(puzzle.figure));
        EXPECT_GE(puzzle.difficulty, band.minDifficulty);
        EXPECT_LE(puzzle.difficulty, band.maxDifficulty);
        if (weekday(date) == 0) hardestMonday = std::max(hardestMonday, links);
        if (weekday(date) == 6) easiestSunday = std::min(easiestSunday, links);
        // A day's puzzle can be shared like any figure.
        std::string why;
        EXPECT_EQ(levelLineOfCode(shareCode(puzzle.figure), &why).value_or(why), puzzle.line);
    }
    EXPECT_LT(hardestMonday, easiestSunday);
}

// Made once and kept: integer arithmetic and our own generator give this on every build and device.
TEST(Daily, ADateGivesTheSameFigureOnEveryBuild) {
    EXPECT_EQ(dailyPuzzle({2027, 1, 4}).line,
              R"([[[1,280,223.5],[2,51,223.5],[3,509,223.5],[4,165.5,396],[5,394.5,396]],[[3,4],[5,2],[1,5],[4,1],[3,1],[2,1]],[3,4,1,5,2,1,3]])");
}

TEST(Daily, DatesReadOnlyAsRealDays) {
    for (const char* good : {"2000-01-01", "2024-02-29", "2027-12-31", "2199-12-31"}) {
        const auto date = parseDate(good);
        ASSERT_TRUE(date) << good;
        EXPECT_EQ(dateText(*date), good);
        EXPECT_EQ(dateOfDay(dayNumber(*date)), *date);
    }
    for (const char* bad : {"", "2027-1-04", "2027-13-01", "2027-02-29", "2100-02-29", "1999-12-31", "2200-01-01",
                            "2027-04-31", "2027/01/04", "２027-01-04", "2027-01-04 "})
        EXPECT_FALSE(parseDate(bad)) << bad;
    EXPECT_EQ(weekday({2026, 12, 25}), 4);  // a Friday
    EXPECT_EQ(weekday({2027, 1, 4}), 0);    // a Monday
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
}

TEST(DailyRecord, KeepsTheBestTimeAndCountsConsecutiveDays) {
    engine::MemoryPreferences prefs;
    struct Win {
        const char* date;
        int seconds;
        int streak;
    };
    for (const Win& win : {Win{"2027-01-04", 40, 1}, Win{"2027-01-05", 30, 2}, Win{"2027-01-05", 20, 2},
                           Win{"2027-01-06", 50, 3}, Win{"2027-01-08", 10, 1}, Win{"2027-01-09", 10, 2}}) {
        recordDailyWin(prefs, win.date, win.seconds);
        EXPECT_EQ(dailyStreak(prefs), win.streak) << win.date;
    }
    EXPECT_EQ(dailyBestSeconds(prefs, "2027-01-05"), 20);
    recordDailyWin(prefs, "2027-01-05", 35);  // slower: the best stays
    EXPECT_EQ(dailyBestSeconds(prefs, "2027-01-05"), 20);
    EXPECT_EQ(dailyBestSeconds(prefs, "2027-01-07"), 0);
    recordDailyWin(prefs, "not a day", 5);
    EXPECT_EQ(dailyStreak(prefs), 2);
}

class FigurePlay : public PlayFixture {
protected:
    void playFigure(const std::string& line, const std::string& daily) {
        play();
        data().figureLine = line;
        data().dailyDate = daily;
        h().load("Game");
        h().frames(1);
    }
    // No pack's progress key was written.
    void expectNoPackProgress() {
        for (const std::string& key : {std::string(keys::levelPassed), keys::levelScore(0), keys::levelStar(0),
                                       "rules_" + std::string(keys::levelPassed)})
            EXPECT_FALSE(h().prefs.hasKey(key)) << key;
    }
};

TEST_F(FigurePlay, TheDailyIsWonOnThePlayScreenAndKeptUnderItsOwnKeys) {
    const DailyPuzzle puzzle = dailyPuzzle({2027, 1, 4});
    playFigure(puzzle.line, "2027-01-04");
    ASSERT_EQ(main().levelData.links.size(), puzzle.figure.links.size());
    seconds(3);
    solve();
    seconds(1.1);
    EXPECT_TRUE(data().isWin);
    EXPECT_EQ(stored(keys::dailyBest("2027-01-04")), 3);
    EXPECT_EQ(stored(keys::dailyStreak), 1);
    expectNoPackProgress();
    // The panel tells the daily's own record: the streak, and the day's best time.
    EXPECT_EQ(text("txtWinScore"), "Streak 1");
    EXPECT_EQ(text("txtWinBest"), "Best 0:03");
    // There is no next figure: Continue leads back to the menu, the figure put away.
    tapOn("btnContinue");
    seconds(1.1);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
    EXPECT_EQ(data().figureLine, "");
}

TEST_F(FigurePlay, ACodeIsWonWithoutWritingAnyProgress) {
    std::string why;
    const auto line = levelLineOfCode("2JBLRJLUZ44REF57GYCLDMSXGKQC57Z4GF32FD64QYEBY72WES4BQK2579B2Q", &why);
    ASSERT_TRUE(line) << why;
    playFigure(*line, "");
    EXPECT_EQ(main().levelData.links.size(), 20u);
    solve();
    seconds(1.1);
    EXPECT_TRUE(data().isWin);
    expectNoPackProgress();
    EXPECT_FALSE(h().prefs.hasKey(keys::dailyStreak));
    EXPECT_EQ(text("txtWinBest"), "") << "a shared figure keeps no best";
}

// Share copies the code of the figure on the board, which gives that figure back: as the code on the desktop, as
// the link that opens it in a browser; a clipboard that refuses it leaves the code in the notice to write down.
TEST_F(FigurePlay, ShareCopiesTheFiguresCodeOrItsLinkAndSaysSo) {
    const auto line = levelLineOfCode("2JBLRJLUZ44REF57GYCLDMSXGKQC57Z4GF32FD64QYEBY72WES4BQK2579B2Q", nullptr);
    ASSERT_TRUE(line);
    playFigure(*line, "");
    seconds(1.1);
    tapOn("btnShare");
    const std::string code = h().clipboard.held;
    EXPECT_EQ(levelLineOfCode(code, nullptr), line);
    EXPECT_EQ(e().notice(), "Code copied: " + code);
    h().device.page = "https://example.org/linklight/index.html";
    tapOn("btnShare");
    EXPECT_EQ(h().clipboard.held, "https://example.org/linklight/index.html?play=" + code);
    EXPECT_EQ(e().notice(), "Link copied to the clipboard");
    h().clipboard.refuses = true;
    tapOn("btnShare");
    EXPECT_EQ(e().notice(), "The clipboard refused it; the code is " + code);
}

// A level's code is its figure's; where the first level's instructions stand under the board, Share does not.
TEST_F(FigurePlay, ShareStandsWhereNoInstructionsDo) {
    play(0);
    EXPECT_EQ(e().find("btnShare"), nullptr);
    play(1);
    seconds(1.1);
    ASSERT_NE(e().find("btnShare"), nullptr);
    tapOn("btnShare");
    EXPECT_EQ(decodeShareCode(h().clipboard.held, nullptr), figureOf(main().levelData, nullptr));
}

TEST(FigureOptions, PlayAndDailyTakeACodeOrADayAndRefuseAnythingElse) {
    auto parse = [](std::vector<const char*> args, std::string* error) {
        args.insert(args.begin(), "linklight");
        return app::parseOptions(static_cast<int>(args.size()), args.data(), error);
    };
    std::string error;
    const auto daily = parse({"--daily", "2027-01-04"}, &error);
    ASSERT_TRUE(daily) << error;
    EXPECT_EQ(daily->figureLine, dailyPuzzle({2027, 1, 4}).line);
    EXPECT_EQ(daily->dailyDate, "2027-01-04");
    const auto code = parse({"--play", "2642N63ZVMDNSJGYE9"}, &error);
    ASSERT_TRUE(code) << error;
    EXPECT_EQ(code->figureLine.rfind("[[[1,64.4,51]", 0), 0u);
    EXPECT_EQ(code->dailyDate, "");
    EXPECT_FALSE(parse({"--play", "2642N63ZVMDNSJGYE8"}, &error));
    EXPECT_EQ(error, "--play: the code is damaged: a symbol is wrong, missing or extra");
    EXPECT_FALSE(parse({"--play"}, &error));
    EXPECT_FALSE(parse({"--daily", "2027-02-30"}, &error));
    EXPECT_NE(error.find("YYYY-MM-DD"), std::string::npos);
    // A link's code plays as --play's does; one that does not read is no bad option: the menu will say it.
    const auto link = parse({"--link", "2642N63ZVMDNSJGYE9"}, &error);
    ASSERT_TRUE(link) << error;
    EXPECT_EQ(link->figureLine, code->figureLine);
    EXPECT_EQ(link->linkFault, CodeFault::None);
    const auto bad = parse({"--link", "2642N63ZVMDNSJGYE8"}, &error);
    ASSERT_TRUE(bad) << error;
    EXPECT_EQ(bad->figureLine, "");
    EXPECT_EQ(bad->linkFault, CodeFault::Damaged);
}

}  // namespace
