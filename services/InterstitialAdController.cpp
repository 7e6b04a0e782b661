/*
 * Loads one full-screen ad ahead of need, shows it and tracks whether it covers the screen. LoadAd
 * numbers its request, and an ad is kept, and given its handlers, only if its answer matches the
 * latest number. Closing an ad loads the next. MostrarInterstitialCadaVariasVeces keeps its count
 * in the preferences, so the count does not depend on this component's life.
 */
#include "services/InterstitialAdController.h"

#include "engine/Bind.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/Keys.h"
#include "services/Const.h"

void InterstitialAdController::LoadAd() {
    if (_interstitialAd) DestroyAd();
    engine::log::write("Loading interstitial ad.");
    const engine::AdRequest request;
    // If load 1 is still pending when load 2 is asked for, request_ is 2 and the answer carrying 1
    // is dropped.
    const int asked = ++request_;
    // The answer may come after this component has gone; the Ref then gives null, where a captured
    // this would dangle.
    engine::Ref<InterstitialAdController> self(this);
    engine().ads().loadInterstitial(
        Const::interstitialAdUnitId(), request,
        [self, asked](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
            InterstitialAdController* c = self.get();
            if (!c || asked != c->request_) {
                // The screen went, or a newer load was asked for: this ad is nobody's.
                if (ad) ad->destroy();
                return;
            }
            // A failed load leaves no ad, and nothing is retried until LoadAd is called again.
            if (error) {
                engine::log::write("Interstitial ad failed to load an ad with error : " + error->message);
                return;
            }
            if (!ad) {
                engine::log::write("Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            engine::log::write("Interstitial ad loaded with response : " + ad->responseInfo());
            c->_interstitialAd = ad;
            c->RegisterEventHandlers(ad);
        });
}

void InterstitialAdController::ShowAd() {
    if (_interstitialAd && _interstitialAd->canShow()) {
        engine::log::write("Showing interstitial ad.");
        // Set before show(), so that a failure reported from inside that call can still clear it.
        covering_ = true;
        _interstitialAd->show();
    } else {
        engine::log::write("Interstitial ad is not ready yet.");
    }
}

void InterstitialAdController::DestroyAd() {
    if (!_interstitialAd) return;
    engine::log::write("Destroying interstitial ad.");
    _interstitialAd->destroy();
    _interstitialAd.reset();
    covering_ = false;
}

void InterstitialAdController::LogResponseInfo() {
    if (_interstitialAd) engine::log::write(_interstitialAd->responseInfo());
}

void InterstitialAdController::RegisterEventHandlers(const std::shared_ptr<engine::InterstitialAd>& ad) {
    ad->onPaid = [](std::int64_t value, const std::string& currency) {
        engine::log::write("Interstitial ad paid " + std::to_string(value) + " " + currency + ".");
    };
    ad->onImpression = [] { engine::log::write("Interstitial ad recorded an impression."); };
    ad->onClicked = [] { engine::log::write("Interstitial ad was clicked."); };
    ad->onOpened = [] { engine::log::write("Interstitial ad full screen content opened."); };
    ad->onClosed = [loadNext = engine::bindTo(*this, &InterstitialAdController::LoadAd)] {
        engine::log::write("Interstitial ad full screen content closed.");
        // The next one is asked for at once, so it is ready by the next due completion.
        // (Loading drops the closed ad, which then covers nothing.)
        loadNext();
    };
    ad->onFailedToOpen = [self = engine::Ref<InterstitialAdController>(this)](const engine::AdError& error) {
        engine::log::write("Interstitial ad failed to open full screen content with error : " + error.message);
        // Without this, covering() would stay true for an ad that did not appear.
        if (InterstitialAdController* c = self.get()) c->covering_ = false;
    };
}

void InterstitialAdController::MostrarInterstitialCadaVariasVeces() {
    engine::PreferenceStore& prefs = engine().prefs();
    const int N = nVecesMostrarInterstitial;
    // With N = 2 and nothing saved, c is 3 + 1 = 4, so the first completion is already due. After
    // an ad 0 is saved; the next two completions give 1 and 2, and the third gives 3, which is due
    // again.
    int c = (prefs.hasKey(keys::interstitialCount) ? prefs.getInt(keys::interstitialCount, N + 1) : N + 1) + 1;
    engine::log::write("mostrarinterstitial " + std::to_string(c));
    if (c > N) {
        engine::log::write("entra if nveces");
        if (_interstitialAd && _interstitialAd->canShow()) {
            covering_ = true;
            _interstitialAd->show();
            c = 0;
            engine::log::write("entra if muestra anunvio.");
        } else {
            engine::log::write("entra no se puede mostrar");
            engine::log::write("Interstitial ad is not ready yet.");
        }
    }
    // When an ad was due but not ready, the count is saved without a reset, so the next completion
    // tries again.
    prefs.setInt(keys::interstitialCount, c);
}
