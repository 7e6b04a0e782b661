// The rate-the-game dialog: a panel over a dimmed screen with a title, a few words and three buttons. It is
// made with the splash and survives every scene; it shows itself on the launches it is due.
#include "engine/UI.h"
#include "scenes/SceneTable.h"
#include "services/Const.h"
#include "services/RateMe.h"

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;

constexpr int kSortOrder = 70;  // over every screen and the banner
constexpr engine::Color kDim{0, 0, 0, 0.7f};
constexpr engine::Color kTitle{0.95f, 0.96f, 1.0f, 1};
constexpr engine::Color kBody{0.74f, 0.80f, 0.90f, 1};
constexpr engine::Color kRate{1.0f, 0.78f, 0.25f, 1};
constexpr engine::Color kLater{0.20f, 0.60f, 0.80f, 1};
constexpr engine::Color kNo{0.36f, 0.41f, 0.52f, 1};

engine::Image& image(Engine& e, GameObject& parent, const char* name, const char* sprite, engine::Vec2 size, engine::Color colour, float y) {
    GameObject& o = e.create(name, &parent);
    o.setLocalPosition({0, y, 0});
    auto& img = o.addComponent<engine::Image>();
    if (sprite) img.sprite = e.resources().sprite(std::string("graphic/sprites/") + sprite);
    img.size = size;
    img.color = colour;
    return img;
}

engine::Text& label(Engine& e, GameObject& parent, const char* name, engine::Vec2 size, float fontSize, engine::Color colour, float y) {
    GameObject& o = e.create(name, &parent);
    o.setLocalPosition({0, y, 0});
    auto& t = o.addComponent<engine::Text>();
    t.size = size;
    t.fontSize = fontSize;
    t.color = colour;
    return t;
}

// A wide button; the dialog's handler runs on a click.
engine::Text& button(Engine& e, GameObject& parent, const char* name, engine::Color colour, float y, engine::Ref<RateMe> prompt,
                     void (RateMe::*handler)()) {
    engine::Image& face = image(e, parent, name, "button", {440, 92}, colour, y);
    face.border = 40;
    face.gameObject().addComponent<engine::Button>().onClick = [prompt, handler](GameObject&) {
        if (RateMe* p = prompt.get()) (p->*handler)();
    };
    return label(e, face.gameObject(), "label", {420, 80}, 34, {1, 1, 1, 1}, 4);
}

}  // namespace

void buildRatePrompt(Engine& e) {
    GameObject& root = e.create("RateMe");
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.sortOrder = kSortOrder;
    canvas.setEnabled(false);  // hidden until the prompt decides
    image(e, root, "dim", nullptr, {engine::kCanvasWidth, engine::kCanvasHeight}, kDim, 0);
    image(e, root, "ratePanel", "panel", {620, 820}, {1, 1, 1, 1}, -15).border = 64;
    image(e, root, "rateStar", "icon_rate", {96, 96}, kRate, 290);

    auto& prompt = root.addComponent<RateMe>();
    const engine::Ref<RateMe> self(&prompt);
    prompt.titleText = engine::Ref<engine::Text>(&label(e, root, "rateTitle", {560, 70}, 44, kTitle, 200));
    prompt.descriptionText = engine::Ref<engine::Text>(&label(e, root, "rateContext", {540, 170}, 30, kBody, 70));
    prompt.rateButtonText = engine::Ref<engine::Text>(&button(e, root, "btnRate", kRate, -90, self, &RateMe::btnRatingRateIt));
    prompt.laterButtonText = engine::Ref<engine::Text>(&button(e, root, "btnLater", kLater, -200, self, &RateMe::btnRatingRemindMeLater));
    prompt.noButtonText = engine::Ref<engine::Text>(&button(e, root, "btnNoRate", kNo, -310, self, &RateMe::btnRatingNoThanks));
    prompt.rateURL = Const::rateURL();
    prompt.appId = std::to_string(Const::appid());
}

}  // namespace scenes
