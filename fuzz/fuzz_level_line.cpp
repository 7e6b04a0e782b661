// A level line through the reader and the board builder: the play screen opens on it and runs a few
// frames. Whatever the line holds, the game must not crash, hang or read outside its memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NullPlatform.h"
#include "game/GameData.h"
#include "game/LevelReader.h"
#include "game/SceneNames.h"
#include "scenes/SceneTable.h"

namespace {

const std::filesystem::path& resourceRoot() {
    static const std::filesystem::path root = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("linklight-fuzz-level-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "datas");
        return dir;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::setQuiet(true);
    const std::string line(reinterpret_cast<const char*>(data), size);
    // The reader alone, on the whole input (line feeds included).
    (void)readLevelLine(line, 0);

    // The board builder on the first line of a level file made of the input.
    std::ofstream(resourceRoot() / "datas" / "datas.txt", std::ios::binary | std::ios::trunc) << line;
    GameData::getInstance() = GameData();
    engine::MemoryPreferences prefs;
    engine::EngineSetup setup;
    setup.prefs = &prefs;
    setup.resourceRoot = resourceRoot();
    engine::Engine game(setup);
    scenes::registerAll(game);
    game.loadScene(scenes::kGame);
    game.flushSceneSwitch();
    game.runFrames(3);
    return 0;
}
