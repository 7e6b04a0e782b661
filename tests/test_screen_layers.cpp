// Where the parts of a screen are drawn: every canvas takes its order from one table, so the fade mask lies
// over the house banner on every screen. The menus' mask sat on their own canvas, under the banner, which
// stayed at full brightness through their fades while the play screen's mask dimmed it.
#include <gtest/gtest.h>

#include <algorithm>

#include "Headless.h"
#include "engine/Inspector.h"
#include "game/GameData.h"
#include "house/HouseAds.h"
#include "scenes/SceneTable.h"

namespace {

// Keeps the rectangles and colours of the last frame's quads, in drawing order.
class QuadRecorder : public engine::RenderBackend {
public:
    struct Drawn {
        engine::Rect box;
        engine::Color color;
    };
    std::vector<Drawn> quads;

    std::shared_ptr<engine::Texture> loadTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Font> loadFont(const std::string&) override { return nullptr; }
    void beginFrame(engine::Color) override { quads.clear(); }
    void setClip(std::optional<engine::Rect>) override {}
    void drawQuad(const engine::Texture*, const engine::Quad& q, engine::Color tint) override { quads.push_back({q.dst, tint}); }
    void drawText(const engine::Font*, std::string_view, float, engine::Rect, engine::TextAlign, engine::Color) override {}
    void endFrame() override {}
    bool savePng(const std::string&) override { return false; }
};

bool sameBox(engine::Rect a, engine::Rect b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && std::abs(a.w - b.w) < 0.5f && std::abs(a.h - b.h) < 0.5f;
}

struct FadeCase {
    const char* scene;
    const char* mask;  // the screen's fade mask
};
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.scene; }

class FadeOverBanner : public ::testing::TestWithParam<FadeCase> {
protected:
    QuadRecorder renderer;
    house::HouseAds house;
    Headless h{&renderer, LINKLIGHT_RESOURCE_DIR, &house};
};

}  // namespace

TEST_P(FadeOverBanner, TheOpeningFadeDimsTheHouseBanner) {
    GameData::getInstance() = GameData();
    scenes::registerAll(h.e());
    h.e().startAt(scenes::kStartScene, GetParam().scene, [] { GameData::getInstance().cLevel = 0; });
    h.frames(12);  // the screen is up, its banner has come, its opening fade is under way
    ASSERT_EQ(h.e().currentSceneName(), GetParam().scene);
    const engine::GameObject* banner = h.e().find("adBanner");
    const engine::GameObject* mask = h.e().find(GetParam().mask);
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(h.e().render(true));

    const engine::Rect bannerBox = *engine::screenRectOf(h.e(), *banner);
    const engine::Rect maskBox = *engine::screenRectOf(h.e(), *mask);
    const auto& quads = renderer.quads;
    const auto isBanner = [&](const QuadRecorder::Drawn& d) { return sameBox(d.box, bannerBox); };
    const auto isMask = [&](const QuadRecorder::Drawn& d) {
        return sameBox(d.box, maskBox) && d.color.r == 0 && d.color.a > 0 && d.color.a < 1;
    };
    const auto drawnBanner = std::find_if(quads.begin(), quads.end(), isBanner);
    const auto drawnMask = std::find_if(quads.begin(), quads.end(), isMask);
    ASSERT_NE(drawnBanner, quads.end());
    ASSERT_NE(drawnMask, quads.end()) << "the fade is under way";
    EXPECT_GT(drawnMask - quads.begin(), drawnBanner - quads.begin()) << "the mask lies over the banner";
    EXPECT_EQ(std::count_if(quads.begin(), quads.end(), isMask), 1) << "and is drawn once, not twice over the screen";
}

INSTANTIATE_TEST_SUITE_P(Screens, FadeOverBanner,
                         ::testing::Values(FadeCase{"MainMenu", "PanelFade"}, FadeCase{"LevelMenu", "mask"}, FadeCase{"Game", "mask"}),
                         [](const auto& info) { return std::string(info.param.scene); });
