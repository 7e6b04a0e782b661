/*
 * Assembles a dialog from the kit's pieces while the constructor's initialiser list runs: the
 * shade goes on the canvas, then the card, then the icon and title on whichever of the two holds
 * the parts. Buttons are added afterwards through the stored kit. The Dialog keeps only references
 * to the objects, so destroying it does not remove them.
 */
#include "ui/Dialog.h"

#include "engine/BackKey.h"
#include "ui/Layers.h"

namespace ui {

namespace {

// Hands the root back so that the shade can be made inside the initialiser list, before the card
// joins the same root.
engine::GameObject& shaded(const Kit& kit, engine::GameObject& root, const DialogLook& look) {
    kit.shade(root, "dim", look.shade);
    return root;
}

// The icon at the card's top, then the title under it.
engine::Text& headOf(const Kit& kit, engine::GameObject& parts, const DialogLook& look) {
    const engine::Vec2 icon{Theme::dialogIcon, Theme::dialogIcon};
    kit.picture(parts, look.iconName, look.icon, {0, look.iconY}, icon, look.iconColour);
    return kit.label(parts, look.titleName, {0, look.titleY}, look.titleSize, look.title, look.titleKey);
}

}  // namespace

Dialog::Dialog(const Kit& kit, const DialogLook& look) : Dialog(kit, kit.canvas(look.name, Layers::dialogs), look) {}

// Members initialise in the order the class declares them, and each step here uses the one before:
// card needs root, parts needs both, and title needs parts. Reordering the declarations would read
// unbound references.
Dialog::Dialog(const Kit& kit, engine::GameObject& canvas, const DialogLook& look)
    : root(shaded(kit, canvas, look)),
      card(kit.panel(root, look.card, {0, look.cardY}, look.cardSize).gameObject()),
      parts(look.partsOnCard ? card : root),
      title(headOf(kit, parts, look)),
      kit_(kit) {}

engine::Button& Dialog::button(const std::string& name, engine::Vec2 at, const Face& face, engine::Vec2 captionSize,
                               const std::string& key, OnClick onClick) const {
    // The callback is moved along, so it may own state without that being copied here.
    engine::Button& b = kit_.button(parts, name, at, face, std::move(onClick));
    kit_.label(b.gameObject(), "label", {0, 4}, captionSize, {Theme::closeCaption, Theme::white}, key);
    return b;
}

engine::Button& Dialog::closeButton(const std::string& name, float y, OnClick onClick) const {
    return button(name, {0, y}, {Theme::closeButton, Theme::lead}, {260, 70}, "btnClose", std::move(onClick));
}

void Dialog::holdBackKey(std::function<void()> onBack) const { root.addComponent<engine::BackKeyHolder>().onBack = std::move(onBack); }

}  // namespace ui
