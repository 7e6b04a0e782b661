// The bottom banner of the menus: the main menu and the level select ask for one when they open, the
// variant level select does not, and a screen without its banner controller asks for none.
#include "MenuFixture.h"
#include "menus/PanelMain.h"

namespace {

struct BannerCase {
    const char* scene;
    bool banner;
};

class MenuBanner : public MenuFixture, public ::testing::WithParamInterface<BannerCase> {};

}  // namespace

TEST_P(MenuBanner, TheScreenAsksForABottomBannerWhenItOpens) {
    open(GetParam().scene);
    auto& banners = h().ads.banners;
    ASSERT_EQ(banners.size(), GetParam().banner ? 1u : 0u);
    if (!GetParam().banner) return;
    EXPECT_EQ(banners[0]->position, engine::AdPosition::Bottom);
    EXPECT_EQ(banners[0]->loads, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuBanner,
                         ::testing::Values(BannerCase{"MainMenu", true}, BannerCase{"LevelMenu", true},
                                           BannerCase{"LevelMenu1", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(MenuFixture, WithoutItsBannerControllerAScreenAsksForNone) {
    open("MainMenu", 720, 1280, [this] { e().find("Canvas")->getComponent<PanelMain>()->_bannerViewController.reset(); });
    open("LevelMenu", 720, 1280, [this] { menu()._bannerViewController.reset(); });
    EXPECT_TRUE(h().ads.banners.empty());
    EXPECT_EQ(menu().GetBanneController(), nullptr);
}
