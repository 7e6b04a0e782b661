/*
 * Builds the best-scores panel as a canvas of its own, made afresh by open and destroyed whole by
 * close, so no state outlives one showing. The rows come in the order of the list passed in, with
 * the first in gold. The close button and the back key share one handler.
 */
#include "services/LeaderboardOverlay.h"

#include "board/Tints.h"
#include "engine/BackKey.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "services/Localization.h"
#include "services/Widgets.h"

namespace {

using engine::GameObject;

constexpr int kSortOrder = 80;  // over the screens and the banner
constexpr engine::Color kDim{0, 0, 0, 0.72f};
constexpr engine::Color kText{0.90f, 0.93f, 0.98f, 1};
constexpr engine::Color kQuiet{0.62f, 0.68f, 0.78f, 1};
constexpr engine::Color kGold{1.0f, 0.82f, 0.30f, 1};
constexpr engine::Color kButton = tints::visited;
constexpr float kRowTop = 170, kRowStep = 56;

}  // namespace

// Only the length and the two dashes are checked, and text that fails comes back unchanged. With
// the format "{d}/{m}/{y}", "2024-03-09T10:00" gives "09/03/2024".
std::string localizedDate(const std::string& at) {
    if (at.size() < 10 || at[4] != '-' || at[7] != '-') return at;
    std::string out = Localization::Get("dateFormat");
    // Get answers a missing key with the key itself, "dateFormat", which has no brace and so lands
    // here too.
    if (out.find('{') == std::string::npos) out = "{y}-{m}-{d}";  // no format in the language file
    // Each placeholder is three characters long, hence the 3 in replace. The search resumes after
    // the inserted value, so that value is not scanned again.
    for (auto [field, value] : {std::pair{"{y}", at.substr(0, 4)}, std::pair{"{m}", at.substr(5, 2)}, std::pair{"{d}", at.substr(8, 2)}})
        for (size_t p = out.find(field); p != std::string::npos; p = out.find(field, p + value.size())) out.replace(p, 3, value);
    return out;
}

void LeaderboardOverlay::open(engine::Engine& e, const std::vector<engine::ScoreEntry>& best) {
    // Removed at once, so opening twice never leaves two panels under the same name.
    if (GameObject* old = e.find("LeaderboardOverlay")) e.destroyImmediate(*old);
    GameObject& root = widgets::canvas(e, "LeaderboardOverlay", kSortOrder);
    widgets::image(e, root, "dim", "", {engine::kCanvasWidth, engine::kCanvasHeight}, kDim);  // takes every press below
    widgets::image(e, root, "boardPanel", "graphic/sprites/panel", {620, 900}).border = 64;
    widgets::image(e, root, "trophy", "graphic/sprites/icon_trophy", {96, 96}, kGold, {0, 355, 0});
    widgets::text(e, root, "boardTitle", Localization::Get("leaderboardTitle"), {0, 265, 0}, {560, 64}, 40, kText);

    if (best.empty()) widgets::text(e, root, "noScores", Localization::Get("noScores"), {0, 0, 0}, {540, 60}, 34, kQuiet);
    for (size_t i = 0; i < best.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& row = e.create("row_" + n, &root);
        // Rows step down from 170 by 56: the first is at 170, the third at 58.
        row.setLocalPosition({0, kRowTop - kRowStep * static_cast<float>(i), 0});
        const engine::Color colour = i == 0 ? kGold : kText;
        widgets::text(e, row, "rank", n + ".", {-230, 0, 0}, {60, 50}, 32, kQuiet, engine::TextAlign::MiddleRight);
        widgets::text(e, row, "score", std::to_string(best[i].value), {-40, 0, 0}, {220, 50}, 34, colour, engine::TextAlign::MiddleRight);
        widgets::text(e, row, "date", localizedDate(best[i].at), {160, 0, 0}, {220, 50}, 28, kQuiet, engine::TextAlign::MiddleRight);
    }

    engine::Image& button = widgets::image(e, root, "btnCloseBoard", "graphic/sprites/button", {280, 88}, kButton, {0, -375, 0});
    button.border = 40;
    widgets::text(e, button.gameObject(), "label", Localization::Get("btnClose"), {0, 4, 0}, {260, 70}, 34, {1, 1, 1, 1});
    auto& overlay = root.addComponent<LeaderboardOverlay>();
    // The handlers hold a reference they must test, not a bare pointer, so a press after the panel
    // is gone does nothing.
    engine::Ref<LeaderboardOverlay> self(&overlay);
    auto close = [self] {
        if (LeaderboardOverlay* o = self.get()) o->close();
    };
    button.gameObject().addComponent<engine::Button>().onClick = [close](GameObject&) { close(); };
    root.addComponent<engine::BackKeyHolder>().onBack = close;
}

void LeaderboardOverlay::close() { engine().destroy(gameObject()); }
