// The play screen: building the board of the smallest and the largest shipped level and of a synthetic
// 200-link level (how the cost grows with links), reading a level line, the six language files, and one
// frame step of each screen; each beside the processor reference.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Reference.h"
#include "board/MainScript.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NullPlatform.h"
#include "game/Datas.h"
#include "game/GameData.h"
#include "game/LevelReader.h"
#include "scenes/SceneTable.h"
#include "services/KeyValueText.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::vector<std::string>& shippedLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> all = splitLines(readText(fs::path(LINKLIGHT_RESOURCE_DIR) / "datas/datas.txt"));
        while (!all.empty() && all.back().empty()) all.pop_back();
        return all;
    }();
    return lines;
}

// Line index of the shipped level with the fewest (or most) links.
int shippedLevelBy(bool most) {
    int best = 0;
    std::size_t bestLinks = most ? 0 : SIZE_MAX;
    for (std::size_t i = 0; i < shippedLines().size(); ++i) {
        const std::size_t links = readLevelLine(shippedLines()[i], static_cast<int>(i)).links.size();
        if (most ? links > bestLinks : links < bestLinks) best = static_cast<int>(i), bestLinks = links;
    }
    return best;
}

// A 10 x 10 grid: 180 links along the rows and columns and 20 diagonals.
std::string synthetic200Links() {
    std::string nodes, links;
    for (int i = 0; i < 100; ++i)
        nodes += (i ? "," : "") + std::string("[") + std::to_string(i + 1) + "," + std::to_string(i % 10 * 50) + "," +
                 std::to_string(i / 10 * 50) + "]";
    auto link = [&](int a, int b) { links += (links.empty() ? "[" : ",[") + std::to_string(a) + "," + std::to_string(b) + "]"; };
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 9; ++c) link(r * 10 + c + 1, r * 10 + c + 2), link(c * 10 + r + 1, c * 10 + r + 11);
    for (int d = 0; d < 20; ++d) link(d / 2 * 10 + d % 2 * 2 + 1, d / 2 * 10 + d % 2 * 2 + 12);
    return "[[" + nodes + "],[" + links + "],[1,2]]";
}

// The game's resources with a level file of three lines: the smallest, the largest and the synthetic level.
struct BoardLevels {
    fs::path root = fs::temp_directory_path() / ("linklight-bench-board-" + std::to_string(::getpid()));
    BoardLevels() {
        fs::remove_all(root);
        fs::create_directories(root / "datas");
        for (const auto& entry : fs::directory_iterator(LINKLIGHT_RESOURCE_DIR))
            if (entry.path().filename() != "datas") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        std::ofstream(root / "datas/datas.txt") << shippedLines()[static_cast<std::size_t>(shippedLevelBy(false))] << '\n'
                                                << shippedLines()[static_cast<std::size_t>(shippedLevelBy(true))] << '\n'
                                                << synthetic200Links() << '\n';
    }
    ~BoardLevels() { fs::remove_all(root); }
};

struct Game {
    engine::MemoryPreferences prefs;
    engine::Engine engine;
    explicit Game(const fs::path& root) : engine([&] {
        engine::EngineSetup s;
        s.prefs = &prefs;
        s.resourceRoot = root;
        return s;
    }()) {
        engine::log::setQuiet(true);
        scenes::registerAll(engine);
    }
};

void BM_BoardBuild(benchmark::State& state) {
    static BoardLevels levels;
    GameData::getInstance() = GameData();
    GameData::getInstance().cLevel = static_cast<int>(state.range(0));
    Game game(levels.root);
    game.engine.loadScene("Game");
    game.engine.flushSceneSwitch();
    game.engine.runFrames(1);
    MainScript* main = game.engine.findComponent<MainScript>();
    bench::againstReference(state, [&] {
        main->clearGame();
        main->initData();
    }, bench::cpuReference);
    state.counters["links"] = static_cast<double>(main->levelData.links.size());
}
BENCHMARK(BM_BoardBuild)->UseManualTime()->ArgName("smallest_largest_synthetic200")->Arg(0)->Arg(1)->Arg(2);

void BM_ReadLevelLine(benchmark::State& state) {
    const std::string& line = shippedLines()[static_cast<std::size_t>(shippedLevelBy(true))];
    bench::againstReference(state, [&] { benchmark::DoNotOptimize(readLevelLine(line, 0)); }, bench::cpuReference);
}
BENCHMARK(BM_ReadLevelLine)->UseManualTime();

void BM_SixLanguageFiles(benchmark::State& state) {
    std::vector<std::string> files;
    for (const char* code : {"en", "es", "fr", "de", "pt", "it"})
        files.push_back(readText(fs::path(LINKLIGHT_RESOURCE_DIR) / "lang" / (std::string(code) + ".txt")));
    bench::againstReference(state, [&] {
        for (const std::string& f : files) benchmark::DoNotOptimize(parseKeyValueText(f, "lang"));
    }, bench::cpuReference);
}
BENCHMARK(BM_SixLanguageFiles)->UseManualTime();

// One frame of a screen, rendering off, after it has settled for two seconds.
void BM_ScreenFrameStep(benchmark::State& state, const std::string& scene) {
    GameData::getInstance() = GameData();
    Game game(LINKLIGHT_RESOURCE_DIR);
    if (!game.engine.hasScene(scene)) {
        state.SkipWithError(("no scene \"" + scene + "\" in the scene table yet").c_str());
        return;
    }
    game.engine.loadScene(scene);
    game.engine.flushSceneSwitch();
    game.engine.runFrames(120);
    bench::againstReference(state, [&] { game.engine.step(engine::Time::kFixedStep); }, bench::cpuReference);
}

// Every screen the game has, by the names it loads them by.
const bool registered = [] {
    for (const char* scene : {"mainMenu", "MainMenu", "LevelMenu", "Game"})
        benchmark::RegisterBenchmark(("BM_ScreenFrameStep/" + std::string(scene)).c_str(),
                                     [scene](benchmark::State& s) { BM_ScreenFrameStep(s, scene); })
            ->UseManualTime();
    return true;
}();

}  // namespace
