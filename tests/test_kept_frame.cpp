// A frame that changed only over what it shares with the last one (a fade's mask over a still menu) is drawn
// from the renderer's kept copy of the shared part: it must give the pixels a whole redraw gives.
#include <gtest/gtest.h>

#include <string>

#include "Headless.h"
#include "PngPicture.h"
#include "TestFolder.h"
#include "engine/Inspector.h"
#include "game/GameData.h"
#include "game/SceneNames.h"
#include "platform/SdlRenderer.h"
#include "scenes/SceneTable.h"

TEST(KeptFrame, AFadeDrawnOverTheKeptMenuMatchesAWholeRedraw) {
    GameData::getInstance() = GameData();
    TestFolder folder("kept-frame");
    const auto renderer = platform::SdlRenderer::createOffscreen({540, 960});
    ASSERT_TRUE(renderer);
    Headless h(renderer.get());
    engine::Engine& e = h.e();
    e.setScreenSize(540, 960);
    scenes::registerAll(e);
    e.startAt(scenes::kStartScene, scenes::kMainMenu, {});
    for (int i = 0; i < 120; ++i) {
        e.step(engine::Time::kFixedStep);
        e.render();
    }
    ASSERT_EQ(e.currentSceneName(), scenes::kMainMenu);
    engine::GameObject* start = e.find("btnStart");
    ASSERT_NE(start, nullptr);
    h.tap(*engine::screenPointOf(e, *start));
    // The closing fade: each frame drawn as the window draws it (from the second on, over the kept menu), then
    // drawn whole for the screenshot.
    for (int frame = 0; frame < 12; ++frame) {
        e.step(engine::Time::kFixedStep);
        ASSERT_TRUE(e.render()) << "the mask changes every frame of the fade";
        const std::string drawn = (folder.path / ("drawn" + std::to_string(frame) + ".png")).string();
        const std::string whole = (folder.path / ("whole" + std::to_string(frame) + ".png")).string();
        ASSERT_TRUE(renderer->savePng(drawn));
        ASSERT_TRUE(e.screenshot(whole));
        const Picture a = readPng(drawn), b = readPng(whole);
        ASSERT_EQ(a.argb.size(), b.argb.size());
        EXPECT_TRUE(a.argb == b.argb) << "frame " << frame << " of the fade";
    }
}
