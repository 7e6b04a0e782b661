#pragma once
// The play screen's interstitial: one ad loaded ahead, shown after every few completed levels.
#include <memory>

#include "engine/Component.h"
#include "engine/Platform.h"

class InterstitialAdController : public engine::ComponentOf<InterstitialAdController> {
public:
    InterstitialAdController() = default;
    // A copy keeps the setting and loads its own ad.
    InterstitialAdController(const InterstitialAdController& o) : ComponentOf(o), nVecesMostrarInterstitial(o.nVecesMostrarInterstitial) {}
    InterstitialAdController& operator=(const InterstitialAdController&) = delete;

    // Completions that pass without an ad between two ads.
    int nVecesMostrarInterstitial = 2;

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();
    void RegisterEventHandlers(const std::shared_ptr<engine::InterstitialAd>& ad);
    // Called by the win panel each time it has slid in: counts the completion and shows the ad when it is due.
    void MostrarInterstitialCadaVariasVeces();

    const std::shared_ptr<engine::InterstitialAd>& interstitialAd() const { return _interstitialAd; }
    // An ad asked to show has not closed (or failed to open) yet: it covers the screen.
    bool covering() const { return covering_; }

protected:
    void onEnable() override { LoadAd(); }

private:
    std::shared_ptr<engine::InterstitialAd> _interstitialAd;
    int request_ = 0;  // the load whose answer is awaited; an older answer is dropped
    bool covering_ = false;
};
