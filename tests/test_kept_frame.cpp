// A frame that changed only over what it shares with the last one (a fade's mask over a still menu) is drawn
// from the renderer's kept copy of the shared part: it must give the pixels a whole redraw gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Headless.h"
#include "PngPicture.h"
#include "TestFolder.h"
#include "engine/Inspector.h"
#include "game/GameData.h"
#include "game/SceneNames.h"
#include "platform/SdlRenderer.h"
#include "scenes/SceneTable.h"

namespace {

class KeptFrame : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::getInstance() = GameData();
        ASSERT_TRUE(renderer);
        e.setScreenSize(540, 960);
        scenes::registerAll(e);
        e.startAt(scenes::kStartScene, scenes::kMainMenu, {});
        for (int i = 0; i < 120; ++i) {
            e.step(engine::Time::kFixedStep);
            e.render();
        }
        ASSERT_EQ(e.currentSceneName(), scenes::kMainMenu);
    }

    // The next frames, each drawn as the window draws it (from the kept copy where it can), then drawn whole for
    // the screenshot: the two pictures must be the same.
    void expectFramesMatchWholeRedraws(const std::string& what) {
        for (int frame = 0; frame < 12; ++frame) {
            e.step(engine::Time::kFixedStep);
            ASSERT_TRUE(e.render()) << "the mask changes every frame of the fade";
            const std::string drawn = (folder.path / ("drawn" + std::to_string(frame) + ".png")).string();
            const std::string whole = (folder.path / ("whole" + std::to_string(frame) + ".png")).string();
            ASSERT_TRUE(renderer->savePng(drawn));
            ASSERT_TRUE(e.screenshot(whole));
            const Picture a = readPng(drawn), b = readPng(whole);
            ASSERT_EQ(a.argb.size(), b.argb.size());
            EXPECT_TRUE(a.argb == b.argb) << "frame " << frame << " of " << what;
        }
    }

    void tapStart() {
        engine::GameObject* start = e.find("btnStart");
        ASSERT_NE(start, nullptr);
        h.tap(*engine::screenPointOf(e, *start));
    }

    TestFolder folder{"kept-frame"};
    const std::unique_ptr<platform::SdlRenderer> renderer = platform::SdlRenderer::createOffscreen({540, 960});
    Headless h{renderer.get()};
    engine::Engine& e = *h.engine;
};

TEST_F(KeptFrame, AFadeDrawnOverTheKeptMenuMatchesAWholeRedraw) {
    tapStart();
    // The closing fade: from its second frame on, drawn over the kept menu.
    expectFramesMatchWholeRedraws("the menu's closing fade");
}

TEST_F(KeptFrame, AFadeAsItsScreenOpensKeepsTheScreenAndMatchesAWholeRedraw) {
    tapStart();
    for (int i = 0; i < 600 && e.currentSceneName() != scenes::kLevelMenu; ++i) {
        e.step(engine::Time::kFixedStep);
        e.render();
    }
    ASSERT_EQ(e.currentSceneName(), scenes::kLevelMenu);
    // Its first frame shared little with the menu's last; the kept copy takes in the rest of the screen as it
    // stays, under the opening fade's mask.
    expectFramesMatchWholeRedraws("the level select's opening fade");
}

}  // namespace
