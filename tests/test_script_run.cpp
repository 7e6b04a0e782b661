// The executable end to end: `linklight --headless --script` on the real "Game" scene and level file.
#include <gtest/gtest.h>

#include "StartupScenes.h"
#include "TestFolder.h"
#include "app/App.h"
#include "app/ScriptRunner.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "game/Figure.h"
#include "game/LevelReader.h"
#include "game/ShareCode.h"
#include "game/Stroke.h"
#include "platform/SqliteFigures.h"
#include "platform/SqlitePreferences.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status = -1;
    std::string log;
};

class ScriptRun : public ::testing::Test {
protected:

    RunResult launch(const std::string& script, const std::string& extra = "") {
        std::ofstream(dir / "s.txt") << script;
        const std::string cmd = std::string("cd '") + dir.string() + "' && '" + LINKLIGHT_EXE +
                                "' --headless --data-dir data --log run.log --script s.txt " + extra + " >out.txt 2>&1";
        const int raw = std::system(cmd.c_str());
        RunResult r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(dir / "run.log");
        std::stringstream ss;
        ss << in.rdbuf();
        r.log = ss.str();
        return r;
    }
    // The game with exactly these arguments; what it printed comes back as the log.
    RunResult launchWith(const std::string& args) {
        const std::string cmd = std::string("cd '") + dir.string() + "' && '" + LINKLIGHT_EXE + "' " + args + " >out.txt 2>&1";
        const int raw = std::system(cmd.c_str());
        RunResult r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.log = readText(dir / "out.txt");
        return r;
    }
    static std::string readText(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    nlohmann::json dump(const std::string& name) {
        std::ifstream in(dir / name);
        return nlohmann::json::parse(in, nullptr, false);
    }
    static const nlohmann::json* byName(const nlohmann::json& all, const std::string& name) {
        for (const auto& o : all)
            if (o["name"] == name) return &o;
        return nullptr;
    }
    TestFolder folder{"script"};
    const fs::path dir = folder.path;
};

}  // namespace

TEST_F(ScriptRun, TapsAndDragsLightTheLinksOfARealLevel) {
    // Level 3 is a square with a diagonal: a tap starts the stroke, one drag draws the rest.
    const RunResult r = launch(
        "wait 3\ntap @node_1\ndrag @node_1 @node_2 @node_3 @node_4 @node_1 @node_3\nwaitsec 0.5\ndump d.json\nshot s.png\n",
        "--scene Game --level 3");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("win\n"), std::string::npos) << r.log;
    const auto all = dump("d.json");
    ASSERT_TRUE(all.is_array());
    int lit = 0;
    for (const auto& o : all)
        if (o["name"] == "mc" && o["path"].get<std::string>().rfind("container/linkLine_", 0) == 0) {
            EXPECT_NEAR(o["color"][0].get<double>(), 0.2, 1e-3) << o["path"];
            EXPECT_NEAR(o["color"][2].get<double>(), 0.8, 1e-3) << o["path"];
            ++lit;
        }
    EXPECT_EQ(lit, 5);
    const auto* band = byName(all, "fakeline");
    ASSERT_NE(band, nullptr);
    EXPECT_TRUE(fs::file_size(dir / "s.png") > 1000);
}

TEST_F(ScriptRun, ABadLineStopsWithStatusTwoNamingIt) {
    const RunResult r = launch("wait 1\nfly away\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.log.find("s.txt:2:"), std::string::npos) << r.log;
}

// A headless run's clipboard is its own: what a script copies there is what the game reads back, word for
// word, and a clipboard file holds it.
TEST_F(ScriptRun, CopyPutsTheRestOfTheLineOnTheRunsOwnClipboard) {
    const RunResult r = launch("copy  ABC def-2  3\nclipboard clip.txt\ncopy x\nclipboard again.txt\n");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(readText(dir / "clip.txt"), "ABC def-2  3\n");
    EXPECT_EQ(readText(dir / "again.txt"), "x\n");
    EXPECT_EQ(launch("copy\n").status, 2);
}

TEST_F(ScriptRun, AMissingTargetStopsWithStatusTwo) {
    const RunResult r = launch("tap @no_such_object\n", "--scene Game --level 1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.log.find("no_such_object"), std::string::npos) << r.log;
}

TEST_F(ScriptRun, SceneAndLevelOptionsOutlastAStartUpThatLoadsTheMenuInTheBackground) {
    // In process, so the start-up can be one like the game's: splash, then the music object's background load.
    StartupScenes s;
    app::GameHooks hooks;
    hooks.registerScenes = [&s](engine::Engine& e) { s.registerAll(e); };
    hooks.startScene = "Splash";
    hooks.setLevel = [&s](int level) { s.level = level; };
    std::ofstream(dir / "s.txt") << "wait 10\n";
    const std::string data = (dir / "data").string(), script = (dir / "s.txt").string();
    const char* argv[] = {"linklight", "--headless", "--data-dir", data.c_str(), "--script", script.c_str(),
                          "--scene", "Game", "--level", "12"};
    EXPECT_EQ(app::runApp(static_cast<int>(std::size(argv)), argv, hooks), 0);
    EXPECT_EQ(s.built, (std::vector<std::string>{"Splash", "mainMenu", "Game"}));
    EXPECT_EQ(s.levelWhenGameBuilt, 12);
    EXPECT_EQ(s.musicStarts, 1);
}

namespace {

struct StopCase {
    const char* name;
    int signal;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ScriptRunSignal : public ScriptRun, public ::testing::WithParamInterface<StopCase> {};

}  // namespace

TEST_P(ScriptRunSignal, EndsTheRunWith128PlusTheSignalAndTheLogClosed) {
    std::ofstream(dir / "s.txt") << "dump started.json\nwait 216000\n";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::chdir(dir.c_str());
        ::execl(LINKLIGHT_EXE, LINKLIGHT_EXE, "--headless", "--data-dir", "data", "--log", "run.log", "--script", "s.txt",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The handlers are in place once the script runs: its first line writes a file.
    for (int i = 0; i < 600 && !fs::exists(dir / "started.json"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(dir / "started.json"));
    ::kill(child, GetParam().signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of ending the run";
    EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam().signal);
    const std::string log = readText(dir / "run.log");
    // The stop is written whole; what the screen's objects log as they go (a banner destroyed) may follow it.
    const std::string stop = "s.txt:2: stopped by signal " + std::to_string(GetParam().signal) + "\n";
    EXPECT_NE(log.find(stop), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Signals, ScriptRunSignal,
                         ::testing::Values(StopCase{"Term", SIGTERM}, StopCase{"Int", SIGINT}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

namespace {

struct EarlyStop {
    const char* name;
    const char* args;  // after --headless --data-dir data --log run.log
};
void PrintTo(const EarlyStop& c, std::ostream* os) { *os << c.name; }

class ScriptRunEarlySignal : public ScriptRun, public ::testing::WithParamInterface<EarlyStop> {};

}  // namespace

// A stop signal at any moment of a run, from its first instant (before SDL starts, while it starts, while the
// first scene is built), ends it: with 128 + the signal and its log closed, or, only where the signal came
// before the game's own code ran, killed by it with no log yet.
TEST_P(ScriptRunEarlySignal, EndsTheRunAtAnyMomentWithItsStatus) {
    // Long enough to be running when the signal comes: a fast build steps an hour of a still menu in some 45 ms.
    std::ofstream script(dir / "s.txt");
    for (int hour = 0; hour < 2000; ++hour) script << "waitsec 3600\n";
    script.close();
    const int signals[] = {SIGTERM, SIGINT, SIGHUP};
    std::mt19937 random(20261225);
    int ended = 0;
    for (int attempt = 0; attempt < 24; ++attempt) {
        const int signal = signals[attempt % 3];
        fs::remove(dir / "run.log");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::chdir(dir.c_str());
            const std::string command = std::string("exec '") + LINKLIGHT_EXE + "' --headless --data-dir data --log run.log " +
                                        GetParam().args + " >out.txt 2>&1";
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The sanitizer build's start before main takes some 80 ms; SDL's start and the first scenes follow.
        // Every other attempt first waits for the log to open, so the moments once the game's own code runs are
        // tried however long a busy machine takes to get there.
        if (attempt % 2 == 1)
            for (int wait = 0; wait < 300 && !fs::exists(dir / "run.log"); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int delay = static_cast<int>(random() % 400);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ::kill(child, signal);
        int status = 0;
        pid_t done = 0;
        for (int wait = 0; wait < 300 && done == 0; ++wait) {  // 15 s
            done = ::waitpid(child, &status, WNOHANG);
            if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (done == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "signal " << signal << " after " << delay << " ms was ignored";
            continue;
        }
        const std::string log = readText(dir / "run.log");
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), signal);
            EXPECT_FALSE(fs::exists(dir / "run.log")) << "killed by signal " << signal << " after " << delay
                                                       << " ms, with the log open: " << log;
            continue;
        }
        ++ended;
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << "signal " << signal << " after " << delay << " ms: " << log;
        EXPECT_NE(log.find("stopped by signal " + std::to_string(signal) + "\n"), std::string::npos)
            << "signal " << signal << " after " << delay << " ms: " << log;
    }
    EXPECT_GE(ended, 8) << "many signals come once the game's own code runs";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ScriptRunEarlySignal,
    ::testing::Values(EarlyStop{"Script", "--script s.txt"}, EarlyStop{"Interactive", ""}),
    [](const ::testing::TestParamInfo<EarlyStop>& info) { return std::string(info.param.name); });

namespace {

struct BadPath {
    const char* name;
    const char* args;     // after --headless
    const char* message;  // a part of what the game prints
};
void PrintTo(const BadPath& c, std::ostream* os) { *os << c.name; }

class ScriptRunBadPath : public ScriptRun, public ::testing::WithParamInterface<BadPath> {};

}  // namespace

TEST_P(ScriptRunBadPath, IsAClearErrorWithStatusTwo) {
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "plain") << "wait 1\n";
    std::ofstream(dir / "huge") << std::string(app::kMaxScriptBytes + 1, '#');
    const RunResult r = launchWith(std::string("--headless ") + GetParam().args);
    EXPECT_EQ(r.status, 2) << r.log;
    EXPECT_NE(r.log.find(GetParam().message), std::string::npos) << r.log;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ScriptRunBadPath,
    ::testing::Values(BadPath{"EmptyScript", "--script ''", "--script needs a file"},
                      BadPath{"MissingScript", "--data-dir data --script none.txt", "script: cannot read none.txt"},
                      BadPath{"ScriptIsAFolder", "--data-dir data --script folder", "script: folder is a folder, not a script"},
                      BadPath{"ScriptIsADevice", "--data-dir data --script /dev/zero", "script: /dev/zero is not a regular file"},
                      BadPath{"ScriptTooLarge", "--data-dir data --script huge", "script: huge is larger than a script may be"},
                      BadPath{"EmptyDataDir", "--data-dir '' --script plain", "--data-dir needs a folder"},
                      BadPath{"DataDirIsAFile", "--data-dir plain --script plain", "data folder: plain is not a folder"},
                      BadPath{"DataDirIsADevice", "--data-dir /dev/null --script plain", "data folder: /dev/null is not a folder"}),
    [](const ::testing::TestParamInfo<BadPath>& info) { return std::string(info.param.name); });

namespace {

// Every key and value of the store the run left behind, as the game wrote them.
std::map<std::string, std::string> storedKeys(const fs::path& file) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* value = sqlite3_column_text(st, 1);
            out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = value ? reinterpret_cast<const char*>(value) : "";
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

}  // namespace

namespace {

struct BadOutput {
    const char* name;
    const char* line;     // the script's second line
    const char* message;  // what the log says after "s.txt:2: "
};
void PrintTo(const BadOutput& c, std::ostream* os) { *os << c.name; }

class ScriptRunBadOutput : public ScriptRun, public ::testing::WithParamInterface<BadOutput> {};

}  // namespace

// A dump or a shot that did not reach its file is no success, and none lands on the game's own store.
TEST_P(ScriptRunBadOutput, StopsWithStatusTwoNamingTheLineAndTheStoreIsKept) {
    if (std::string(GetParam().line).find("/dev/full") != std::string::npos && !fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // A first run leaves a store holding a value (each start counts itself there).
    ASSERT_EQ(launch("wait 1\n").status, 0);
    ASSERT_EQ(storedKeys(dir / "data" / "prefs.db").count("CounterRater"), 1u);
    const RunResult r = launch(std::string("wait 1\n") + GetParam().line + "\n");
    EXPECT_EQ(r.status, 2) << r.log;
    EXPECT_NE(r.log.find(std::string("s.txt:2: ") + GetParam().message), std::string::npos) << r.log;
    EXPECT_EQ(storedKeys(dir / "data" / "prefs.db").count("CounterRater"), 1u);
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.db-journal"));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ScriptRunBadOutput,
    ::testing::Values(BadOutput{"DumpOnAFullDisk", "dump /dev/full", "cannot write /dev/full"},
                      BadOutput{"ShotOnAFullDisk", "shot /dev/full", "cannot write /dev/full"},
                      BadOutput{"DumpIntoAMissingFolder", "dump none/d.json", "cannot write none/d.json"},
                      BadOutput{"DumpOverTheStore", "dump data/prefs.db", "data/prefs.db is the game's own store"},
                      BadOutput{"ShotOverTheStore", "shot data/../data/prefs.db", "data/../data/prefs.db is the game's own store"},
                      BadOutput{"DumpOverItsJournal", "dump data/prefs.db-journal", "data/prefs.db-journal is the game's own store"},
                      BadOutput{"ShotOverItsLog", "shot data/prefs.db-wal", "data/prefs.db-wal is the game's own store"},
                      BadOutput{"ClipboardOnAFullDisk", "clipboard /dev/full", "cannot write /dev/full"},
                      BadOutput{"ClipboardOverTheStore", "clipboard data/prefs.db", "data/prefs.db is the game's own store"}),
    [](const ::testing::TestParamInfo<BadOutput>& info) { return std::string(info.param.name); });

TEST_F(ScriptRun, SolvesTheFirstLevelByDraggingAndGoesOnToTheSecond) {
    const RunResult r = launch(
        "waitsec 0.2\n"
        "drag @node_1 @node_2\n"
        "waitsec 1.5\n"
        "dump won.json\n"
        "tap @btnCloseAd\n"  // the first win of a fresh install brings the interstitial
        "tap @btnContinue\n"
        "waitsec 1.5\n"
        "dump next.json\n",
        "--scene Game --level 1");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("***lanza petición"), std::string::npos) << "the win panel slid in";
    const auto won = dump("won.json");
    const auto* rating = byName(won, "star3");
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ((*rating)["enabled"], true) << "a one-link level drawn within two seconds earns three stars";
    EXPECT_NE(byName(won, "btnCloseAd"), nullptr) << "the interstitial came after the win panel";
    const auto next = dump("next.json");
    const auto* level = byName(next, "lb_level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ((*level)["text"], "Level 2");
    const auto keys = storedKeys(dir / "data" / "prefs.db");
    EXPECT_EQ(keys.count("levelPassed") ? keys.at("levelPassed") : "", "1");
    EXPECT_EQ(keys.count("levelScore_0") ? keys.at("levelScore_0") : "", "119");
    EXPECT_EQ(keys.count("levelStar_0") ? keys.at("levelStar_0") : "", "3");
}

namespace {

bool hasComponent(const nlohmann::json& all, const std::string& type) {
    for (const auto& o : all)
        for (const auto& c : o["components"])
            if (c == type) return true;
    return false;
}

}  // namespace

TEST_F(ScriptRun, MenusFromTheMainMenuToALevelAndBackByTheBackKey) {
    {
        platform::SqlitePreferences store((dir / "data").string());
        store.setInt("levelPassed", 15);
    }
    std::ifstream in(std::string(LINKLIGHT_SOURCE_DIR) + "/scripts/examples/menus.txt");
    std::stringstream script;
    script << in.rdbuf();
    const RunResult r = launch(script.str());
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_TRUE(hasComponent(dump("menu.json"), "PanelMain"));
    EXPECT_TRUE(hasComponent(dump("levels.json"), "LevelMenu"));
    // The current page's dot is the opaque one.
    auto dotAlpha = [&](const nlohmann::json& all, int k) { return (*byName(all, "dot_" + std::to_string(k)))["color"][3].get<double>(); };
    const auto page2 = dump("page2.json");
    EXPECT_EQ(dotAlpha(page2, 2), 1.0);
    EXPECT_EQ(dotAlpha(page2, 0), 0.5);
    const auto page1 = dump("page1.json");
    EXPECT_EQ(dotAlpha(page1, 1), 1.0);
    const auto scrubbed = dump("scrubbed.json");
    EXPECT_EQ(dotAlpha(scrubbed, 6), 1.0);
    EXPECT_EQ(dotAlpha(scrubbed, 1), 0.5);
    const auto* twelve = byName(page1, "level12");
    ASSERT_NE(twelve, nullptr);
    const double x = (*twelve)["screen"][0].get<double>();
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 720);
    const auto game = dump("game.json");
    EXPECT_TRUE(hasComponent(game, "MainScript"));
    const auto* level = byName(game, "lb_level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ((*level)["text"], "Level 12");
    EXPECT_TRUE(hasComponent(dump("back1.json"), "LevelMenu"));
    EXPECT_TRUE(hasComponent(dump("back2.json"), "PanelMain"));
    EXPECT_TRUE(fs::file_size(dir / "page1.png") > 1000);
}

TEST_F(ScriptRun, AHeadlessRunLogsTheAddressesItWouldOpenAndOpensNone) {
    // A desktop's opener that leaves a mark where the game would have launched the browser.
    fs::create_directories(dir / "bin");
    const fs::path opener = dir / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\necho \"$@\" >> '" << (dir / "opened.txt").string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    std::ofstream(dir / "s.txt") << "waitsec 2\ntap @btnMore\ntap @btnReview\nwait 5\n";
    const std::string cmd = std::string("cd '") + dir.string() + "' && PATH='" + (dir / "bin").string() + "':\"$PATH\" '" +
                            LINKLIGHT_EXE + "' --headless --data-dir data --log run.log --script s.txt >out.txt 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const std::string log = readText(dir / "run.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // an opener runs apart from the game
    EXPECT_FALSE(fs::exists(dir / "opened.txt")) << readText(dir / "opened.txt");
    // The shipped addresses are placeholders, which the buttons refuse before any device would open them
    // (a real address, headless, would be logged by the device instead).
    std::size_t lines = 0;
    for (std::size_t at = log.find(", not a store page; it is not opened"); at != std::string::npos;
         at = log.find(", not a store page; it is not opened", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << "More games and Rate: " << log;
}

// The pack of new rules as a player reaches it: from the main menu to its level select, its one-way lesson won in
// one drag, back by the back key, its double lesson won there and back; its progress goes under its own keys.
TEST_F(ScriptRun, WinsALevelOfEachNewRuleFromTheMainMenu) {
    {
        platform::SqlitePreferences store((dir / "data").string());
        store.setInt("rules_levelPassed", 3);
    }
    std::ifstream in(std::string(LINKLIGHT_SOURCE_DIR) + "/scripts/examples/rules.txt");
    std::stringstream script;
    script << in.rdbuf();
    const RunResult r = launch(script.str());
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_TRUE(hasComponent(dump("rules-menu.json"), "RulesMenu"));
    EXPECT_NE(byName(dump("rules-menu.json"), "level4"), nullptr) << "level 4 is open";
    EXPECT_EQ(byName(dump("rules-menu.json"), "level5"), nullptr) << "level 5 is locked";
    const auto oneWay = dump("rules-oneway.json");
    ASSERT_NE(byName(oneWay, "lb_ins"), nullptr);
    EXPECT_EQ((*byName(oneWay, "lb_ins"))["text"], "An arrow gives the only way a link can be drawn.\nAgainst the arrow the stroke fails.");
    EXPECT_NE(byName(oneWay, "arrow"), nullptr);
    EXPECT_NE(byName(dump("rules-double.json"), "strand2"), nullptr);
    EXPECT_NE(byName(dump("rules-double-won.json"), "PanelWin"), nullptr);
    const auto keys = storedKeys(dir / "data" / "prefs.db");
    auto key = [&](const char* k) { return keys.count(k) ? keys.at(k) : std::string("absent"); };
    EXPECT_NE(key("rules_levelScore_0"), "absent");
    EXPECT_NE(key("rules_levelStar_0"), "absent");
    EXPECT_NE(key("rules_levelScore_3"), "absent");
    EXPECT_EQ(key("rules_levelPassed"), "4");
    EXPECT_EQ(key("levelPassed"), "absent") << "the campaign's progress is its own";
    EXPECT_EQ(key("levelScore_0"), "absent");
    EXPECT_EQ(key("levelScore_3"), "absent");
}

// The relaxed game as a player reaches it: from the main menu to its level select, level 1 begun and taken back
// with Undo, won, on to level 2; after a restart its level select still shows level 1 solved and level 2 open,
// and the store holds nothing of the timed game's progress, scores or ad counter.
TEST_F(ScriptRun, PlaysRelaxedFromTheMainMenuAndKeepsItsMarksAcrossARestart) {
    std::ifstream in(std::string(LINKLIGHT_SOURCE_DIR) + "/scripts/examples/relaxed.txt");
    std::stringstream script;
    script << in.rdbuf();
    const RunResult r = launch(script.str());
    ASSERT_EQ(r.status, 0) << r.log;
    const auto menu = dump("relaxed-menu.json");
    EXPECT_TRUE(hasComponent(menu, "RelaxedMenu"));
    EXPECT_NE(byName(menu, "level1"), nullptr);
    EXPECT_EQ(byName(menu, "level2"), nullptr) << "a fresh store opens level 1 only";
    const auto begun = dump("begun.json");
    EXPECT_EQ(byName(begun, "timeTxt"), nullptr) << "no timer";
    // Node 1's colour: lit while the stroke stands on it, back to the untouched node's once Undo took it back.
    const auto nodeOneRed = [](const nlohmann::json& all) {
        for (const auto& o : all)
            if (o["path"].get<std::string>().find("node_1/pulsor") != std::string::npos) return o["color"][0].get<double>();
        return -1.0;
    };
    EXPECT_NEAR(nodeOneRed(begun), 0.2, 0.01) << "the stroke stands on node 1";
    EXPECT_NEAR(nodeOneRed(dump("undone.json")), 0.86, 0.01) << "Undo took the stroke back past its start";
    const auto won = dump("relaxed-won.json");
    ASSERT_NE(byName(won, "txtSolved"), nullptr);
    EXPECT_EQ((*byName(won, "txtSolved"))["active"], true);
    EXPECT_EQ((*byName(won, "txtWinScore"))["active"], false) << "no score";
    EXPECT_EQ(byName(won, "btnCloseAd"), nullptr) << "a relaxed win brings no interstitial";
    EXPECT_EQ((*byName(dump("relaxed-next.json"), "lb_level"))["text"], "Level 2");
    EXPECT_TRUE(hasComponent(dump("relaxed-after.json"), "RelaxedMenu"));

    const RunResult again = launch("waitsec 2\ntap @btnRelaxed\nwaitsec 2.2\ndump restart.json\n");
    ASSERT_EQ(again.status, 0) << again.log;
    const auto restart = dump("restart.json");
    const auto* one = byName(restart, "level1");
    ASSERT_NE(one, nullptr);
    bool marked = false;
    for (const auto& o : restart)
        if (o["name"] == "solved" && o["active"] == true && o["path"].get<std::string>().find("/level1/") != std::string::npos) marked = true;
    EXPECT_TRUE(marked) << "level 1 keeps its solved mark";
    EXPECT_NE(byName(restart, "level2"), nullptr) << "the level after a relaxed solve is open";
    EXPECT_EQ(byName(restart, "level3"), nullptr);

    const auto keys = storedKeys(dir / "data" / "prefs.db");
    EXPECT_EQ(keys.count("relaxed_solved_0") ? keys.at("relaxed_solved_0") : "", "1");
    for (const char* timed : {"levelPassed", "levelScore_0", "levelStar_0", "N_VECES_MOTRAR_INTERSTITIAL", "tipRemain"})
        EXPECT_EQ(keys.count(timed), 0u) << timed << " belongs to the timed game";
}

// ---- share codes and the daily, as a player goes through them (scripts/examples) ----

namespace {

std::string example(const char* name) {
    std::ifstream in(std::string(LINKLIGHT_SOURCE_DIR) + "/scripts/examples/" + name);
    std::stringstream script;
    script << in.rdbuf();
    return script.str();
}

std::string textOf(const nlohmann::json& all, const std::string& name) {
    for (const auto& o : all)
        if (o["name"] == name && o["active"] == true) return o.value("text", "");
    return "<no active " + name + ">";
}

}  // namespace

// Level 4's Share puts its code on the clipboard and says so; in a fresh store that code (the one the second
// script pastes), put on Play a code by Paste, plays level 4's figure to a win that writes no pack's progress.
TEST_F(ScriptRun, ALevelsSharedCodeIsPastedInAFreshStoreAndWon) {
    const RunResult shared = launch(example("share-level.txt"), "--scene Game --level 4");
    ASSERT_EQ(shared.status, 0) << shared.log;
    std::string code = readText(dir / "shared-code.txt");
    ASSERT_FALSE(code.empty());
    code.pop_back();
    EXPECT_NE(shared.log.find("notice: Code copied: " + code), std::string::npos) << shared.log;
    std::ifstream in(std::string(LINKLIGHT_SOURCE_DIR) + "/resources/datas/datas.txt");
    std::string line;
    for (int i = 0; i < 4; ++i) std::getline(in, line);
    EXPECT_EQ(decodeShareCode(code, nullptr), figureOf(readLevelLine(line, 3), nullptr));
    EXPECT_NE(example("play-shared-code.txt").find("\ncopy " + code + "\n"), std::string::npos)
        << "the second script pastes the code the first one shared";

    fs::remove_all(dir / "data");
    const RunResult played = launch(example("play-shared-code.txt"));
    ASSERT_EQ(played.status, 0) << played.log;
    EXPECT_EQ(textOf(dump("pasted.json"), "typed"), code + "|");
    EXPECT_EQ(textOf(dump("shared-figure.json"), "lb_level"), "Shared figure");
    EXPECT_NE(played.log.find("\nwin\n"), std::string::npos) << played.log;
    EXPECT_EQ(textOf(dump("shared-won.json"), "txtComplete"), "Level complete!");
    const auto keys = storedKeys(dir / "data" / "prefs.db");
    for (const char* key : {"levelPassed", "levelScore_3", "levelStar_3", "daily_streak"}) EXPECT_EQ(keys.count(key), 0u) << key;
}

// A figure made in the editor from the main menu is kept in the store as it is made, and its Share puts its
// code on the clipboard; in a fresh store that code (the one the second script pastes) plays the figure, which
// one drag along the figure's stroke wins without touching a pack's progress.
TEST_F(ScriptRun, AFigureMadeInTheEditorIsSharedAndWonInAFreshStore) {
    const RunResult made = launch(example("share-made-figure.txt"));
    ASSERT_EQ(made.status, 0) << made.log;
    std::string code = readText(dir / "made-code.txt");
    ASSERT_FALSE(code.empty());
    code.pop_back();
    EXPECT_NE(made.log.find("notice: The figure's code is copied"), std::string::npos) << made.log;
    {
        platform::SqlitePreferences store((dir / "data").string());
        platform::SqliteFigures book(store);
        const auto kept = book.all();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].text, code) << "the shared code is the figure as kept";
    }
    const auto figure = decodeShareCode(code, nullptr);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->nodes.size(), 5u);
    EXPECT_EQ(figure->links.size(), 7u);
    EXPECT_TRUE(findStroke(*figure));
    EXPECT_NE(example("play-made-figure.txt").find("\ncopy " + code + "\n"), std::string::npos)
        << "the second script pastes the code the first one shared";

    fs::remove_all(dir / "data");
    const RunResult played = launch(example("play-made-figure.txt"));
    ASSERT_EQ(played.status, 0) << played.log;
    EXPECT_EQ(textOf(dump("made-figure.json"), "lb_level"), "Shared figure");
    EXPECT_NE(played.log.find("\nwin\n"), std::string::npos) << played.log;
    EXPECT_EQ(textOf(dump("made-won.json"), "txtComplete"), "Level complete!");
    const auto keys = storedKeys(dir / "data" / "prefs.db");
    EXPECT_EQ(keys.count("levelPassed"), 0u);
}

// Today's daily from the main menu (the clock on 2027-03-14), won; its panel and then the menu's Daily button say
// the streak and the day's best time, which the store keeps under the daily's keys. A fixed date's daily, by
// --daily, is won as well.
TEST_F(ScriptRun, TodaysDailyAndAFixedDatesAreWon) {
    const RunResult today = launch(example("daily-today.txt"));
    ASSERT_EQ(today.status, 0) << today.log;
    EXPECT_EQ(textOf(dump("menu-before.json"), "dailyInfo"), "A new figure every day");
    EXPECT_EQ(textOf(dump("daily.json"), "lb_level"), "Daily puzzle 2027-03-14");
    EXPECT_NE(today.log.find("\nwin\n"), std::string::npos) << today.log;
    const auto won = dump("daily-won.json");
    EXPECT_EQ(textOf(won, "txtWinScore"), "Streak 1");
    const std::string best = textOf(won, "txtWinBest");
    ASSERT_EQ(best.rfind("Best 0:", 0), 0u) << best;
    EXPECT_EQ(textOf(dump("menu-after.json"), "dailyInfo"), "Streak 1   Today " + best.substr(5));
    auto keys = storedKeys(dir / "data" / "prefs.db");
    EXPECT_EQ(keys["daily_streak"], "1");
    EXPECT_EQ(keys["daily_last"], "2027-03-14");
    const int seconds = std::stoi(keys["daily_best_2027-03-14"]);
    EXPECT_EQ(best, "Best " + std::to_string(seconds / 60) + (seconds % 60 < 10 ? ":0" : ":") + std::to_string(seconds % 60));
    EXPECT_EQ(keys.count("levelPassed"), 0u);

    fs::remove_all(dir / "data");
    const RunResult fixed = launch(example("daily-date.txt"), "--daily 2026-12-25");
    ASSERT_EQ(fixed.status, 0) << fixed.log;
    EXPECT_NE(fixed.log.find("\nwin\n"), std::string::npos) << fixed.log;
    keys = storedKeys(dir / "data" / "prefs.db");
    EXPECT_EQ(keys.count("daily_best_2026-12-25"), 1u);
    EXPECT_EQ(keys["daily_streak"], "1");
}

namespace {

struct KeysExample {
    const char* script;  // in scripts/examples
    int level;
};
void PrintTo(const KeysExample& c, std::ostream* os) { *os << c.script; }

class KeysAlone : public ScriptRun, public ::testing::WithParamInterface<KeysExample> {};

}  // namespace

// The examples that play by keys and by a gamepad (SDL's virtual joystick, headless) win their level.
TEST_P(KeysAlone, TheExampleWinsItsLevel) {
    const KeysExample& c = GetParam();
    std::ifstream in(std::string(LINKLIGHT_SOURCE_DIR) + "/scripts/examples/" + c.script + ".txt");
    std::stringstream script;
    script << in.rdbuf();
    const RunResult r = launch(script.str(), "--scene Game --level " + std::to_string(c.level));
    ASSERT_EQ(r.status, 0) << r.log;
    if (std::string(c.script).rfind("pad", 0) == 0) {
        EXPECT_NE(r.log.find("input: gamepad connected: Linklight script pad"), std::string::npos) << "through SDL's own gamepad";
    }
    EXPECT_NE(byName(dump(std::string(c.script) + ".json"), "PanelWin"), nullptr);
    const auto keys = storedKeys(dir / "data" / "prefs.db");
    EXPECT_EQ(keys.count("levelPassed") ? keys.at("levelPassed") : "", std::to_string(c.level));
    EXPECT_EQ(keys.count("levelScore_" + std::to_string(c.level - 1)), 1u);
}

INSTANTIATE_TEST_SUITE_P(Examples, KeysAlone,
                         ::testing::Values(KeysExample{"keys-level-1", 1}, KeysExample{"keys-level-12", 12}, KeysExample{"pad-level-1", 1},
                                           KeysExample{"pad-level-12", 12}),
                         [](const auto& info) {
                             std::string name = info.param.script;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
