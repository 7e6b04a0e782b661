/*
 * Gives the shared level pages their plain layout: copies of the first container side by side,
 * buttons at scale 1, and a bottom banner once the view stands.
 */
#include "menus/LevelMenu.h"

#include "engine/Engine.h"
#include "services/BannerViewController.h"

BannerViewController* LevelMenu::GetBanneController() const { return _bannerViewController.get(); }

void LevelMenu::prepareBuild(engine::GameObject&) {
    if (engine::GameObject* b = levelButton.get()) b->setLocalScale({1, 1, 1});
}

engine::GameObject& LevelMenu::copyPage(engine::GameObject& first, int n, float pageWidth) {
    engine::GameObject& copy = engine().clone(first, first.parent());
    // With a pageWidth of 700, page 2 gets local x 1400.
    copy.setLocalPosition({static_cast<float>(n) * pageWidth, 0, 0});
    return copy;
}

void LevelMenu::scaleButton(engine::GameObject& button, engine::GameObject&) { button.setLocalScale({1, 1, 1}); }


void LevelMenu::afterStart() {
    if (BannerViewController* banner = _bannerViewController.get()) banner->LoadAd(engine::AdPosition::Bottom);
}
