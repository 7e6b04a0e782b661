/*
 * Sets up the main menu when its scene starts, then acts on each press by the name of the object
 * pressed. GameData is the hand-over to the play screen: the daily figure, its date and the level
 * are written there before fadeIn asks for the scene. The two sound switches take their state from
 * GameData at the start and write each change back to it and to the preference store. References
 * to scene objects may be null, and the step that needs one is then skipped.
 */
#include "menus/PanelMain.h"

#include "engine/Engine.h"
#include "game/Daily.h"
#include "game/DailyRecord.h"
#include "game/GameData.h"
#include "game/Keys.h"
#include "game/SceneNames.h"
#include "game/Settings.h"
#include "game/ShareCode.h"
#include "panels/TipClock.h"
#include "services/BannerViewController.h"
#include "services/Const.h"
#include "services/StoreAddress.h"
#include "services/GameManager.h"
#include "services/Localization.h"

void PanelMain::start() {
    GameManager::getInstance().init();
    GameData& data = GameData::getInstance();
    // These three fields outlive the scene, so a level, a relaxed game or a test play left by the
    // last play is cleared here before the next choice.
    data.cLevel = -1;
    data.relaxed = false;  // only the relaxed game's level select plays relaxed
    data.testPlay = false;
    fadeOut(motionSeconds(engine().prefs(), engine::ScreenFade::kSeconds));
    // Despite the field's name, 1 means muted: the switch shows on for it, and OnToggle stops the
    // music when the switch goes on. isSfxOn works the same way.
    if (engine::Toggle* music = toggleMusic.get()) music->showIsOn(data.isSoundOn == 1);
    if (engine::Toggle* sfx = toggleSFX.get()) sfx->showIsOn(data.isSfxOn == 1);
    if (engine::GameObject* start = engine().find("btnStart"))
        if (auto* label = start->getComponentInChildren<engine::Text>()) label->text = Localization::Get("btnStart");
    showTitle();
    showDaily();
    if (data.linkFault != CodeFault::None) {
        const CodeFaultText said = codeFaultText(data.linkFault);
        engine().notify(said.key, said.english);
        // Cleared once told, so a return to the menu does not repeat the notice.
        data.linkFault = CodeFault::None;
    }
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

void PanelMain::showDaily() {
    engine::Text* info = dailyInfo.get();
    if (!info) return;
    const CalendarDate today = dateOfClock(engine().device().localClockSeconds());
    const int streak = dailyStreakOn(engine().prefs(), today);
    const int best = dailyBestSeconds(engine().prefs(), dateText(today));
    // A streak of 3 and a best time of 65 seconds give the streak label with 3, three spaces, then
    // today's label with 1:05. A part whose number is 0 is left out, and with neither the line
    // invites to a new puzzle.
    std::string line;
    if (streak > 0) line = Localization::Get("dailyStreak") + " " + std::to_string(streak);
    if (best > 0) line += (line.empty() ? "" : "   ") + Localization::Get("dailyToday") + " " + tipclock::clock(best);
    info->text = line.empty() ? Localization::Get("dailyNew") : line;
}

void PanelMain::OnClick(engine::GameObject& g) {
    const std::string& name = g.name();
    // Other objects leave before the click sound. A new button needs its name both in this list
    // and in a branch below, since the last branch takes whatever is left, now only btnGC, to the
    // leaderboard.
    if (name != "btnStart" && name != "btnRules" && name != "btnRelaxed" && name != "btnDaily" && name != "btnPlayCode" &&
        name != "btnMore" && name != "btnReview" && name != "btnShop" && name != "btnGC" && name != "btnSettings" &&
        name != "btnCreate")
        return;
    GameManager& hub = GameManager::getInstance();
    hub.playSfx("click");
    if (name == "btnStart") {
        fadeIn(scenes::kLevelMenu);
    } else if (name == "btnRules") {
        fadeIn(scenes::kRulesMenu);
    } else if (name == "btnRelaxed") {
        fadeIn(scenes::kRelaxedMenu);
    } else if (name == "btnPlayCode") {
        fadeIn(scenes::kPlayCode);
    } else if (name == "btnDaily") {
        // The date is read at the press, not kept from when the menu opened, so a menu left open
        // past midnight starts the new day's puzzle. The figure and the stored date both come from
        // this one reading and cannot disagree.
        const CalendarDate today = dateOfClock(engine().device().localClockSeconds());
        GameData& data = GameData::getInstance();
        data.figureLine = dailyPuzzle(today).line;
        data.dailyDate = dateText(today);
        data.cLevel = 0;
        fadeIn(scenes::kGame);
    } else if (name == "btnMore") {
        if (engine().device().platformId() != engine::PlatformId::WindowsPhone8)
            storeaddress::open(engine(), Const::moreGamesURL(), "moreGamesURL");
    } else if (name == "btnReview") {
        storeaddress::open(engine(), Const::rateURL() + std::to_string(Const::appid()), "rateURL");
    } else if (name == "btnCreate") {
        GameData::getInstance().editingFigure = 0;
        fadeIn(scenes::kEditor);
    } else if (name == "btnSettings") {
        fadeIn(scenes::kSettings);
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
        // Muting also cuts off effects already playing; switching back on starts nothing by
        // itself.
        if (toggle.isOn()) hub.stopAllSFX();
        prefs.setInt(keys::sfx, data.isSfxOn);
    }
}

