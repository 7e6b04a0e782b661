// The play screen: opening it on the smallest and the largest shipped level, the board build and a drag frame
// on grids of 100 to 1000 nodes (the curve: the cost per node stays flat when they grow linearly), reading a
// level line, the six language files, opening each screen and its first frame drawn offscreen, one frame of each
// screen with its draw list, and a frame of the play screen at rest as the window runs it; each beside the
// processor reference.
#include <chrono>
#include <cmath>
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
#include "engine/Physics.h"
#include "game/Datas.h"
#include "game/GameData.h"
#include "game/LevelReader.h"
#include "platform/SdlRenderer.h"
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

// The grids of the curve, two links a node: 100, 250, 500 and 1000 nodes (the size limit).
struct Grid {
    int cols, rows, diagonals;
    int nodes() const { return cols * rows; }
};
constexpr Grid kGrids[] = {{10, 10, 20}, {10, 25, 35}, {20, 25, 45}, {25, 40, 65}};

// The game's resources with the shipped level file, the curve's grids added after its last line.
struct BoardLevels {
    fs::path root = fs::temp_directory_path() / ("linklight-bench-board-" + std::to_string(::getpid()));
    int firstGrid = static_cast<int>(shippedLines().size());
    BoardLevels() {
        fs::remove_all(root);
        fs::create_directories(root / "datas");
        for (const auto& entry : fs::directory_iterator(LINKLIGHT_RESOURCE_DIR))
            if (entry.path().filename() != "datas") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        std::ofstream file(root / "datas/datas.txt");
        for (const std::string& line : shippedLines()) file << line << '\n';
        for (const Grid& g : kGrids) file << gridLevel(g.cols, g.rows, g.diagonals) << '\n';
    }
    ~BoardLevels() { fs::remove_all(root); }
};

BoardLevels& boardLevels() {
    static BoardLevels levels;
    return levels;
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
    // The play screen on line `level` of the level file, its board built.
    MainScript* play(int level) {
        GameData::getInstance() = GameData();
        GameData::getInstance().cLevel = level;
        engine.loadScene("Game");
        engine.flushSceneSwitch();
        engine.step(engine::Time::kFixedStep);
        return engine.findComponent<MainScript>();
    }
};

// Opening the play screen on a shipped level as the game does: the scene, the level file read and the board.
void BM_PlayScreenOpen(benchmark::State& state) {
    const int level = shippedLevelBy(state.range(0) == 1);
    Game game(boardLevels().root);
    MainScript* main = nullptr;
    bench::againstReference(state, [&] { main = game.play(level); }, bench::cpuReference);
    state.counters["links"] = main ? static_cast<double>(main->levelData.links.size()) : 0;
}
BENCHMARK(BM_PlayScreenOpen)->UseManualTime()->ArgName("smallest_largest")->DenseRange(0, 1);

// The board alone, built again as a restart does, on the curve's grids: us_per_node stays flat when it is linear.
void BM_BoardBuild(benchmark::State& state) {
    const Grid& grid = kGrids[state.range(0)];
    Game game(boardLevels().root);
    MainScript* main = game.play(boardLevels().firstGrid + static_cast<int>(state.range(0)));
    if (!main) return state.SkipWithError("no play screen");
    bench::againstReference(state, [&] {
        main->clearGame();
        main->initData();
    }, bench::cpuReference);
    state.counters["nodes"] = grid.nodes();
    state.counters["us_per_node"] = state.counters["median_us"] / grid.nodes();
}
BENCHMARK(BM_BoardBuild)->UseManualTime()->ArgName("grid")->DenseRange(0, 3);

// One frame of a drag on the curve's grids, as the window runs it: the pointer circles near the first node,
// then the frame step and the draw list built and compared.
void BM_DragFrame(benchmark::State& state) {
    const Grid& grid = kGrids[state.range(0)];
    StandInRenderer renderer;
    Game game(boardLevels().root, &renderer);
    if (!game.play(boardLevels().firstGrid + static_cast<int>(state.range(0)))) return state.SkipWithError("no play screen");
    game.engine.runFrames(60);
    const engine::GameObject* node = game.engine.find("node_1");
    const engine::Camera* camera = game.engine.mainCamera();
    if (!node || !camera) return state.SkipWithError("no node_1 or no camera");
    const engine::Vec2 at = camera->worldToScreen(node->position());
    game.engine.post(engine::InputEvent::pointer(engine::PointerPhase::Down, at.x, at.y));
    game.engine.runFrames(2);
    game.engine.render();
    int frame = 0;
    bench::againstReference(state, [&] {
        const float turn = static_cast<float>(++frame) / 15.0f;
        game.engine.post(engine::InputEvent::pointer(engine::PointerPhase::Move, at.x + 6 * std::cos(turn), at.y + 6 * std::sin(turn)));
        game.engine.step(engine::Time::kFixedStep);
        game.engine.render();
    }, bench::cpuReference);
    state.counters["nodes"] = grid.nodes();
    state.counters["us_per_node"] = state.counters["median_us"] / grid.nodes();
}
BENCHMARK(BM_DragFrame)->UseManualTime()->ArgName("grid")->DenseRange(0, 3);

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

// One frame of a screen as the window runs it, after it has settled for two seconds: the frame step, then its
// draw list built and compared with the one on screen.
void BM_ScreenFrameStep(benchmark::State& state, const std::string& scene) {
    GameData::getInstance() = GameData();
    StandInRenderer renderer;
    Game game(LINKLIGHT_RESOURCE_DIR, &renderer);
    game.engine.loadScene(scene);
    game.engine.flushSceneSwitch();
    for (int i = 0; i < 120; ++i) {
        game.engine.step(engine::Time::kFixedStep);
        game.engine.render();
    }
    bench::againstReference(state, [&] {
        game.engine.step(engine::Time::kFixedStep);
        game.engine.render();
    }, bench::cpuReference);
}

// Opening a screen: its scene built (the level select's 260 level buttons included) and its first frame drawn
// offscreen by the game's renderer at 720 x 1280; first_us is the first opening, which decodes its pictures.
void BM_ScreenBuild(benchmark::State& state, const std::string& scene) {
    GameData::getInstance() = GameData();
    const auto renderer = platform::SdlRenderer::createOffscreen({720, 1280});
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    Game game(LINKLIGHT_RESOURCE_DIR, renderer.get());
    bool first = true;
    bench::againstReference(state, [&] {
        const auto t0 = std::chrono::steady_clock::now();
        game.engine.loadScene(scene);
        game.engine.flushSceneSwitch();
        game.engine.step(engine::Time::kFixedStep);
        game.engine.render(true);
        if (first) state.counters["first_us"] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        first = false;
    }, bench::cpuReference);
}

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
