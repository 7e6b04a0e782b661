/*
 * Runs a screen's banner from creation to removal and logs what happens to it. LoadAd makes the
 * view when there is none and then requests an ad; the show, hide, destroy and response calls
 * return quietly without a view. DestroyAd, which onDisable also calls, clears the pointer, so the
 * next LoadAd starts from a new view.
 */
#include "services/BannerViewController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/Const.h"

void BannerViewController::LoadAd(engine::AdPosition position) {
    // The position counts only when a view is made here; with a view in place, only its ad is
    // reloaded.
    if (!_bannerView) CreateBannerView(position);
    const engine::AdRequest request;
    engine::log::write("Loading banner ad.");
    _bannerView->load(request);
}

void BannerViewController::CreateBannerView(engine::AdPosition position) {
    engine::log::write("Creating banner view.");
    // The old view must be destroyed first, since replacing the pointer alone would not call its
    // destroy().
    if (_bannerView) DestroyAd();
    _bannerView = engine().ads().createBanner(Const::bannerAdUnitId(), engine::AdSize::Banner, position);
    // The handlers go on before LoadAd calls load(), so an early answer is logged too.
    ListenToAdEvents();
    engine::log::write("Banner view created.");
}

void BannerViewController::ListenToAdEvents() {
    // The handlers only write the log; they hold the view weakly, so a late event finds nothing to keep alive.
    std::weak_ptr<engine::BannerView> view = _bannerView;
    // A shared pointer captured here would let the view own itself through its own handler, which
    // could keep it from being freed.
    _bannerView->onLoaded = [view] {
        const auto v = view.lock();
        engine::log::write("Banner view loaded an ad with response : " + (v ? v->responseInfo() : std::string()));
    };
    _bannerView->onFailedToLoad = [](const engine::AdError& error) {
        engine::log::write("Banner view failed to load an ad with error : " + error.message);
    };
    _bannerView->onPaid = [](std::int64_t value, const std::string& currency) {
        engine::log::write("Banner view paid " + std::to_string(value) + " " + currency + ".");
    };
    _bannerView->onImpression = [] { engine::log::write("Banner view recorded an impression."); };
    _bannerView->onClicked = [] { engine::log::write("Banner view was clicked."); };
    _bannerView->onOpened = [] { engine::log::write("Banner view full screen content opened."); };
    _bannerView->onClosed = [] { engine::log::write("Banner view full screen content closed."); };
}

void BannerViewController::ShowAd() {
    if (!_bannerView) return;
    engine::log::write("Showing banner view.");
    _bannerView->show();
}

void BannerViewController::HideAd() {
    if (!_bannerView) return;
    engine::log::write("Hiding banner view.");
    _bannerView->hide();
}

void BannerViewController::DestroyAd() {
    if (!_bannerView) return;
    engine::log::write("Destroying banner view.");
    _bannerView->destroy();
    _bannerView.reset();
}

void BannerViewController::LogResponseInfo() {
    if (!_bannerView) return;
    if (const std::string info = _bannerView->responseInfo(); !info.empty()) engine::log::write(info);
}
