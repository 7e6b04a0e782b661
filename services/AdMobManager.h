#pragma once
// Starts the advertising service once per run when a scene holds it, and survives scene loads. Its banner
// interface is simpler than the screens' controllers; no screen uses it.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Platform.h"
#include "engine/Ref.h"

class AdMobManager : public engine::ComponentOf<AdMobManager> {
public:
    AdMobManager() = default;
    AdMobManager(const AdMobManager& o) : ComponentOf(o), bannerAdUnitId(o.bannerAdUnitId) {}
    AdMobManager& operator=(const AdMobManager&) = delete;

    // The registered manager; made on a new surviving object "AdMobManager" when there is none.
    static AdMobManager& Instance();

    std::shared_ptr<engine::BannerView> bannerView;
    std::string bannerAdUnitId = "tu_banner_ad_unit_id";  // the scene sets the real one

    void RequestBanner();
    void ShowBanner();
    void HideBanner();

protected:
    void awake() override;

private:
    static inline engine::Ref<AdMobManager> instance;
};
