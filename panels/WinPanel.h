#pragma once
// The win panel on "PanelWin": slides in with the stars of the win, leads on to the next level or retries
// the same one, asks for an interstitial once it is in, and reloads the play screen once it is out.
#include "board/PlayPanels.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "panels/PanelSlide.h"

class BannerViewController;
class InterstitialAdController;


class WinPanel : public engine::ComponentOf<WinPanel, WinningPanel> {
public:
    engine::Ref<BannerViewController> _bannerViewController;          // set by the scene; may be empty
    engine::Ref<InterstitialAdController> _interstitialAdController;  // set by the scene; may be empty
    bool isShowed = false;
    bool canShow = true;
    bool toMenu = false;  // continued after a figure: there is no next level, so back to the main menu

    // Slides in (enabling the "star" + nStarGet image) when hidden, out when shown; ignored while sliding.
    void showHidePanel(int nStarGet) override;
    void showResult(const WinResult& result) override;
    void OnContinueEventHandler();
    void OnRetryEventHandler();
    void OnShowCompleted();
    void OnHideCompleted();
    BannerViewController* GetBannerViewController() const;
    InterstitialAdController* GetInterstitialAdController() const;

protected:
    void start() override;
    void update() override;

public:
    // Its update only lets a held press go once the panel is at rest and uncovered.
    int stepsAtRest() const override;

protected:

private:
    // On to the next level, behind the slide-out.
    void leadOn();

    // Waits for the panel to land and for an interstitial shown then to close.
    panelslide::HeldPress held_;
};
