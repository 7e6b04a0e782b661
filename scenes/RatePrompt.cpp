// The rate-the-game dialog: a panel over a dimmed screen with a title, a few words and three buttons. It is
// made with the splash and survives every scene; it shows itself on the launches it is due.
#include "engine/Bind.h"
#include "engine/UI.h"
#include "scenes/SceneTable.h"
#include "scenes/ScreenKit.h"
#include "services/Const.h"
#include "services/RateMe.h"
#include "ui/Dialog.h"

namespace scenes {

using ui::Theme;

void buildRatePrompt(engine::Engine& e) {
    const ui::Kit kit = screenKit(e);
    ui::DialogLook look;
    look.name = "RateMe";
    look.shade = Theme::rateShade;
    look.card = "ratePanel";
    look.cardSize = {Theme::dialogWidth, 820};
    look.cardY = -15;
    look.iconName = "rateStar";
    look.icon = "icon_rate";
    look.iconColour = Theme::rateStar;
    look.iconY = 290;
    look.titleName = "rateTitle";
    look.titleY = 200;
    look.titleSize = {560, 70};
    look.title = {44, Theme::rateTitle};
    const ui::Dialog frame = ui::dialog(kit, look);
    frame.root.getComponent<engine::Canvas>()->setEnabled(false);  // hidden until the prompt decides

    // The dialog's words and captions are the prompt's to write, in the language of the day it shows.
    auto& prompt = frame.root.addComponent<RateMe>();
    prompt.titleText = engine::Ref<engine::Text>(&frame.title);
    prompt.descriptionText = engine::Ref<engine::Text>(&kit.label(frame.root, "rateContext", {0, 70}, {540, 170}, {30, Theme::rateBody}));
    const auto button = [&](const char* name, engine::Color colour, float y, void (RateMe::*handler)()) {
        engine::Button& b = frame.button(name, {0, y}, {{440, 92}, colour}, {420, 80}, "", engine::bindTo(prompt, handler));
        return engine::Ref<engine::Text>(b.gameObject().getComponentInChildren<engine::Text>());
    };
    prompt.rateButtonText = button("btnRate", Theme::rateStar, -90, &RateMe::btnRatingRateIt);
    if (engine::Text* caption = prompt.rateButtonText.get()) caption->color = Theme::onGold;
    prompt.laterButtonText = button("btnLater", Theme::lead, -200, &RateMe::btnRatingRemindMeLater);
    prompt.noButtonText = button("btnNoRate", Theme::rateNo, -310, &RateMe::btnRatingNoThanks);
    prompt.rateURL = Const::rateURL();
    prompt.appId = std::to_string(Const::appid());
}

}  // namespace scenes
