// The panels that slide over the play screen: the win panel, the game-over panel and the hint panel.
// Each rests out of sight at local vertical 670 and slides to 0. Their layer counts two canvas pixels to
// a unit and each panel scales itself back by half, so a panel's contents are laid out in ordinary canvas
// pixels while 670 is more than a whole screen up: a panel and its dimmed backdrop leave the view entirely.
#include "engine/Engine.h"
#include "panels/LosePanel.h"
#include "panels/PanelSlide.h"
#include "panels/TipPanel.h"
#include "panels/WinPanel.h"
#include "scenes/GameControls.h"
#include "scenes/GameParts.h"
#include "scenes/Look.h"
#include "services/BannerViewController.h"
#include "services/InterstitialAdController.h"
#include "services/TextLocalizer.h"

namespace scenes {

namespace {

using engine::GameObject;
namespace ui = controls;

// The panel object at rest, with the backdrop that dims (and blocks) the screen behind it and its card.
GameObject& panelFrame(engine::Engine& e, GameObject& layer, const std::string& name, engine::Vec2 cardSize, float cardY) {
    GameObject& panel = e.create(name, &layer);
    panel.setLocalPosition({0, panelslide::kHiddenY, 0});
    panel.setLocalScale({0.5f, 0.5f, 1});
    ui::picture(e, panel, "dim", "white", {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight}, look::kDim);
    ui::picture(e, panel, "card", "panel", {0, cardY}, cardSize, {1, 1, 1, 1}).border = 64;
    return panel;
}

engine::Text& localized(engine::Engine& e, GameObject& parent, const std::string& name, const std::string& key,
                        engine::Vec2 at, engine::Vec2 size, float fontSize, engine::Color colour, bool bold = false) {
    engine::Text& t = ui::label(e, parent, name, at, size, fontSize, colour, bold);
    t.text = key;
    t.gameObject().addComponent<TextLocalizer>(key);
    return t;
}

void winPanel(engine::Engine& e, GameObject& layer, BannerViewController& banner, InterstitialAdController& interstitial) {
    GameObject& o = panelFrame(e, layer, "PanelWin", {600, 640}, 20);
    WinPanel& win = o.addComponent<WinPanel>();
    win._bannerViewController = engine::Ref<BannerViewController>(&banner);
    win._interstitialAdController = engine::Ref<InterstitialAdController>(&interstitial);
    engine::Ref<WinPanel> panel(&win);
    ui::label(e, o, "txtComplete", {0, 270}, {540, 70}, 44, look::kGold, true).text = "levelComplete";
    // One picture per rating, all off until the win turns one on.
    for (int n = 0; n <= 3; ++n)
        ui::picture(e, o, "star" + std::to_string(n), "stars_" + std::to_string(n), {0, 160}, {420, 160}, {1, 1, 1, 1})
            .setEnabled(false);
    // A win without a star says so over its empty stars; the result beside them (WinPanel::showResult).
    ui::label(e, o, "txtSolved", {0, 160}, {420, 70}, 40, look::kGold, true).gameObject().setActive(false);
    ui::label(e, o, "txtWinTime", {-190, 44}, {180, 44}, 26, look::kText);
    ui::label(e, o, "txtWinScore", {0, 44}, {180, 44}, 26, look::kText);
    ui::label(e, o, "txtWinBest", {190, 44}, {180, 44}, 26, look::kText);
    ui::label(e, o, "txtNewBest", {0, -6}, {540, 44}, 30, look::kGold, true).gameObject().setActive(false);
    ui::button(e, o, "btnWinRetry", {0, -220}, {{380, 92}, look::kButtonQuiet, "icon_retry", "btnRetry", 26},
               [panel](GameObject&) {
                   if (panel) panel->OnRetryEventHandler();
               });
    ui::button(e, o, "btnContinue", {0, -100}, {{380, 100}, look::kButtonLead, "icon_next", "btnNext", 28},
               [panel](GameObject&) {
                   if (panel) panel->OnContinueEventHandler();
               });
}

void losePanel(engine::Engine& e, GameObject& layer) {
    GameObject& o = panelFrame(e, layer, "PanelGameOver", {600, 520}, 40);
    engine::Ref<LosePanel> panel(&o.addComponent<LosePanel>());
    ui::label(e, o, "txtGameOver", {0, 220}, {540, 70}, 46, look::kText, true).text = "txtGameOver";
    ui::label(e, o, "lbText", {0, 120}, {540, 60}, 30, look::kMuted).text = "txtTime0";
    ui::button(e, o, "btnLoseRetry", {0, -90}, {{380, 100}, look::kButtonLead, "icon_retry", "btnRetry", 26},
               [panel](GameObject&) {
                   if (panel) panel->OnRetryEventHandler();
               });
}

void tipPanel(engine::Engine& e, GameObject& layer) {
    // Wider than the other cards: the question and its two lines of explanation are long in some languages.
    GameObject& o = panelFrame(e, layer, "PanelTip", {640, 640}, 40);
    engine::Ref<TipPanel> panel(&o.addComponent<TipPanel>());
    ui::picture(e, o, "bulb", "icon_hint", {0, 290}, {72, 72}, look::kButtonHint).raycastTarget = false;
    ui::label(e, o, "tipTitle", {0, 212}, {600, 64}, 34, look::kText, true).text = "askTip";
    localized(e, o, "tipExplain", "tipExplain", {0, 118}, {600, 110}, 22, look::kMuted);
    engine::Text& notip = localized(e, o, "lb_notip", "noTipText", {0, 10}, {540, 90}, 28, look::kGold);
    notip.setEnabled(false);
    ui::button(e, o, "btnYes", {-140, -150}, {{240, 96}, look::kButtonLead, "", "btnYes", 30}, [panel](GameObject&) {
        if (panel) panel->yesHandler();
    });
    ui::button(e, o, "btnNo", {140, -150}, {{240, 96}, look::kButtonQuiet, "", "btnNo", 30}, [panel](GameObject&) {
        if (panel) panel->noHandler();
    });
}

}  // namespace

void buildGamePanels(engine::Engine& e, BannerViewController& banner, InterstitialAdController& interstitial) {
    GameObject& layer = ui::canvas(e, "Panels", 10);
    layer.setLocalScale({2, 2, 1});
    // Later panels lie over earlier ones. The time can run out while the hint panel is open, and then the
    // game-over panel must come over it and take the presses.
    winPanel(e, layer, banner, interstitial);
    tipPanel(e, layer);
    losePanel(e, layer);
}

}  // namespace scenes
