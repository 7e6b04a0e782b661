/*
 * Draws the game's own promotions as banners and full-screen cards behind the engine's ad
 * interfaces. HouseAds gives its ads one shared channel, which carries posted calls to the
 * attached queue, and one shared turn counter, so banners and cards step through the same run of
 * pitches. A banner picks its pitch and builds its strip when its posted load runs; an
 * interstitial does so only in show. Posted events and button handlers hold an ad weakly, so they
 * never keep alive one its owner has dropped.
 */
#include "house/HouseAds.h"

#include <string>
#include <vector>

#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "game/GameData.h"
#include "game/Promotion.h"
#include "game/Settings.h"
#include "house/ServiceChannel.h"
#include "services/Localization.h"
#include "ui/Kit.h"
#include "ui/Layers.h"

namespace house {

namespace {

using ui::Layers;
using ui::Theme;

constexpr engine::Vec2 kBannerSize{640, 100};
constexpr float kLargeTextBannerHeight = 124;

// The ads are drawn in the screens' look, high contrast included.
ui::Kit houseKit() {
    // Settings are read afresh for each ad built, so a change of contrast or text size shows on
    // the next ad, not on one already up.
    engine::Engine& e = engine::Engine::current();
    return ui::Kit(e, {}, Settings::read(e.prefs()).look());
}

// What an ad says: the player's next pitch (promotion::pitches), in their language, with its picture.
struct Pitch {
    std::string key, words, icon;
};

// Moves the shared turn on by one and wraps it round the list: with three pitches, turns 0, 1, 2
// and 3 give entries 0, 1, 2 and 0. The list is rebuilt from current progress and may change
// length between calls, so the wrap is taken against its present size, which must not be zero.
Pitch next(int& turn) {
    if (Localization* texts = Localization::Instance()) texts->SetLanguage(texts->GetSystemLaguage());
    const GameData& data = GameData::getInstance();
    const std::vector<promotion::Pitch> all = promotion::pitches(data.levelPassed, data.lvStar, GameData::totalLevel, data.relaxed);
    const promotion::Pitch& p = all[static_cast<size_t>(turn++) % all.size()];
    const char* icon = p.key == "promoStretch" ? "icon_levels" : p.key == "promoStars" || p.key == "promoTimed" ? "star_full" : "icon_trophy";
    return {p.key, promotion::words(p, [](const std::string& key) { return Localization::Get(key); }), icon};
}

// Takes every press on the card for kSeconds of real time after it appears, then goes.
class PressShield : public engine::ComponentOf<PressShield> {
public:
    static constexpr float kSeconds = 0.5f;

protected:
    void update() override {
        // Unscaled time keeps the shield's half second running while the game's time scale is
        // zero. At 60 frames a second it lasts about 30 updates, then only the shield goes and the
        // card stays.
        left_ -= engine().time().unscaledDeltaTime();
        if (left_ <= 0) engine().destroy(gameObject());
    }

private:
    float left_ = kSeconds;
};

// Fires a slot of an ad on the next step, unless the ad is gone or destroyed by then.
template <class Ad, class Base, class Slot, class... Args>
void raise(ServiceChannel& channel, const std::shared_ptr<Ad>& ad, Slot Base::*slot, Args... args) {
    std::weak_ptr<Ad> weak = ad;
    channel.post([weak, slot, args...] {
        // The locked pointer keeps the ad alive through the handler, even if the handler drops the
        // last other reference. The slot is read only now, so a handler set after the event was
        // raised is still the one called.
        auto self = weak.lock();
        if (self && !self->destroyed() && (*self).*slot) ((*self).*slot)(args...);
    });
}

// Has to be owned by a shared_ptr, as createBanner makes it, because load and arrive call
// shared_from_this.
class HouseBanner : public engine::BannerView, public std::enable_shared_from_this<HouseBanner> {
public:
    HouseBanner(std::shared_ptr<ServiceChannel> channel, std::shared_ptr<int> turn, engine::AdPosition position)
        : channel_(std::move(channel)), turn_(std::move(turn)), position_(position) {}
    bool destroyed() const { return destroyed_; }

    void load(const engine::AdRequest&) override {
        std::weak_ptr<HouseBanner> weak = shared_from_this();
        // The strip is built when this call runs, not inside load; a banner dropped or destroyed
        // in between builds nothing.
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
        // A load still waiting and events already posted check this flag, so neither builds a
        // strip nor fires a handler after the banner is destroyed.
        destroyed_ = true;
        if (engine::GameObject* root = root_.get()) root->engine().destroy(*root);
    }
    std::string responseInfo() const override { return said_.empty() ? "" : "house ad " + said_; }

private:
    void arrive() {
        const Pitch pitch = next(*turn_);
        // A repeated load replaces the strip: the old one goes before the new canvas is made.
        if (engine::GameObject* old = root_.get()) old->engine().destroyImmediate(*old);
        const ui::Kit kit = houseKit();
        engine::GameObject& root = kit.canvas("HouseBanner", Layers::banner);
        // Large text's three lines take a taller strip.
        const engine::Vec2 size{kBannerSize.x, kit.textScale() > 1 ? kLargeTextBannerHeight : kBannerSize.y};
        // Leaves a gap of 8 between the strip and the canvas edge: a strip 100 high has its centre
        // 58 from the edge, one 124 high has it 70 from the edge. A bottom banner uses the negated
        // value.
        const float edge = engine::kCanvasHeight / 2 - size.y / 2 - 8;
        std::weak_ptr<HouseBanner> weak = shared_from_this();
        engine::Button& strip = kit.button(root, "adBanner", {0, position_ == engine::AdPosition::Bottom ? -edge : edge},
                                           {size, Theme::adPlate}, [weak](engine::GameObject&) {
                                               if (auto self = weak.lock(); self && !self->destroyed_ && self->onClicked) self->onClicked();
                                           });
        // On the 640 wide strip the picture spans -296 to -232 and the words -208 to 296, which
        // leaves 24 at both ends and between them. Change the offsets and widths together.
        kit.picture(strip.gameObject(), "icon", pitch.icon, {-size.x / 2 + 56, 0}, {64, 64}, Theme::gold);
        kit.label(strip.gameObject(), "words", {44, 0}, {size.x - 136, size.y - 12}, {26, Theme::text}).text = pitch.words;
        said_ = pitch.key;
        root_ = engine::Ref<engine::GameObject>(&root);
        // Shown as soon as it has loaded, as a network service shows its banners.
        if (onLoaded) onLoaded();
        // onLoaded is called directly and may destroy this banner, so the flag is checked again
        // before an impression is raised.
        if (!destroyed_) raise(*channel_, shared_from_this(), &engine::BannerView::onImpression);
    }

    std::shared_ptr<ServiceChannel> channel_;
    std::shared_ptr<int> turn_;
    engine::AdPosition position_;
    engine::Ref<engine::GameObject> root_;
    std::string said_;  // the pitch's key
    bool destroyed_ = false;
};

// Can be shown once. card_ is set only while the card is up, and close relies on that to report
// each closing a single time.
class HouseInterstitial : public engine::InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    HouseInterstitial(std::shared_ptr<ServiceChannel> channel, std::shared_ptr<int> turn) : channel_(std::move(channel)), turn_(std::move(turn)) {}
    bool destroyed() const { return destroyed_; }

    bool canShow() const override { return !destroyed_ && !shown_; }
    void show() override {
        if (!canShow()) {
            raise(*channel_, shared_from_this(), &engine::InterstitialAd::onFailedToOpen,
                  engine::AdError{destroyed_ ? "the ad was destroyed" : "the ad was shown already"});
            return;
        }
        // Set before anything is built and never cleared, so canShow stays false even after the
        // card has closed.
        shown_ = true;
        const Pitch pitch = next(*turn_);
        said_ = pitch.key;
        const ui::Kit kit = houseKit();
        engine::GameObject& root = kit.canvas("HouseInterstitial", Layers::adCard);
        std::weak_ptr<HouseInterstitial> weak = shared_from_this();
        // The card covers the screen and takes every press: a press on it is a click on the ad.
        kit.button(root, "adCard", {}, {{engine::kCanvasWidth, engine::kCanvasHeight}, Theme::adBackdrop, ""},
                   [weak](engine::GameObject&) {
                       if (auto self = weak.lock(); self && !self->destroyed_) {
                           // onClicked runs at once while onClosed is posted, so the click is
                           // heard first. If the handler destroys the ad, card_ is already empty
                           // and close does nothing more.
                           if (self->onClicked) self->onClicked();
                           self->close();
                       }
                   });
        kit.panel(root, "adPanel", {0, 40}, {Theme::dialogWidth, 560});
        kit.picture(root, "adIcon", pitch.icon, {0, 220}, {Theme::dialogIcon * 1.4f, Theme::dialogIcon * 1.4f}, Theme::gold);
        kit.label(root, "adWords", {0, 20}, {Theme::dialogWidth - 80, 240}, {40, Theme::text, ui::Font::bold}).text = pitch.words;
        // A clear way out, in the corner: larger than a fingertip, its cross white on dark.
        engine::Button& close = kit.button(root, "btnCloseAd", {engine::kCanvasWidth / 2 - 76, engine::kCanvasHeight / 2 - 76},
                                           {{104, 104}, Theme::adClose, "button_round"}, [weak](engine::GameObject&) {
                                               if (auto self = weak.lock()) self->close();
                                           });
        kit.label(close.gameObject(), "cross", {}, {104, 104}, {64, Theme::white, ui::Font::bold}).text = "\xC3\x97";  // the multiplication sign
        // For a moment the card takes no press: a tap meant for the screen behind never becomes a click on it.
        kit.shade(root, "adShield", Theme::clear).gameObject().addComponent<PressShield>();
        // The back key closes the card, as its cross does, and nothing behind it.
        root.addComponent<engine::BackKeyHolder>().onBack = [weak] {
            if (auto self = weak.lock()) self->close();
        };
        // close does nothing until this is set, so it has to follow the building of the card.
        card_ = engine::Ref<engine::GameObject>(&root);
        raise(*channel_, shared_from_this(), &engine::InterstitialAd::onOpened);
        raise(*channel_, shared_from_this(), &engine::InterstitialAd::onImpression);
    }
    void destroy() override {
        destroyed_ = true;
        // Removes the card without going through close, so destroying an ad raises no onClosed.
        removeCard();
    }
    std::string responseInfo() const override { return "house ad" + (said_.empty() ? "" : " " + said_); }

private:
    void close() {
        // The cross, the back key and a press on the card all end here; whichever comes first
        // empties card_, and a later one returns without a second onClosed.
        if (!card_) return;
        removeCard();
        raise(*channel_, shared_from_this(), &engine::InterstitialAd::onClosed);
    }
    void removeCard() {
        if (engine::GameObject* root = card_.get()) root->engine().destroy(*root);
        card_.reset();
    }

    std::shared_ptr<ServiceChannel> channel_;
    std::shared_ptr<int> turn_;
    std::string said_;  // the pitch's key, once shown
    engine::Ref<engine::GameObject> card_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace

HouseAds::HouseAds() : channel_(std::make_shared<ServiceChannel>()), turn_(std::make_shared<int>(0)) {}
// Ads share the channel and may outlive this object, so the queue pointer is cleared here rather
// than left for them to use.
HouseAds::~HouseAds() { channel_->queue = nullptr; }

// The queue is borrowed, not owned: call detach before it is destroyed if this object lives
// longer.
void HouseAds::attach(engine::MainThreadQueue& queue) { channel_->queue = &queue; }
void HouseAds::detach() { channel_->queue = nullptr; }

void HouseAds::initialize(std::function<void()> done) {
    if (done) channel_->post(std::move(done));
}

// The unit id and the size are ignored. The banner has nothing on screen until its load has run.
std::shared_ptr<engine::BannerView> HouseAds::createBanner(const std::string&, engine::AdSize, engine::AdPosition position) {
    return std::make_shared<HouseBanner>(channel_, turn_, position);
}

void HouseAds::loadInterstitial(const std::string&, const engine::AdRequest&,
                                std::function<void(std::shared_ptr<engine::InterstitialAd>, std::optional<engine::AdError>)> done) {
    if (!done) return;
    // Captures the shared channel and counter instead of this, so the call does not depend on
    // HouseAds still existing. No turn is used up here: an interstitial that is loaded but never
    // shown skips no pitch.
    channel_->post([channel = channel_, turn = turn_, done = std::move(done)] {
        done(std::make_shared<HouseInterstitial>(channel, turn), std::nullopt);
    });
}

}  // namespace house
