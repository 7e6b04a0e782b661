// The rate-the-game dialog: a panel over a dimmed screen with a title, a few words and three buttons. It is
// made with the splash and survives every scene; it shows itself on the launches it is due.
#include "engine/UI.h"
#include "scenes/SceneTable.h"
#include "services/Const.h"
#include "services/RateMe.h"
#include "services/Widgets.h"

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

// A wide button; the dialog's handler runs on a click.
engine::Text& button(Engine& e, GameObject& parent, const char* name, engine::Color colour, float y, engine::Ref<RateMe> prompt,
                     void (RateMe::*handler)()) {
    engine::Image& face = widgets::image(e, parent, name, "graphic/sprites/button", {440, 92}, colour, {0, y, 0});
    face.border = 40;
    face.gameObject().addComponent<engine::Button>().onClick = [prompt, handler](GameObject&) {
        if (RateMe* p = prompt.get()) (p->*handler)();
    };
    return widgets::text(e, face.gameObject(), "label", "", {0, 4, 0}, {420, 80}, 34, {1, 1, 1, 1});
}

}  // namespace

void buildRatePrompt(Engine& e) {
    GameObject& root = widgets::canvas(e, "RateMe", kSortOrder);
    root.getComponent<engine::Canvas>()->setEnabled(false);  // hidden until the prompt decides
    widgets::image(e, root, "dim", "", {engine::kCanvasWidth, engine::kCanvasHeight}, kDim);
    widgets::image(e, root, "ratePanel", "graphic/sprites/panel", {620, 820}, {}, {0, -15, 0}).border = 64;
    widgets::image(e, root, "rateStar", "graphic/sprites/icon_rate", {96, 96}, kRate, {0, 290, 0});

    auto& prompt = root.addComponent<RateMe>();
    const engine::Ref<RateMe> self(&prompt);
    prompt.titleText = engine::Ref<engine::Text>(&widgets::text(e, root, "rateTitle", "", {0, 200, 0}, {560, 70}, 44, kTitle));
    prompt.descriptionText = engine::Ref<engine::Text>(&widgets::text(e, root, "rateContext", "", {0, 70, 0}, {540, 170}, 30, kBody));
    prompt.rateButtonText = engine::Ref<engine::Text>(&button(e, root, "btnRate", kRate, -90, self, &RateMe::btnRatingRateIt));
    prompt.laterButtonText = engine::Ref<engine::Text>(&button(e, root, "btnLater", kLater, -200, self, &RateMe::btnRatingRemindMeLater));
    prompt.noButtonText = engine::Ref<engine::Text>(&button(e, root, "btnNoRate", kNo, -310, self, &RateMe::btnRatingNoThanks));
    prompt.rateURL = Const::rateURL();
    prompt.appId = std::to_string(Const::appid());
}

}  // namespace scenes
