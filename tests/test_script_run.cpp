// The executable end to end: `linklight --headless --script` on the real "Game" scene and level file.
#include <gtest/gtest.h>

#include "StartupScenes.h"
#include "TestFolder.h"
#include "app/App.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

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
    const auto* twelve = byName(page1, "level12");
    ASSERT_NE(twelve, nullptr);
    const double x = (*twelve)["screen"][0].get<double>();
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 720);
    const auto game = dump("game.json");
    EXPECT_TRUE(hasComponent(game, "MainScript"));
    EXPECT_NE(byName(game, "node_1"), nullptr);
    EXPECT_TRUE(hasComponent(dump("back1.json"), "LevelMenu"));
    EXPECT_TRUE(hasComponent(dump("back2.json"), "PanelMain"));
    EXPECT_TRUE(fs::file_size(dir / "page1.png") > 1000);
}
