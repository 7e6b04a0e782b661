#pragma once
// The advertising service the game ships: no network, only the game's own other things (game/Promotion: the
// next locked stretch of levels, a level to win again for three stars, the leaderboard), in the player's
// language, taking turns. The banner is a strip at the bottom (or top) of the screen, the interstitial a
// full-screen card with a clear close button that takes no press for its first half second.
// Events come as a network service's would: on the main thread, on the next frame step.
#include <memory>
#include <string>

#include "engine/Platform.h"

namespace house {

struct ServiceChannel;

class HouseAds : public engine::AdService {
public:
    HouseAds();
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void attach(engine::MainThreadQueue& queue) override;
    void detach() override;
    void initialize(std::function<void()> done) override;
    std::shared_ptr<engine::BannerView> createBanner(const std::string& unitId, engine::AdSize size, engine::AdPosition position) override;
    void loadInterstitial(const std::string& unitId, const engine::AdRequest& request,
                          std::function<void(std::shared_ptr<engine::InterstitialAd>, std::optional<engine::AdError>)> done) override;

private:
    std::shared_ptr<ServiceChannel> channel_;
    std::shared_ptr<int> turn_;  // the pitches take turns, banner and card alike
};

}  // namespace house
