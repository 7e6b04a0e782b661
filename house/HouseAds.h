#pragma once
// The advertising service the game ships: no network, only the game's own promotion. The banner is a strip
// at the bottom (or top) of the screen, the interstitial a full-screen card with a close button; both are
// pictures from the game's resources in the player's language ("ad_banner_fr", falling back to "ad_banner").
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
};

// The picture of a house ad in the player's language: "<base>_<lang>" when the game has it, else "<base>";
// "" when neither exists. `housePicture` gives its resource path ("graphic/sprites/ad_banner_fr").
std::string houseSprite(const std::string& base);
std::string housePicture(const std::string& base);

}  // namespace house
