#include "menus/PanelMain.h"

#include "engine/Engine.h"
#include "game/Daily.h"
#include "game/GameData.h"
#include "game/Keys.h"
#include "game/SceneNames.h"
#include "services/BannerViewController.h"
#include "services/Const.h"
#include "services/GameManager.h"
#include "services/Localization.h"

namespace {

// Sets a switch to the stored state without running its handler: the start shows the state, it changes nothing.
void showSwitch(engine::Toggle* toggle, bool on) {
    if (!toggle) return;
    auto handler = std::move(toggle->onValueChanged);
    toggle->setIsOn(on);
    toggle->onValueChanged = std::move(handler);
}

}  // namespace

void PanelMain::start() {
    GameManager::getInstance().init();
    GameData& data = GameData::getInstance();
    data.cLevel = -1;
    fadeOut();
    showSwitch(toggleMusic.get(), data.isSoundOn == 1);
    showSwitch(toggleSFX.get(), data.isSfxOn == 1);
    if (engine::GameObject* start = engine().find("btnStart"))
        if (auto* label = start->getComponentInChildren<engine::Text>()) label->text = Localization::Get("btnStart");
    showTitle();
    if (BannerViewController* banner = _bannerViewController.get()) banner->LoadAd(engine::AdPosition::Bottom);
}

BannerViewController* PanelMain::GetBanneController() const { return _bannerViewController.get(); }

void PanelMain::showTitle() {
    auto* image = title ? title->getComponent<engine::Image>() : nullptr;
    if (!image) return;
    // A refused name or a missing picture is logged; the title then keeps the scene's own picture.
    if (const std::string path = localizedSpritePath("titleImageName"); !path.empty())
        if (auto sprite = engine().resources().sprite(path)) image->sprite = std::move(sprite);
}

void PanelMain::OnClick(engine::GameObject& g) {
    const std::string& name = g.name();
    if (name != "btnStart" && name != "btnRules" && name != "btnDaily" && name != "btnMore" && name != "btnReview" && name != "btnShop" &&
        name != "btnGC")
        return;
    GameManager& hub = GameManager::getInstance();
    hub.playSfx("click");
    if (name == "btnStart") {
        fadeIn(scenes::kLevelMenu);
    } else if (name == "btnRules") {
        fadeIn(scenes::kRulesMenu);
    } else if (name == "btnDaily") {
        const CalendarDate today = dateOfClock(engine().device().localClockSeconds());
        GameData& data = GameData::getInstance();
        data.figureLine = dailyPuzzle(today).line;
        data.dailyDate = dateText(today);
        data.cLevel = 0;
        fadeIn(scenes::kGame);
    } else if (name == "btnMore") {
        if (engine().device().platformId() != engine::PlatformId::WindowsPhone8) engine().device().openUrl(Const::moreGamesURL());
    } else if (name == "btnReview") {
        engine().device().openUrl(Const::rateURL() + std::to_string(Const::appid()));
    } else if (name == "btnShop") {
        if (engine::GameObject* shop = panelShop.get()) shop->setActive(true);
    } else if (!fade_.closing()) {
        // The page would stand over the darkening screen and vanish with it.
        hub.ShowLeaderboard();
    }
}

void PanelMain::OnToggle(engine::Toggle& toggle) {
    const std::string& name = toggle.gameObject().name();
    GameData& data = GameData::getInstance();
    GameManager& hub = GameManager::getInstance();
    engine::PreferenceStore& prefs = engine().prefs();
    if (name == "ToggleMusic") {
        // The click comes first, so it follows the sound setting from before the switch moved.
        hub.playSfx("click");
        data.isSoundOn = toggle.isOn() ? 1 : 0;
        if (toggle.isOn())
            hub.stopBGMusic();
        else
            hub.playMusic("bgmusic", false);
        prefs.setInt(keys::sound, data.isSoundOn);
    } else if (name == "ToggleSfx") {
        hub.playSfx("click");
        data.isSfxOn = toggle.isOn() ? 1 : 0;
        if (toggle.isOn()) hub.stopAllSFX();
        prefs.setInt(keys::sfx, data.isSfxOn);
    }
}

