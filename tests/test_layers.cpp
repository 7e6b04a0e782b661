// The folders include down only: each folder's sources include their own folder and the folders below it,
// never one above, so what two folders share sits below both. docs/ARCHITECTURE.md draws the same order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's stack, bottom up: a folder may include the ones before it. The platform stands beside it,
// over the engine alone, and only the executable's code wires the two together.
const std::vector<std::string> kStack = {"engine", "ui", "game", "services", "house", "board", "panels", "menus", "scenes", "app"};

std::map<std::string, std::set<std::string>> mayInclude() {
    std::map<std::string, std::set<std::string>> allowed;
    std::set<std::string> below;
    for (const std::string& folder : kStack) {
        below.insert(folder);
        allowed[folder] = below;
    }
    allowed["platform"] = {"engine", "platform"};
    allowed["app"].insert("platform");
    allowed["tools"] = {"engine", "ui", "game", "tools"};  // the level tool reads levels as the game does
    return allowed;
}

}  // namespace

TEST(Layers, EachFolderIncludesOnlyItselfAndTheFoldersBelowIt) {
    const fs::path root = LINKLIGHT_SOURCE_DIR;
    const std::regex include(R"(^\s*#\s*include\s*"([a-z]+)/)");
    std::vector<std::string> upward;
    int files = 0;
    for (const auto& [folder, allowed] : mayInclude()) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (std::regex_search(line, m, include) && !allowed.count(m[1].str()))
                    upward.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(n) + " includes " + m[1].str() + "/");
            }
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(upward.empty()) << ::testing::PrintToString(upward);
}
