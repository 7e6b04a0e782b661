// The play screen's controls around the board: navigation and the level at the top, the timer, the hint
// button and retry under them, the first level's instructions below the board, and the fade mask.
#include "board/FailCue.h"
#include "board/MainScript.h"
#include "board/Tints.h"
#include "engine/Engine.h"
#include "panels/TipPanel.h"
#include "scenes/GameControls.h"
#include "scenes/GameParts.h"
#include "scenes/Look.h"
#include "services/TextLocalizer.h"

namespace scenes {

namespace {

using engine::GameObject;
namespace ui = controls;

// The first level's picture of how to draw: a finger dragging a lit link from one node to the next, in the
// board's own tints so that it reads as the move it shows.
void drawingHint(engine::Engine& e, GameObject& parent) {
    GameObject& hint = e.create("Sprite 2", &parent);
    hint.setLocalPosition({0, -412, 0});
    ui::picture(e, hint, "from", "node", {-110, 0}, {58, 58}, tints::visited);
    ui::picture(e, hint, "stroke", "line", {-10, 0}, {200, 24}, tints::visited);
    ui::picture(e, hint, "to", "node", {90, 0}, {58, 58}, tints::current);
    // The fingertip, at (52, 9) of the 128 px picture, rests on the node just reached.
    ui::picture(e, hint, "hand", "hand", {90 + 12, -55}, {110, 110}, {1, 1, 1, 1});
}

}  // namespace

void buildGameHud(engine::Engine& e, MainScript& main) {
    engine::Ref<MainScript> screen(&main);
    const auto navigate = [screen](GameObject& control) {
        if (screen) screen->buttonHandler(control);
    };
    GameObject& hud = ui::canvas(e, "UI", 0);

    // Top row: the way out on either side of the level number.
    ui::button(e, hud, "btnMain", {-248, 572}, {{210, 84}, look::kButtonQuiet, "icon_home", "btnMenu", 24}, navigate);
    ui::button(e, hud, "btnMenu", {248, 572}, {{210, 84}, look::kButtonQuiet, "icon_levels", "btnLevels", 24}, navigate);
    ui::label(e, hud, "lb_level", {0, 572}, {280, 70}, 36, look::kText, true).text = "Level";

    // Second row: time left, the hint button with its count, retry.
    engine::Text& caption = ui::label(e, hud, "timeCaption", {-262, 494}, {200, 34}, 24, look::kMuted);
    caption.text = "Time";
    caption.gameObject().addComponent<TextLocalizer>("timeLabel");
    ui::label(e, hud, "timeTxt", {-262, 450}, {200, 60}, 50, look::kText, true).text = "120";

    // The hint panel is built with the other panels; the button finds it when pressed.
    engine::Button& tip = ui::button(e, hud, "btnTip", {-62, 462}, {{104, 104}, look::kButtonHint, "icon_hint", "", 28},
                                     [&e](GameObject&) {
                                         if (GameObject* panel = e.find("PanelTip"))
                                             if (auto* p = panel->getComponent<TipPanel>()) p->showTipPanel();
                                     });
    // The count of hints left, on a badge at the button's corner.
    engine::Image& badge = ui::picture(e, tip.gameObject(), "badge", "button_round", {40, 40}, {46, 46}, look::kButtonLead);
    badge.raycastTarget = false;
    ui::label(e, badge.gameObject(), "count", {0, 1}, {46, 40}, 26, look::kText, true).text = "3";

    // Behind retry: the ring that pulses while the stroke has failed.
    engine::Image& ring = ui::picture(e, hud, "retryPulse", "button", {190, 462}, {310, 96}, look::kButtonLead);
    ring.border = 40;
    ring.raycastTarget = false;
    ring.setEnabled(false);
    ring.gameObject().addComponent<RetryPulse>();
    ui::button(e, hud, "btnRetryB", {190, 462}, {{310, 96}, look::kButtonLead, "icon_retry", "btnRetry", 24},
               [screen](GameObject&) {
                   if (screen) screen->OnRetryClick();
               });

    // Under the board, on the first level only.
    engine::Text& instructions = ui::label(e, hud, "lb_ins", {0, -314}, {680, 84}, 26, look::kText);
    instructions.text = "lb_ins";
    drawingHint(e, hud);

    // What a failed stroke did, under the board (below the instructions on the first level).
    engine::Text& failed = ui::label(e, hud, "lb_fail", {0, -300}, {680, 56}, 26, look::kFail, true);
    failed.text = "failLine";
    failed.gameObject().addComponent<TextLocalizer>("failLine");
    failed.setEnabled(false);
    auto& line = failed.gameObject().addComponent<FailLine>();
    line.underBoardY = -300;
    line.belowInstructionsY = -500;

    // In front of everything: the fades' black mask.
    GameObject& front = ui::canvas(e, "MaskCanvas", 100);
    engine::Image& mask = ui::picture(e, front, "mask", "white", {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight}, {0, 0, 0, 1});
    mask.raycastTarget = false;  // presses during a fade still reach the buttons, which then only click
    mask.gameObject().setActive(false);
    main.mask = engine::Ref<engine::Image>(&mask);
}

}  // namespace scenes
