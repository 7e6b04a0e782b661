// The play screen: building the board of the smallest and the largest shipped level and of synthetic
// levels of 200 and 2000 links (how the cost grows with links), reading a level line, the six language files, one
// frame step of each screen, and a frame of the play screen at rest as the window runs it; each beside the
// processor reference.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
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

// A grid of cols x rows nodes, linked along its rows and columns, with `diagonals` links more.
std::string gridLevel(int cols, int rows, int diagonals) {
    std::string nodes, links;
    for (int i = 0; i < cols * rows; ++i)
        nodes += (i ? "," : "") + std::string("[") + std::to_string(i + 1) + "," + std::to_string(i % cols * 20) + "," +
                 std::to_string(i / cols * 20) + "]";
    auto link = [&](int a, int b) { links += (links.empty() ? "[" : ",[") + std::to_string(a) + "," + std::to_string(b) + "]"; };
    auto at = [&](int r, int c) { return r * cols + c + 1; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) link(at(r, c), at(r, c + 1));
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r + 1 < rows; ++r) link(at(r, c), at(r + 1, c));
    for (int d = 0; d < diagonals; ++d) link(at(d / (cols - 1), d % (cols - 1)), at(d / (cols - 1) + 1, d % (cols - 1) + 1));
    return "[[" + nodes + "],[" + links + "],[1,2]]";
}

// The game's resources with a level file of four lines: the smallest and the largest shipped level, a
// synthetic one of 200 links and one at the size limit (1000 nodes, 2000 links).
struct BoardLevels {
    fs::path root = fs::temp_directory_path() / ("linklight-bench-board-" + std::to_string(::getpid()));
    BoardLevels() {
        fs::remove_all(root);
        fs::create_directories(root / "datas");
        for (const auto& entry : fs::directory_iterator(LINKLIGHT_RESOURCE_DIR))
            if (entry.path().filename() != "datas") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        std::ofstream(root / "datas/datas.txt") << shippedLines()[static_cast<std::size_t>(shippedLevelBy(false))] << '\n'
                                                << shippedLines()[static_cast<std::size_t>(shippedLevelBy(true))] << '\n'
                                                << gridLevel(10, 10, 20) << '\n'
                                                << gridLevel(25, 40, 65) << '\n';
    }
    ~BoardLevels() { fs::remove_all(root); }
};

struct Game {
    engine::MemoryPreferences prefs;
    engine::Engine engine;
    explicit Game(const fs::path& root, engine::RenderBackend* renderer = nullptr) : engine([&] {
        engine::EngineSetup s;
        s.prefs = &prefs;
        s.renderer = renderer;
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
BENCHMARK(BM_BoardBuild)->UseManualTime()->ArgName("smallest_largest_grid200_grid2000")->DenseRange(0, 3);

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
    game.engine.loadScene(scene);
    game.engine.flushSceneSwitch();
    game.engine.runFrames(120);
    bench::againstReference(state, [&] { game.engine.step(engine::Time::kFixedStep); }, bench::cpuReference);
}

// Opening a screen: its scene built (the level select's 260 level buttons included) and its first frame.
void BM_ScreenBuild(benchmark::State& state, const std::string& scene) {
    GameData::getInstance() = GameData();
    Game game(LINKLIGHT_RESOURCE_DIR);
    bench::againstReference(state, [&] {
        game.engine.loadScene(scene);
        game.engine.flushSceneSwitch();
        game.engine.step(engine::Time::kFixedStep);
    }, bench::cpuReference);
}

// A renderer that draws nothing: the engine builds and compares each frame's draw list as in a window, with a
// picture and a font standing for every one the screen loads.
class StandInRenderer : public engine::RenderBackend {
public:
    std::shared_ptr<engine::Texture> loadTexture(const std::string&) override { return std::make_shared<engine::Texture>(); }
    std::shared_ptr<engine::Font> loadFont(const std::string&) override { return std::make_shared<engine::Font>(); }
    void beginFrame(engine::Color) override {}
    void setClip(std::optional<engine::Rect>) override {}
    void drawQuad(const engine::Texture*, const engine::Quad&, engine::Color) override {}
    void drawText(const engine::Font*, std::string_view, float, engine::Rect, engine::TextAlign, engine::Color) override {}
    void endFrame() override {}
    bool savePng(const std::string&) override { return false; }
};

// Level 2 standing still, as the window's loop runs it 60 times a second: one frame step, then the frame built
// and compared with the one on screen. Started as the game starts (`--scene Game --level 2`) and left alone for
// 12 s, so the lights have settled and only the timer still changes, once a second.
void BM_PlayScreenAtRest(benchmark::State& state) {
    GameData::getInstance() = GameData();
    StandInRenderer renderer;
    Game game(LINKLIGHT_RESOURCE_DIR, &renderer);
    game.engine.startAt(scenes::kStartScene, "Game", [] { GameData::getInstance().cLevel = 1; });
    for (int i = 0; i < 12 * 60; ++i) {
        game.engine.step(engine::Time::kFixedStep);
        game.engine.render();
    }
    if (game.engine.currentSceneName() != "Game") {
        state.SkipWithError(("the start-up went to " + game.engine.currentSceneName() + ", not the play screen").c_str());
        return;
    }
    bench::againstReference(state, [&] {
        game.engine.step(engine::Time::kFixedStep);
        game.engine.render();
    }, bench::cpuReference);
}
BENCHMARK(BM_PlayScreenAtRest)->UseManualTime();

// Every screen in the game's scene table.
const bool registered = [] {
    engine::MemoryPreferences prefs;
    engine::EngineSetup setup;
    setup.prefs = &prefs;
    engine::Engine table(setup);
    scenes::registerAll(table);
    for (const std::string& scene : table.sceneNames()) {
        benchmark::RegisterBenchmark(("BM_ScreenBuild/" + scene).c_str(), [scene](benchmark::State& s) { BM_ScreenBuild(s, scene); })
            ->UseManualTime();
        benchmark::RegisterBenchmark(("BM_ScreenFrameStep/" + scene).c_str(),
                                     [scene](benchmark::State& s) { BM_ScreenFrameStep(s, scene); })
            ->UseManualTime();
    }
    return true;
}();

}  // namespace
