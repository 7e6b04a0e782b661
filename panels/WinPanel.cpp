/*
 * Slides the win panel in and out, fills its labels from a result and leads to the next scene.
 * canShow is false during a slide, and isShowed flips when the slide completes. Continue and retry
 * both start the slide-out, and OnHideCompleted() then loads the scene, so what leadOn() writes in
 * the meantime decides what comes next. A press made while the panel lands waits in held_ until
 * update() finds the panel at rest and no interstitial over it.
 */
#include "panels/WinPanel.h"

#include "board/ScreenControls.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameData.h"
#include "game/Packs.h"
#include "game/SceneNames.h"
#include "panels/PanelSlide.h"
#include "panels/TipClock.h"
#include "services/BannerViewController.h"
#include "services/GameManager.h"
#include "services/InterstitialAdController.h"
#include "services/Localization.h"

void WinPanel::start() {
    if (Localization* texts = Localization::Instance()) {
        texts->useSystemLanguage();
        if (engine::Text* title = controls::labelIn(engine(), "txtComplete")) title->text = texts->GetString("levelComplete");
    }
    if (BannerViewController* banner = _bannerViewController.get()) banner->LoadAd(engine::AdPosition::Bottom);
}

void WinPanel::showHidePanel(int nStarGet) {
    if (!canShow) return;
    engine::Ref<WinPanel> self(this);
    if (isShowed) {
        panelslide::slide(*this, panelslide::kHiddenY, [self] { self->OnHideCompleted(); });
        canShow = false;
        return;
    }
    panelslide::slide(*this, panelslide::kShownY, [self] { self->OnShowCompleted(); });
    controls::setInteractable(engine(), "btnRetryB", false);
    canShow = false;
    if (engine::GameObject* star = gameObject().child("star" + std::to_string(nStarGet)))
        if (auto* image = star->getComponent<engine::Image>()) image->setEnabled(true);
}

void WinPanel::showResult(const WinResult& result) {
    // Shown or hidden first: the look-ups below find shown labels only.
    const auto show = [this](const char* name, bool on) {
        if (engine::GameObject* o = gameObject().child(name)) o->setActive(on);
    };
    show("txtNewBest", result.newBest);
    show("txtSolved", result.stars == 0);
    for (const char* told : {"txtWinTime", "txtWinScore", "txtWinBest"}) show(told, !result.relaxed);
    // showHidePanel() switches a star image on, so a relaxed result stays without stars only when
    // this runs after it.
    if (result.relaxed)
        for (int n = 0; n <= 3; ++n)
            if (engine::GameObject* star = gameObject().child("star" + std::to_string(n)))
                if (auto* image = star->getComponent<engine::Image>()) image->setEnabled(false);
    const auto write = [this](const char* name, const std::string& text) {
        if (engine::Text* label = controls::labelIn(engine(), name)) label->text = text;
    };
    write("txtWinTime", Localization::Get("timeLabel") + " " + tipclock::clock(result.seconds));
    // txtWinScore and txtWinBest change meaning with the kind of win: a daily shows its streak and
    // the day's best time (59 s as "0:59"), a figure its score and an empty best, the rest a score
    // and a best score.
    if (result.of == WinResult::Of::Daily) {
        write("txtWinScore", Localization::Get("dailyStreak") + " " + std::to_string(result.streak));
        write("txtWinBest", Localization::Get("winBest") + " " + tipclock::clock(result.dayBestSeconds));
    } else {
        write("txtWinScore", Localization::Get("winScore") + " " + std::to_string(result.score));
        write("txtWinBest", result.of == WinResult::Of::Figure ? "" : Localization::Get("winBest") + " " + std::to_string(result.best));
    }
    write("txtNewBest", Localization::Get("newBest"));
    write("txtSolved", "\xE2\x9C\x93 " + Localization::Get("solved"));
}

// Leaves a held press alone: update() releases it later, so an interstitial asked for here can
// still hold it back.
void WinPanel::OnShowCompleted() {
    isShowed = true;
    canShow = true;
    engine::log::write("***lanza petición");
    // The relaxed game leaves the ad counter as the timed game left it.
    if (GameData::getInstance().relaxed) return;
    if (InterstitialAdController* ads = _interstitialAdController.get()) ads->MostrarInterstitialCadaVariasVeces();
}

void WinPanel::OnHideCompleted() {
    isShowed = false;
    canShow = true;
    const GameData& data = GameData::getInstance();
    // toMenu is tested first, so testPlay matters only when it is set: toMenu false gives kGame,
    // true with testPlay kEditor, true without it kMainMenu.
    if (data.isWin) engine().loadScene(!toMenu ? scenes::kGame : data.testPlay ? scenes::kEditor : scenes::kMainMenu);
}

int WinPanel::stepsAtRest() const {
    const InterstitialAdController* ads = _interstitialAdController.get();
    // The whole && chain is the condition of the ?:, and it is the same test update() makes. The
    // two must change together, so that 0 is returned whenever update() has a press to release.
    return held_.held() && isShowed && canShow && !(ads && ads->covering()) ? 0 : kAtRest;
}

void WinPanel::update() {
    const InterstitialAdController* ads = _interstitialAdController.get();
    if (held_.held() && isShowed && canShow && !(ads && ads->covering())) held_.release();
}

void WinPanel::OnContinueEventHandler() {
    const bool landing = panelslide::landing(*this, isShowed, canShow);
    // Only on the panel at rest (or landing): a second press during the slide-out would skip a level.
    if (!landing && (!isShowed || !canShow)) return;
    GameManager::getInstance().playSfx("click");
    held_.runOrHold(landing, [self = engine::Ref<WinPanel>(this)] {
        if (self) self->leadOn();
    });
}

void WinPanel::leadOn() {
    showHidePanel(0);
    GameData& data = GameData::getInstance();
    if (!data.figureLine.empty()) {
        data.figureLine.clear();
        data.dailyDate.clear();
        toMenu = true;
        return;
    }
    // Levels count from 0 and wrap: with a total of 40, level 38 leads to 39 and 39 back to 0.
    data.cLevel = data.cLevel < data.playing().total - 1 ? data.cLevel + 1 : 0;
}

void WinPanel::OnRetryEventHandler() {
    GameManager::getInstance().playSfx("click");
    // Needs no rest check like the one in OnContinueEventHandler(): showHidePanel() ignores a
    // press during the slide, and nothing else is changed here.
    held_.runOrHold(panelslide::landing(*this, isShowed, canShow), [self = engine::Ref<WinPanel>(this)] {
        if (self) self->showHidePanel(0);
    });
}

BannerViewController* WinPanel::GetBannerViewController() const { return _bannerViewController.get(); }

InterstitialAdController* WinPanel::GetInterstitialAdController() const { return _interstitialAdController.get(); }
