#pragma once
// A screen's banner: created on the first LoadAd, reloaded by later ones, destroyed when the screen goes.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Platform.h"

class BannerViewController : public engine::ComponentOf<BannerViewController> {
public:
    BannerViewController() = default;
    // A copy makes its own banner.
    BannerViewController(const BannerViewController& o) : ComponentOf(o) {}
    BannerViewController& operator=(const BannerViewController&) = delete;

    void LoadAd(engine::AdPosition position);
    void CreateBannerView(engine::AdPosition position);
    void ShowAd();
    void HideAd();
    void DestroyAd();
    void LogResponseInfo();

    // The current banner, or none.
    const std::shared_ptr<engine::BannerView>& bannerView() const { return _bannerView; }

protected:
    void onDisable() override { DestroyAd(); }

private:
    void ListenToAdEvents();
    std::shared_ptr<engine::BannerView> _bannerView;
};
