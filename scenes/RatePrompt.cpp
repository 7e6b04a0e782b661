// The rate-the-game dialog: a panel over a dimmed screen with a title, a few words and three buttons. It is
// made with the splash and survives every scene; it shows itself on the launches it is due, laid out anew
// each time in the player's look of the moment.
#include "engine/Bind.h"
#include "engine/UI.h"
#include "scenes/SceneTable.h"
#include "scenes/ScreenKit.h"
#include "services/Const.h"
#include "services/RateMe.h"
#include "ui/Dialog.h"
#include "ui/Layers.h"

namespace scenes {

using ui::Theme;

namespace {

// The dialog's parts on the prompt's canvas, with the kit of the moment it shows.
void layOut(RateMe& prompt) {
    const ui::Kit kit = screenKit(prompt.engine());
    // At the large size the title takes two lines: the star goes up and the rest down into the card's spare.
    const bool large = kit.textScale() > 1;
    const float down = large ? 40 : 0;
    ui::DialogLook look;
    look.shade = Theme::rateShade;
    look.card = "ratePanel";
    look.cardSize = {Theme::dialogWidth, 820};
    look.cardY = -15;
    look.iconName = "rateStar";
    look.icon = "icon_rate";
    look.iconColour = Theme::rateStar;
    look.iconY = large ? 330 : 290;
    look.titleName = "rateTitle";
    look.titleY = large ? 205 : 200;
    look.titleSize = {560, large ? 104.0f : 70.0f};
    look.title = {44, Theme::rateTitle};
    const ui::Dialog frame = ui::dialog(kit, prompt.gameObject(), look);

    // The dialog's words and captions are the prompt's to write, in the language of the day it shows.
    prompt.titleText = engine::Ref<engine::Text>(&frame.title);
    prompt.descriptionText = engine::Ref<engine::Text>(&kit.label(frame.root, "rateContext", {0, 70 - down}, {540, 170}, {30, Theme::rateBody}));
    const auto button = [&](const char* name, engine::Color colour, float y, void (RateMe::*handler)()) {
        engine::Button& b = frame.button(name, {0, y}, {{440, 92}, colour}, {420, 80}, "", engine::bindTo(prompt, handler));
        return engine::Ref<engine::Text>(b.gameObject().getComponentInChildren<engine::Text>());
    };
    prompt.rateButtonText = button("btnRate", Theme::rateStar, -90 - down, &RateMe::btnRatingRateIt);
    if (engine::Text* caption = prompt.rateButtonText.get()) caption->color = Theme::onGold;
    prompt.laterButtonText = button("btnLater", Theme::lead, -200 - down, &RateMe::btnRatingRemindMeLater);
    prompt.noButtonText = button("btnNoRate", Theme::rateNo, -310 - down, &RateMe::btnRatingNoThanks);
}

}  // namespace

void buildRatePrompt(engine::Engine& e) {
    // A canvas of its own, hidden until the prompt decides; it has no switch for high contrast's outlines
    // to reorder, so the plain kit makes it whatever the look.
    engine::GameObject& root = ui::Kit(e).canvas("RateMe", ui::Layers::dialogs);
    root.getComponent<engine::Canvas>()->setEnabled(false);
    auto& prompt = root.addComponent<RateMe>();
    prompt.layOut = layOut;
    prompt.rateURL = Const::rateURL();
    prompt.appId = std::to_string(Const::appid());
}

}  // namespace scenes
