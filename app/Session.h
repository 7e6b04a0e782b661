#pragma once
// Everything one run of the game holds, made in this order and let go in the reverse: the machine side,
// the services the engine is handed, the engine. The desktop keeps it for the length of runApp; the browser
// build for the page's life.
#include <memory>

#include "engine/Engine.h"
#include "engine/ScoreBook.h"
#include "platform/SdlHost.h"
#include "platform/SqliteFigures.h"
#include "platform/SqliteScores.h"
#include "house/HouseAds.h"
#include "house/LocalLeaderboard.h"

namespace app {

struct Session {
    std::unique_ptr<platform::SdlHost> host;
    house::HouseAds ads;
    engine::MemoryScoreBook memoryScores;
    std::unique_ptr<platform::SqliteScores> fileScores;
    std::unique_ptr<platform::SqliteFigures> fileFigures;  // none: the engine keeps the figures for the run
    std::unique_ptr<house::LocalLeaderboard> leaderboard;
    std::unique_ptr<engine::ClipboardBackend> pageClipboard;  // in a browser, the page's; else the host's serves
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace app
