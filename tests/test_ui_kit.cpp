// The screens' kit keeps its promises to whoever builds a screen with it: the stretched pictures are
// nine-sliced wherever they are used, pictures and labels let presses through while buttons and shades take
// them, the fade mask draws at the fade's layer, and a dialog is one call that holds the back key.
#include <gtest/gtest.h>

#include "Headless.h"
#include "engine/BackKey.h"
#include "engine/Inspector.h"
#include "ui/Dialog.h"
#include "ui/Layers.h"

namespace {

using engine::GameObject;
using ui::Theme;

class UiKit : public ::testing::Test {
protected:
    Headless h;
    ui::Kit kit{h.e()};
    GameObject& screen = kit.canvas("screen", ui::Layers::hud);
    int clicks = 0;

    void tapOn(const GameObject& o) { h.tap(*engine::screenPointOf(h.e(), o)); }
};

}  // namespace

TEST_F(UiKit, StretchedPicturesAreNineSlicedWhereverTheyAreUsed) {
    EXPECT_EQ(kit.button(screen, "b", {}, {{200, 80}}, {}).gameObject().getComponent<engine::Image>()->border, Theme::buttonBorder);
    EXPECT_EQ(kit.panel(screen, "p", {}, {300, 300}).border, Theme::panelBorder);
    EXPECT_EQ(kit.picture(screen, "q", "panel", {}, {300, 300}).border, Theme::panelBorder);
    EXPECT_EQ(kit.picture(screen, "r", "button_round", {}, {80, 80}).border, 0);
}

TEST_F(UiKit, PicturesAndLabelsLetPressesThroughButtonsAndShadesTakeThem) {
    engine::Button& under = kit.button(screen, "under", {0, 0}, {{300, 120}}, [this](GameObject&) { ++clicks; });
    GameObject& over = kit.canvas("over", ui::Layers::dialogs);
    GameObject& icon = kit.picture(over, "icon", "icon_home", {0, 0}, {60, 60}).gameObject();
    kit.label(over, "caption", {0, 0}, {200, 60}, {28});
    h.frames(1);
    tapOn(icon);
    EXPECT_EQ(clicks, 1) << "through the picture and the label to the button";

    kit.shade(over, "dim", Theme::dialogShade);
    h.frames(1);
    tapOn(under.gameObject());
    EXPECT_EQ(clicks, 1) << "the shade takes the press";
}

TEST_F(UiKit, TheMaskKeepsToTheFadeLayerInsideAnyCanvas) {
    engine::Image& mask = kit.mask(screen, "mask");
    const engine::Canvas* own = mask.gameObject().getComponent<engine::Canvas>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->sortOrder, ui::Layers::fade);
    EXPECT_TRUE(own->overrideSorting);
    EXPECT_FALSE(mask.raycastTarget) << "a press during a fade still reaches the screen";
}

TEST_F(UiKit, ADialogIsOneCallThatDimsTheScreenAndHoldsTheBackKey) {
    ui::DialogLook look;
    look.name = "dialog";
    look.iconName = "icon";
    look.icon = "icon_shop";
    look.titleName = "title";
    const ui::Dialog d = ui::dialog(kit, look);
    int closed = 0;
    d.holdBackKey([&] { ++closed; });
    d.closeButton("btnClose", -200, [&](GameObject&) { closed += 10; });
    h.frames(1);
    EXPECT_EQ(d.root.getComponent<engine::Canvas>()->sortOrder, ui::Layers::dialogs);
    EXPECT_EQ(d.root.child("dim")->getComponent<engine::Image>()->color, Theme::dialogShade);

    h.e().post(engine::InputEvent::back());
    h.frames(1);
    EXPECT_EQ(closed, 1);
    tapOn(*d.root.child("btnClose"));
    EXPECT_EQ(closed, 11);
}
