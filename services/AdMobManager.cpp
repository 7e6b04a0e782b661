/*
 * Keeps one advertising manager per engine. The first to wake registers itself, marks its object
 * persistent and starts the ad service; a later one in the same engine destroys its own object.
 * ShowBanner and HideBanner do nothing until RequestBanner has made a banner.
 */
#include "services/AdMobManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

AdMobManager& AdMobManager::Instance() {
    engine::Engine& e = engine::Engine::current();
    if (AdMobManager* registered = instance.get(); registered && &registered->engine() == &e) return *registered;
    engine::GameObject& o = e.create("AdMobManager");
    AdMobManager& made = o.addComponent<AdMobManager>();
    e.markPersistent(o);
    instance = engine::Ref<AdMobManager>(&made);
    return made;
}

void AdMobManager::awake() {
    // A manager registered under another engine does not count, so a new engine's first manager
    // still initializes the ads.
    if (AdMobManager* registered = instance.get(); registered && registered != this && &registered->engine() == &engine()) {
        engine().destroy(gameObject());
        return;
    }
    instance = engine::Ref<AdMobManager>(this);
    engine().markPersistent(gameObject());
    engine().ads().initialize([] {});
}

void AdMobManager::RequestBanner() {
    bannerView = engine().ads().createBanner(bannerAdUnitId, engine::AdSize::Banner, engine::AdPosition::Bottom);
    bannerView->load(engine::AdRequest{});
}

void AdMobManager::ShowBanner() {
    if (bannerView) bannerView->show();
}

void AdMobManager::HideBanner() {
    if (bannerView) bannerView->hide();
}
