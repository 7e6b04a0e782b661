// "MyFigures", from the editor: the player's own figures as thumbnail cards, nine a page with the page's arrows,
// a new figure, the way back, the delete dialog and the fade mask.
#include "engine/BackKey.h"
#include "engine/Bind.h"
#include "engine/UI.h"
#include "menus/MyFiguresPage.h"
#include "scenes/SceneTable.h"
#include "scenes/ScreenKit.h"
#include "ui/Dialog.h"
#include "ui/Layers.h"

namespace scenes {

namespace {

using engine::GameObject;
using ui::Font;
using ui::Theme;

// The dialog that asks before a figure is deleted; hidden until a card's delete button opens it.
GameObject& deleteDialog(const ui::Kit& kit, MyFiguresPage& page) {
    ui::DialogLook look;
    look.name = "PanelDelete";
    look.cardSize = {Theme::dialogWidth, 460};
    look.partsOnCard = true;
    // The figure itself stands where a dialog's icon does (the page draws it as the dialog opens).
    look.iconName = "deleteIcon";
    // The icon is drawn clear, so only its place is kept. The deleteFigure group below stands at
    // the same height, 30, so move the two together.
    look.iconColour = Theme::clear;
    look.iconY = 30;
    look.titleName = "deleteTitle";
    look.titleKey = "deleteFigureTitle";
    look.titleY = 150;
    const ui::Dialog dialog = ui::dialog(kit, look);
    page.confirmFigure = engine::Ref<GameObject>(&kit.group(dialog.card, "deleteFigure", {0, 30}));
    // The two buttons are 250 wide with centres 280 apart, which leaves a gap of 30 between them.
    dialog.button("btnConfirmDelete", {-140, -130}, {{250, 96}, Theme::lead}, {230, 70}, "figureDelete",
                  engine::bindTo(page, &MyFiguresPage::OnConfirmDelete));
    dialog.button("btnCancelDelete", {140, -130}, {{250, 96}, Theme::slate}, {230, 70}, "figureCancel",
                  engine::bindTo(page, &MyFiguresPage::OnCancelDelete));
    // The back key does the same as the cancel button, so leaving the dialog that way never
    // confirms.
    dialog.holdBackKey(engine::bindTo(page, &MyFiguresPage::OnCancelDelete));
    // Hidden only once its parts are made. The root goes back to the builder, which hands it to
    // the page as the object to show.
    dialog.root.setActive(false);
    return dialog.root;
}

}  // namespace

void buildMyFigures(engine::Engine& e) {
    const ui::Kit kit = screenKit(e);
    kit.camera("menuCam");
    GameObject& root = kit.canvas("Canvas", ui::Layers::hud);
    // The page comes before the controls because their handlers are bound to it. Its references
    // are then filled in as each part is made.
    auto& page = root.addComponent<MyFiguresPage>();

    kit.background(root);
    kit.label(root, "title", {0, 572}, {440, 80}, {42, Theme::text, Font::bold}, "myFiguresTitle");
    GameObject& home = kit.button(root, "btnBack", {-282, 572}, {{104, 104}, Theme::slate, "button_round"},
                                  engine::bindTo(page, &MyFiguresPage::OnBack)).gameObject();
    kit.picture(home, "icon", "icon_home", {}, {60, 60}, Theme::text);

    // Only an empty group is made here; the cards are the page's to add. The label for an empty
    // list shares its centre.
    page.cards = engine::Ref<GameObject>(&kit.group(root, "cards", {0, 130}));
    page.empty = engine::Ref<engine::Text>(&kit.label(root, "noFigures", {0, 130}, {600, 160}, {32, Theme::menuMuted}, "myFiguresEmpty"));

    GameObject& previous = kit.button(root, "btnPrevious", {-250, -290}, {{120, 96}, Theme::slate},
                                      engine::bindTo(page, &MyFiguresPage::OnPrevious)).gameObject();
    // One arrow sprite serves both ways: turned by 180 degrees here, as it is for the next page.
    kit.picture(previous, "icon", "icon_arrow", {}, {56, 56}, Theme::text).gameObject().setLocalRotation(180);
    page.previousButton = engine::Ref<engine::Button>(previous.getComponent<engine::Button>());
    GameObject& next = kit.button(root, "btnNext", {250, -290}, {{120, 96}, Theme::slate},
                                  engine::bindTo(page, &MyFiguresPage::OnNext)).gameObject();
    kit.picture(next, "icon", "icon_arrow", {}, {56, 56}, Theme::text);
    page.nextButton = engine::Ref<engine::Button>(next.getComponent<engine::Button>());
    // No key is given, so the page writes this text itself. At 200 wide it reaches 100 either side
    // of the centre, well short of the arrow buttons, whose inner edges are at 190.
    page.pageText = engine::Ref<engine::Text>(&kit.label(root, "pageNumber", {0, -290}, {200, 60}, {30, Theme::menuMuted}));

    GameObject& fresh = kit.button(root, "btnNewFigure", {0, -420}, {{400, 100}, Theme::lead},
                                   engine::bindTo(page, &MyFiguresPage::OnNew)).gameObject();
    kit.label(fresh, "label", {0, 2}, {370, 80}, {32, Theme::text, Font::bold}, "editorNew");

    // This call fills two of the page's references, as deleteDialog also sets confirmFigure.
    page.confirm = engine::Ref<GameObject>(&deleteDialog(kit, page));
    // The back key's action for the page itself, separate from the cancel action that the delete
    // dialog holds.
    root.addComponent<engine::BackKeyHolder>().onBack = engine::bindTo(page, &MyFiguresPage::back);
    page.mask = engine::Ref<engine::Image>(&kit.mask(root, "PanelFade"));
}

}  // namespace scenes
