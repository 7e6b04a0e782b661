// The panels that slide over the play screen: the win panel, the game-over panel and the hint panel.
// Each rests out of sight at local vertical 670 and slides to 0. Their layer counts two canvas pixels to
// a unit and each panel scales itself back by half, so a panel's contents are laid out in ordinary canvas
// pixels while 670 is more than a whole screen up: a panel and its dimmed backdrop leave the view entirely.
#include "engine/Bind.h"
#include "engine/Engine.h"
#include "game/GameData.h"
#include "panels/LosePanel.h"
#include "panels/PanelSlide.h"
#include "panels/TipPanel.h"
#include "panels/WinPanel.h"
#include "scenes/GameParts.h"
#include "scenes/ScreenKit.h"
#include "services/BannerViewController.h"
#include "services/InterstitialAdController.h"
#include "ui/Layers.h"

namespace scenes {

namespace {

using engine::GameObject;
using ui::Font;
using ui::Theme;

// The panel object at rest, with the backdrop that dims (and blocks) the screen behind it and its card.
GameObject& panelFrame(const ui::Kit& kit, GameObject& layer, const std::string& name, engine::Vec2 cardSize, float cardY) {
    GameObject& panel = kit.group(layer, name, {0, panelslide::kHiddenY});
    panel.setLocalScale({0.5f, 0.5f, 1});
    kit.shade(panel, "dim", Theme::panelShade);
    kit.panel(panel, "card", {0, cardY}, cardSize);
    return panel;
}

void winPanel(const ui::Kit& kit, GameObject& layer, BannerViewController& banner, InterstitialAdController& interstitial) {
    GameObject& o = panelFrame(kit, layer, "PanelWin", {600, 640}, 20);
    WinPanel& win = o.addComponent<WinPanel>();
    win._bannerViewController = engine::Ref<BannerViewController>(&banner);
    win._interstitialAdController = engine::Ref<InterstitialAdController>(&interstitial);
    // The headline grows less than the rest at the large text size, so it keeps to one line.
    const bool large = kit.textScale() > 1;
    kit.label(o, "txtComplete", {0, 270}, {large ? 580.0f : 540.0f, 70}, {large ? 40.0f : 44.0f, Theme::gold, Font::bold}).text = "levelComplete";
    // One picture per rating, all off until the win turns one on.
    for (int n = 0; n <= 3; ++n)
        kit.picture(o, "star" + std::to_string(n), "stars_" + std::to_string(n), {0, 160}, {420, 160}).setEnabled(false);
    // A win without a star says so over its empty stars; the result under them (WinPanel::showResult).
    kit.label(o, "txtSolved", {0, 160}, {420, 70}, {40, Theme::gold, Font::bold}).gameObject().setActive(false);
    // Each of the three takes two lines at the large text size, and "New best!" moves down under them.
    kit.label(o, "txtWinTime", {-190, 44}, {180, 68}, {26, Theme::text});
    kit.label(o, "txtWinScore", {0, 44}, {180, 68}, {26, Theme::text});
    kit.label(o, "txtWinBest", {190, 44}, {180, 68}, {26, Theme::text});
    kit.label(o, "txtNewBest", {0, large ? -27.0f : -6.0f}, {540, 44}, {30, Theme::gold, Font::bold}).gameObject().setActive(false);
    kit.iconButton(o, "btnWinRetry", {0, -220}, {{380, 92}, Theme::hudQuiet, "icon_retry", "btnRetry", 26},
                   engine::bindTo(win, &WinPanel::OnRetryEventHandler));
    kit.iconButton(o, "btnContinue", {0, -100}, {{380, 100}, Theme::lead, "icon_next", "btnNext", 28},
                   engine::bindTo(win, &WinPanel::OnContinueEventHandler));
}

void losePanel(const ui::Kit& kit, GameObject& layer) {
    GameObject& o = panelFrame(kit, layer, "PanelGameOver", {600, 520}, 40);
    LosePanel& lose = o.addComponent<LosePanel>();
    // The headline grows less than the rest at the large text size, so it keeps to one line.
    const bool large = kit.textScale() > 1;
    kit.label(o, "txtGameOver", {0, 220}, {540, 70}, {large ? 42.0f : 46.0f, Theme::text, Font::bold}).text = "txtGameOver";
    kit.label(o, "lbText", {0, 120}, {540, 60}, {30, Theme::hudMuted}).text = "txtTime0";
    kit.iconButton(o, "btnLoseRetry", {0, -90}, {{380, 100}, Theme::lead, "icon_retry", "btnRetry", 26},
               engine::bindTo(lose, &LosePanel::OnRetryEventHandler));
}

void tipPanel(const ui::Kit& kit, GameObject& layer) {
    // Wider than the other cards: the question and its two lines of explanation are long in some languages.
    GameObject& o = panelFrame(kit, layer, "PanelTip", {640, 640}, 40);
    TipPanel& tip = o.addComponent<TipPanel>();
    kit.picture(o, "bulb", "icon_hint", {0, 290}, {72, 72}, Theme::hint);
    kit.label(o, "tipTitle", {0, 212}, {600, 64}, {34, Theme::text, Font::bold}).text = "askTip";
    kit.label(o, "tipExplain", {0, 118}, {624, 110}, {24, Theme::hudMuted}, "tipExplain");
    kit.label(o, "lb_notip", {0, 10}, {540, 90}, {28, Theme::gold}, "noTipText").setEnabled(false);
    kit.iconButton(o, "btnYes", {-140, -150}, {{240, 96}, Theme::lead, "", "btnYes", 30}, engine::bindTo(tip, &TipPanel::yesHandler));
    kit.iconButton(o, "btnNo", {140, -150}, {{240, 96}, Theme::hudQuiet, "", "btnNo", 30}, engine::bindTo(tip, &TipPanel::noHandler));
}

}  // namespace

void buildGamePanels(engine::Engine& e, BannerViewController& banner, InterstitialAdController& interstitial) {
    const ui::Kit kit = screenKit(e);
    GameObject& layer = kit.canvas("Panels", ui::Layers::panels);
    layer.setLocalScale({2, 2, 1});
    // Later panels lie over earlier ones. The time can run out while the hint panel is open, and then the
    // game-over panel must come over it and take the presses.
    winPanel(kit, layer, banner, interstitial);
    // The relaxed game spends no hints (and waits for no refill of them).
    if (!GameData::getInstance().relaxed) tipPanel(kit, layer);
    losePanel(kit, layer);
}

}  // namespace scenes
