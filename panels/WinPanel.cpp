#include "panels/WinPanel.h"

#include "board/ScreenControls.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameData.h"
#include "game/Packs.h"
#include "game/SceneNames.h"
#include "panels/PanelSlide.h"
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

void WinPanel::OnShowCompleted() {
    isShowed = true;
    canShow = true;
    engine::log::write("***lanza petición");
    if (InterstitialAdController* ads = _interstitialAdController.get()) ads->MostrarInterstitialCadaVariasVeces();
}

void WinPanel::OnHideCompleted() {
    isShowed = false;
    canShow = true;
    if (GameData::getInstance().isWin) engine().loadScene(toMenu ? scenes::kMainMenu : scenes::kGame);
}

void WinPanel::OnContinueEventHandler() {
    // Only on the panel at rest: a second press during the slide-out would skip a level.
    if (!isShowed || !canShow) return;
    GameManager::getInstance().playSfx("click");
    showHidePanel(0);
    GameData& data = GameData::getInstance();
    if (!data.figureLine.empty()) {
        data.figureLine.clear();
        data.dailyDate.clear();
        toMenu = true;
        return;
    }
    data.cLevel = data.cLevel < data.playing().total - 1 ? data.cLevel + 1 : 0;
}

void WinPanel::OnRetryEventHandler() {
    GameManager::getInstance().playSfx("click");
    showHidePanel(0);
}

BannerViewController* WinPanel::GetBannerViewController() const { return _bannerViewController.get(); }

InterstitialAdController* WinPanel::GetInterstitialAdController() const { return _interstitialAdController.get(); }
