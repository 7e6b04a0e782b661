/*
 * Builds the leaderboard page as a dialog over the current screen, with one row for each score
 * handed in, or a single line of text when there are none. open() takes the entries in the order
 * given, so sorting and limiting them is the caller's part. The component added to the dialog's
 * root is what the close button and the back key call, and closing destroys that root and the page
 * with it.
 */
#include "house/LeaderboardOverlay.h"

#include "engine/Bind.h"
#include "engine/GameObject.h"
#include "game/Settings.h"
#include "services/Localization.h"
#include "ui/Dialog.h"

namespace {

using engine::GameObject;
using ui::Theme;

// Ten rows between the title (its foot at 233) and the close button (its top at -331), clear of both.
constexpr float kRowTop = 190, kRowStep = 52;

}  // namespace

// Cuts by position: year from characters 0 to 3, month from 5 and 6, day from 8 and 9, and drops
// the rest. Only the length and the two dashes are checked, not the digits.
std::string localizedDate(const std::string& at) {
    if (at.size() < 10 || at[4] != '-' || at[7] != '-') return at;
    std::string out = Localization::Get("dateFormat");
    if (out.find('{') == std::string::npos) out = "{y}-{m}-{d}";  // no format in the language file
    // Each marker is three characters long, hence the 3. The search goes on after the inserted
    // value, so a marker used twice is filled twice.
    for (auto [field, value] : {std::pair{"{y}", at.substr(0, 4)}, std::pair{"{m}", at.substr(5, 2)}, std::pair{"{d}", at.substr(8, 2)}})
        for (size_t p = out.find(field); p != std::string::npos; p = out.find(field, p + value.size())) out.replace(p, 3, value);
    return out;
}

void LeaderboardOverlay::open(engine::Engine& e, const std::vector<engine::ScoreEntry>& best) {
    if (GameObject* old = e.find("LeaderboardOverlay")) e.destroyImmediate(*old);
    // The page is made and closed while one language holds, so its texts are written once.
    const ui::Kit kit(e, [](engine::Text& label, const std::string& key) { label.text = Localization::Get(key); },
                      Settings::read(e.prefs()).look());
    ui::DialogLook look;
    look.name = "LeaderboardOverlay";
    look.card = "boardPanel";
    look.cardSize = {Theme::dialogWidth, 900};
    look.iconName = "trophy";
    look.icon = "icon_trophy";
    look.iconColour = Theme::trophy;
    look.iconY = 355;
    look.titleName = "boardTitle";
    look.titleKey = "leaderboardTitle";
    look.titleY = 265;
    look.title.colour = Theme::boardText;
    const ui::Dialog page = ui::dialog(kit, look);
    GameObject& root = page.root;

    const ui::TextStyle quiet{34, Theme::boardQuiet};
    if (best.empty()) kit.label(root, "noScores", {0, 0}, {540, 60}, quiet, "noScores");
    // Row 0 stands at 190 and row 9 at 190 - 9 * 52 = -278. An eleventh would stand at -330, on
    // the close button's top edge.
    for (size_t i = 0; i < best.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& row = kit.group(root, "row_" + n, {0, kRowTop - kRowStep * static_cast<float>(i)});
        const engine::Color colour = i == 0 ? Theme::trophy : Theme::boardText;
        const auto right = engine::TextAlign::MiddleRight;
        kit.label(row, "rank", {-230, 0}, {60, 50}, {32, Theme::boardQuiet, ui::Font::regular, right}).text = n + ".";
        kit.label(row, "score", {-40, 0}, {220, 50}, {34, colour, ui::Font::regular, right}).text = std::to_string(best[i].value);
        kit.label(row, "date", {160, 0}, {220, 50}, {28, Theme::boardQuiet, ui::Font::regular, right}).text = localizedDate(best[i].at);
    }

    auto& overlay = root.addComponent<LeaderboardOverlay>();
    page.closeButton("btnCloseBoard", -375, engine::bindTo(overlay, &LeaderboardOverlay::close));
    page.holdBackKey(engine::bindTo(overlay, &LeaderboardOverlay::close));
}

void LeaderboardOverlay::close() { engine().destroy(gameObject()); }
