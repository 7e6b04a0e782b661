#pragma once
// A dialog over the current screen, in one call (`ui::dialog`): its own canvas at Layers::dialogs, a shade that dims the
// screen behind and takes every press, the nine-sliced card, the icon at its top and the title under it.
// The caller lays the body on it, then its buttons (`button`); `holdBackKey` makes the back key the
// dialog's while it is open. The shop, the leaderboard page and the rate dialog are made with it.
//
// Positions are in canvas pixels from the centre of the screen, or from the card's centre when the parts
// are laid on the card (`partsOnCard`), which then moves them with it.
#include <functional>
#include <string>

#include "ui/Kit.h"

namespace ui {

struct DialogLook {
    std::string name;          // the dialog's root object
    engine::Color shade = Theme::dialogShade;
    std::string card = "panel";  // the card's object
    engine::Vec2 cardSize{Theme::dialogWidth, 600};
    float cardY = 0;
    bool partsOnCard = false;

    std::string iconName, icon;  // the picture, and its object
    engine::Color iconColour = Theme::gold;
    float iconY = 0;

    std::string titleName;
    std::string titleKey;  // "" when the caller writes the title itself
    float titleY = 0;
    engine::Vec2 titleSize{560, 64};
    TextStyle title{40, Theme::text};
};

class Dialog {
public:
    Dialog(const Kit& kit, const DialogLook& look);
    // Lays the dialog on `canvas`, a root with its canvas made before: a dialog that lives on and is laid out
    // again in the look of the moment each time it opens.
    Dialog(const Kit& kit, engine::GameObject& canvas, const DialogLook& look);

    engine::GameObject& root;
    engine::GameObject& card;
    engine::GameObject& parts;  // the card or the root: where the icon, the title and the buttons lie
    engine::Text& title;

    // A wide button with a centred caption ("label": white, under `key` or written by the caller), on `parts`.
    engine::Button& button(const std::string& name, engine::Vec2 at, const Face& face, engine::Vec2 captionSize,
                           const std::string& key, OnClick onClick) const;
    // The dialog's close button: the lit blue, captioned "btnClose".
    engine::Button& closeButton(const std::string& name, float y, OnClick onClick) const;
    // While the dialog is open the back key is its own and runs `onBack`.
    void holdBackKey(std::function<void()> onBack) const;

private:
    Kit kit_;  // a copy: the dialog outlives the kit it was built with
};

inline Dialog dialog(const Kit& kit, const DialogLook& look) { return Dialog(kit, look); }
inline Dialog dialog(const Kit& kit, engine::GameObject& canvas, const DialogLook& look) { return Dialog(kit, canvas, look); }

}  // namespace ui
