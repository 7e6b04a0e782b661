#include "services/AdMobManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

AdMobManager& AdMobManager::Instance() {
    engine::Engine& e = engine::Engine::current();
    if (AdMobManager* registered = instances.in(e)) return *registered;
    engine::GameObject& o = e.create("AdMobManager");
    AdMobManager& made = o.addComponent<AdMobManager>();
    // Its start-up may wait for the scene being built; it is the instance from now on all the same.
    instances.claim(made);
    e.markPersistent(o);
    return made;
}

void AdMobManager::awake() {
    if (!instances.claim(*this)) {
        engine().destroy(gameObject());
        return;
    }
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
