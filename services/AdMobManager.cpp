#include "services/AdMobManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

AdMobManager& AdMobManager::Instance() {
    if (AdMobManager* registered = instance.get()) return *registered;
    engine::Engine& e = engine::Engine::current();
    engine::GameObject& o = e.create("AdMobManager");
    AdMobManager& made = o.addComponent<AdMobManager>();
    e.markPersistent(o);
    instance = engine::Ref<AdMobManager>(&made);
    return made;
}

void AdMobManager::awake() {
    if (AdMobManager* registered = instance.get(); registered && registered != this) {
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
