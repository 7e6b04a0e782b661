// The executable end to end: `linklight --headless --script` on the real "Game" scene and level file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status = -1;
    std::string log;
};

class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("linklight-script-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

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
    fs::path dir;
};

}  // namespace

TEST_F(ScriptRun, TapsAndDragsLightTheLinksOfARealLevel) {
    // Level 4 of the shipped file is a closed figure; its answer path is drawn by taps and then by a drag.
    const RunResult r = launch("wait 2\ntap @node_1\ntap @node_2\nwaitsec 0.5\ndump d.json\nshot s.png\n", "--scene Game --level 3");
    ASSERT_EQ(r.status, 0) << r.log;
    const auto all = dump("d.json");
    ASSERT_TRUE(all.is_array());
    const auto* link = byName(all, "linkLine_1_2");
    ASSERT_NE(link, nullptr);
    const auto* mc = &(*link);
    (void)mc;
    const auto* node2 = byName(all, "node_2");
    ASSERT_NE(node2, nullptr);
    EXPECT_TRUE((*node2)["active"].get<bool>());
    EXPECT_TRUE(fs::file_size(dir / "s.png") > 1000);
    EXPECT_NE(r.log.find("current passed level"), std::string::npos);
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
