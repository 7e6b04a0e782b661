#include "house/HouseAds.h"

#include <filesystem>

#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "house/ServiceChannel.h"
#include "services/Localization.h"
#include "ui/Kit.h"
#include "ui/Layers.h"

namespace house {

namespace {

using ui::Layers;
using ui::Theme;

constexpr engine::Vec2 kBannerSize{640, 100};

bool pictureExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(engine::Engine::current().resources().root() / (path + ".png"), ec);
}

// Fires a slot of an ad on the next step, unless the ad is gone or destroyed by then.
template <class Ad, class Base, class Slot, class... Args>
void raise(ServiceChannel& channel, const std::shared_ptr<Ad>& ad, Slot Base::*slot, Args... args) {
    std::weak_ptr<Ad> weak = ad;
    channel.post([weak, slot, args...] {
        auto self = weak.lock();
        if (self && !self->destroyed() && (*self).*slot) ((*self).*slot)(args...);
    });
}

class HouseBanner : public engine::BannerView, public std::enable_shared_from_this<HouseBanner> {
public:
    HouseBanner(std::shared_ptr<ServiceChannel> channel, engine::AdPosition position) : channel_(std::move(channel)), position_(position) {}
    bool destroyed() const { return destroyed_; }

    void load(const engine::AdRequest&) override {
        std::weak_ptr<HouseBanner> weak = shared_from_this();
        channel_->post([weak] {
            if (auto self = weak.lock(); self && !self->destroyed_) self->arrive();
        });
    }
    void show() override {
        if (engine::GameObject* root = root_.get()) root->setActive(true);
    }
    void hide() override {
        if (engine::GameObject* root = root_.get()) root->setActive(false);
    }
    void destroy() override {
        destroyed_ = true;
        if (engine::GameObject* root = root_.get()) root->engine().destroy(*root);
    }
    std::string responseInfo() const override { return picture_.empty() ? "" : "house ad " + Theme::spritePath(picture_); }

private:
    void arrive() {
        picture_ = houseSprite("ad_banner");
        if (picture_.empty()) {
            if (onFailedToLoad) onFailedToLoad({"the game has no house banner picture"});
            return;
        }
        if (engine::GameObject* old = root_.get()) old->engine().destroyImmediate(*old);
        const ui::Kit kit(engine::Engine::current());
        engine::GameObject& root = kit.canvas("HouseBanner", Layers::banner);
        const float edge = engine::kCanvasHeight / 2 - kBannerSize.y / 2 - 8;
        std::weak_ptr<HouseBanner> weak = shared_from_this();
        kit.button(root, "adBanner", {0, position_ == engine::AdPosition::Bottom ? -edge : edge}, {kBannerSize, Theme::white, picture_},
                   [weak](engine::GameObject&) {
                       if (auto self = weak.lock(); self && !self->destroyed_ && self->onClicked) self->onClicked();
                   });
        root_ = engine::Ref<engine::GameObject>(&root);
        // Shown as soon as it has loaded, as a network service shows its banners.
        if (onLoaded) onLoaded();
        if (!destroyed_) raise(*channel_, shared_from_this(), &engine::BannerView::onImpression);
    }

    std::shared_ptr<ServiceChannel> channel_;
    engine::AdPosition position_;
    engine::Ref<engine::GameObject> root_;
    std::string picture_;
    bool destroyed_ = false;
};

class HouseInterstitial : public engine::InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    HouseInterstitial(std::shared_ptr<ServiceChannel> channel, std::string picture) : channel_(std::move(channel)), picture_(std::move(picture)) {}
    bool destroyed() const { return destroyed_; }

    bool canShow() const override { return !destroyed_ && !shown_; }
    void show() override {
        if (!canShow()) {
            raise(*channel_, shared_from_this(), &engine::InterstitialAd::onFailedToOpen,
                  engine::AdError{destroyed_ ? "the ad was destroyed" : "the ad was shown already"});
            return;
        }
        shown_ = true;
        const ui::Kit kit(engine::Engine::current());
        engine::GameObject& root = kit.canvas("HouseInterstitial", Layers::adCard);
        std::weak_ptr<HouseInterstitial> weak = shared_from_this();
        // The card covers the screen and takes every press: a press on it is a click on the ad.
        kit.button(root, "adCard", {}, {{engine::kCanvasWidth, engine::kCanvasHeight}, Theme::white, picture_},
                   [weak](engine::GameObject&) {
                       if (auto self = weak.lock(); self && !self->destroyed_) {
                           if (self->onClicked) self->onClicked();
                           self->close();
                       }
                   });
        engine::Button& close = kit.button(root, "btnCloseAd", {engine::kCanvasWidth / 2 - 70, engine::kCanvasHeight / 2 - 70},
                                           {{88, 88}, Theme::adClose, "button_round"}, [weak](engine::GameObject&) {
                                               if (auto self = weak.lock()) self->close();
                                           });
        kit.label(close.gameObject(), "cross", {}, {88, 88}, {56, Theme::white}).text = "\xC3\x97";  // the multiplication sign
        // The back key closes the card, as its cross does, and nothing behind it.
        root.addComponent<engine::BackKeyHolder>().onBack = [weak] {
            if (auto self = weak.lock()) self->close();
        };
        card_ = engine::Ref<engine::GameObject>(&root);
        raise(*channel_, shared_from_this(), &engine::InterstitialAd::onOpened);
        raise(*channel_, shared_from_this(), &engine::InterstitialAd::onImpression);
    }
    void destroy() override {
        destroyed_ = true;
        removeCard();
    }
    std::string responseInfo() const override { return "house ad " + Theme::spritePath(picture_); }

private:
    void close() {
        if (!card_) return;
        removeCard();
        raise(*channel_, shared_from_this(), &engine::InterstitialAd::onClosed);
    }
    void removeCard() {
        if (engine::GameObject* root = card_.get()) root->engine().destroy(*root);
        card_.reset();
    }

    std::shared_ptr<ServiceChannel> channel_;
    std::string picture_;
    engine::Ref<engine::GameObject> card_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace

std::string houseSprite(const std::string& base) {
    const std::string language = languageCodes[static_cast<size_t>(languageIndexOf(engine::Engine::current().device().language()))];
    for (const std::string& name : {base + "_" + language, base})
        if (pictureExists(Theme::spritePath(name))) return name;
    return "";
}

std::string housePicture(const std::string& base) {
    const std::string name = houseSprite(base);
    return name.empty() ? "" : Theme::spritePath(name);
}

HouseAds::HouseAds() : channel_(std::make_shared<ServiceChannel>()) {}
HouseAds::~HouseAds() { channel_->queue = nullptr; }

void HouseAds::attach(engine::MainThreadQueue& queue) { channel_->queue = &queue; }
void HouseAds::detach() { channel_->queue = nullptr; }

void HouseAds::initialize(std::function<void()> done) {
    if (done) channel_->post(std::move(done));
}

std::shared_ptr<engine::BannerView> HouseAds::createBanner(const std::string&, engine::AdSize, engine::AdPosition position) {
    return std::make_shared<HouseBanner>(channel_, position);
}

void HouseAds::loadInterstitial(const std::string&, const engine::AdRequest&,
                                std::function<void(std::shared_ptr<engine::InterstitialAd>, std::optional<engine::AdError>)> done) {
    if (!done) return;
    std::shared_ptr<ServiceChannel> channel = channel_;
    channel_->post([channel, done = std::move(done)] {
        const std::string picture = houseSprite("ad_interstitial");
        if (picture.empty())
            done(nullptr, engine::AdError{"the game has no house interstitial picture"});
        else
            done(std::make_shared<HouseInterstitial>(channel, picture), std::nullopt);
    });
}

}  // namespace house
