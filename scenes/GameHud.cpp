// The play screen's controls around the board: navigation and the level at the top, the timer, the hint
// button (in the relaxed game Undo instead of both) and retry under them, the first level's instructions below
// the board (Share there on the other levels), and the fade mask.
#include "board/FailCue.h"
#include "board/MainScript.h"
#include "engine/Bind.h"
#include "engine/Engine.h"
#include "game/GameData.h"
#include "panels/TipPanel.h"
#include "scenes/GameParts.h"
#include "scenes/ScreenKit.h"
#include "ui/Layers.h"
#include "ui/Tints.h"

namespace scenes {

namespace {

using engine::GameObject;
using ui::Font;
using ui::Theme;

// The first level's picture of how to draw: a finger dragging a lit link from one node to the next, in the
// board's own tints so that it reads as the move it shows. Its pictures cover the board's drawing area
// below, so a stroke never starts on the picture of one.
void drawingHint(const ui::Kit& kit, GameObject& parent) {
    GameObject& hint = kit.group(parent, "Sprite 2", {0, -412});
    const auto covering = [&](const char* name, const char* sprite, engine::Vec2 at, engine::Vec2 size, engine::Color colour) {
        kit.picture(hint, name, sprite, at, size, colour).raycastTarget = true;
    };
    covering("from", "node", {-110, 0}, {58, 58}, tints::visited);
    covering("stroke", "line", {-10, 0}, {200, 24}, tints::visited);
    covering("to", "node", {90, 0}, {58, 58}, tints::current);
    // The fingertip, at (52, 9) of the 128 px picture, rests on the node just reached.
    covering("hand", "hand", {90 + 12, -55}, {110, 110}, Theme::white);
}

}  // namespace

void buildGameHud(engine::Engine& e, MainScript& main) {
    const ui::Kit kit = screenKit(e);
    const auto navigate = engine::bindTo(main, &MainScript::buttonHandler);
    GameObject& hud = kit.canvas("UI", ui::Layers::hud);

    // Top row: the way out on either side of the level number. At the large text size the two are icons
    // alone, so the name of a day's puzzle and its date have the room of two lines between them.
    const bool large = kit.textScale() > 1;
    const float wayOutX = large ? 292 : 248;
    const engine::Vec2 wayOut{large ? 104.0f : 210.0f, 84};
    kit.iconButton(hud, "btnMain", {-wayOutX, 572}, {wayOut, Theme::hudQuiet, "icon_home", large ? "" : "btnMenu", 24}, navigate);
    kit.iconButton(hud, "btnMenu", {wayOutX, 572}, {wayOut, Theme::hudQuiet, "icon_levels", large ? "" : "btnLevels", 24}, navigate);
    kit.label(hud, "lb_level", {0, large ? 584.0f : 572.0f}, {large ? 440.0f : 280.0f, large ? 86.0f : 70.0f},
              {large ? 34.0f : 36.0f, Theme::text, Font::bold}).text = "Level";

    // Second row: time left, the hint button with its count, retry. The relaxed game has no time and spends no
    // hints: Undo stands there, beside retry.
    if (GameData::getInstance().relaxed) {
        kit.iconButton(hud, "btnUndo", {-190, 462}, {{310, 96}, Theme::hudQuiet, "icon_undo", "btnUndo", 24},
                       engine::bindTo(main, &MainScript::OnUndoClick));
    } else {
        // Large text spreads the caption and the number to the row's edges.
        kit.label(hud, "timeCaption", {-262, large ? 508.0f : 494.0f}, {200, 34}, {24, Theme::hudMuted}, "timeLabel");
        kit.label(hud, "timeTxt", {-262, large ? 446.0f : 450.0f}, {200, 60}, {50, Theme::text, Font::bold}).text = "120";

        // The hint panel is built with the other panels; the button finds it when pressed.
        engine::Button& tip = kit.iconButton(hud, "btnTip", {-62, 462}, {{104, 104}, Theme::hint, "icon_hint", "", 28},
                                             [&e](GameObject&) {
                                                 if (GameObject* panel = e.find("PanelTip"))
                                                     if (auto* p = panel->getComponent<TipPanel>()) p->showTipPanel();
                                             });
        // The count of hints left, on a badge at the button's corner.
        GameObject& badge = kit.picture(tip.gameObject(), "badge", "button_round", {40, 40}, {46, 46}, Theme::lead).gameObject();
        kit.label(badge, "count", {0, 1}, {46, 40}, {26, Theme::text, Font::bold}).text = "3";
    }

    // Behind retry: the ring that pulses while the stroke has failed.
    engine::Image& ring = kit.picture(hud, "retryPulse", "button", {190, 462}, {310, 96}, Theme::lead);
    ring.setEnabled(false);
    ring.gameObject().addComponent<RetryPulse>();
    kit.iconButton(hud, "btnRetryB", {190, 462}, {{310, 96}, Theme::lead, "icon_retry", "btnRetry", 24},
                   engine::bindTo(main, &MainScript::OnRetryClick));

    // Under the board, on the first level only. At the large text size the instructions take four lines,
    // the room of the picture too, which they say in words.
    if (large) {
        kit.label(hud, "lb_ins", {0, -346}, {680, 130}, {26, Theme::text}).text = "lb_ins";
    } else {
        kit.label(hud, "lb_ins", {0, -314}, {680, 84}, {26, Theme::text}).text = "lb_ins";
        drawingHint(kit, hud);
    }

    // Where no instructions stand: Share, the figure's code to the clipboard; wider for large text's caption.
    kit.iconButton(hud, "btnShare", {0, -420}, {{large ? 400.0f : 300.0f, 96}, Theme::slate, "icon_share", "btnShare", 28},
                   engine::bindTo(main, &MainScript::OnShareClick));

    // What a failed stroke did, under the board (below the instructions on the first level); two lines at
    // the large text size.
    engine::Text& failed = kit.label(hud, "lb_fail", {0, -300}, {680, 64}, {26, Theme::failText, Font::bold}, "failLine");
    failed.setEnabled(false);
    auto& line = failed.gameObject().addComponent<FailLine>();
    line.underBoardY = -300;
    line.belowInstructionsY = large ? -472 : -500;  // clear of the taller banner

    // In front of everything: the fades' black mask.
    engine::Image& mask = kit.mask(hud, "mask");
    mask.gameObject().setActive(false);
    main.mask = engine::Ref<engine::Image>(&mask);
}

}  // namespace scenes
