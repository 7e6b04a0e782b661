#pragma once
// The win panel on "PanelWin": slides in with the stars of the win, leads on to the next level or retries
// the same one, asks for an interstitial once it is in, and reloads the play screen once it is out.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "panels/PanelSlide.h"

class BannerViewController;
class InterstitialAdController;

// What the panel tells of a win, beside the stars.
struct WinResult {
    int seconds = 0;      // time taken, across retries
    int score = 0;        // the seconds left
    int best = 0;         // the level's best score, this win counted
    bool newBest = false;  // this win set it
    int stars = 0;
};

class WinPanel : public engine::ComponentOf<WinPanel> {
public:
    engine::Ref<BannerViewController> _bannerViewController;          // set by the scene; may be empty
    engine::Ref<InterstitialAdController> _interstitialAdController;  // set by the scene; may be empty
    bool isShowed = false;
    bool canShow = true;

    // Slides in (enabling the "star" + nStarGet image) when hidden, out when shown; ignored while sliding.
    void showHidePanel(int nStarGet);
    // Writes the time, the score, the best and "New best!" into the panel's labels; a win without a star
    // says "Solved" with a check mark, so it reads as the win it is.
    void showResult(const WinResult& result);
    void OnContinueEventHandler();
    void OnRetryEventHandler();
    void OnShowCompleted();
    void OnHideCompleted();
    BannerViewController* GetBannerViewController() const;
    InterstitialAdController* GetInterstitialAdController() const;

protected:
    void start() override;
    void update() override;

private:
    // On to the next level, behind the slide-out.
    void leadOn();

    // Waits for the panel to land and for an interstitial shown then to close.
    panelslide::HeldPress held_;
};
