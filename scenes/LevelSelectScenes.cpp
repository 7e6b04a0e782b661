// The level selects: "LevelMenu" (ten levels a page, swiped), its variant "LevelMenu1" (eight levels a
// page at twice the button size, paged by dots and arrows), "RulesMenu", the pack of new rules', and
// "RelaxedMenu", the relaxed game's (both as "LevelMenu"). Each holds the title, the total score, the pages
// with their level-button template, the page dots, the continue and back buttons and the fade mask.
#include "engine/Bind.h"
#include "engine/UI.h"
#include "menus/DotScrub.h"
#include "menus/LevelMenu.h"
#include "menus/LevelMenu1.h"
#include "menus/RelaxedMenu.h"
#include "menus/RulesMenu.h"
#include "menus/SwipeHandler.h"
#include "scenes/SceneTable.h"
#include "scenes/ScreenKit.h"
#include "services/BannerViewController.h"
#include "ui/KeyFocus.h"
#include "ui/Layers.h"

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using ui::Font;
using ui::Theme;

struct PagesLayout {
    Vec2 card;           // the page's card
    int columns;         // level buttons a row
    Vec2 cell;           // the grid's cell, in the page's units
    float buttonSize;    // the template's side, before the controller scales it
    int dotsPerRow;
};

constexpr float kPagesY = 210;
constexpr float kDotsY = -20;

// The level button template: the cell picture, the number, three star places under it, each with its
// earned star over it (off), the lock (on) and the check mark of a win without a star (off). The places show
// how many stars a level still holds.
void levelButtonTemplate(const ui::Kit& kit, GameObject& page, float side) {
    GameObject& b = kit.group(page, "levelButton");
    kit.face(b, {{side, side}, Theme::white, "level_button"});
    const float k = side / 120;
    kit.label(b, "num", {0, 12 * k}, {side, side * 0.5f}, {50 * k, Theme::text, Font::bold});
    for (int s = 1; s <= 3; ++s) {
        const Vec2 at{(s - 2) * 32 * k, -34 * k};
        kit.picture(b, "place" + std::to_string(s), "star_empty", at, {28 * k, 28 * k});
        kit.picture(b, "star" + std::to_string(s), "star_full", at, {28 * k, 28 * k}).setEnabled(false);
    }
    kit.picture(b, "lock", "lock", {0, 4 * k}, {62 * k, 62 * k});
    // A level won without a star: a check mark at the corner, so it does not look like one never won.
    kit.label(b, "solved", {38 * k, 38 * k}, {40 * k, 40 * k}, {34 * k, Theme::solved, Font::bold}).text = "\xE2\x9C\x93";
    b.child("solved")->setActive(false);
    b.setActive(false);
}

// A page dot: the dot picture, and a larger transparent child that takes the press (the whole cell; the
// level select stretches the outer rows' to a finger's height). Together the cells are the dots' band, which
// DotScrub reads as one strip.
void dotTemplate(const ui::Kit& kit, GameObject& row, LevelPages& controller) {
    GameObject& d = kit.group(row, "dot");
    kit.face(d, {{20, 20}, Theme::pageDot, "dot"}).raycastTarget = false;
    GameObject& hit = kit.group(d, "hit");
    kit.face(hit, {{40, 40}, Theme::clear, "white"});
    hit.addComponent<engine::Button>().onClick = engine::bindTo(controller, &LevelPages::clickDot);
    d.setActive(false);
}

template <class Controller>
Controller& buildLevelSelect(Engine& e, const PagesLayout& layout, const char* titleKey = "levelsTitle") {
    const ui::Kit kit = screenKit(e);
    kit.camera("menuCam");
    GameObject& root = kit.canvas("Canvas", ui::Layers::hud);
    auto& controller = root.addComponent<Controller>();
    LevelPages& pages = controller;
    const auto call = [&pages](void (LevelPages::*op)()) { return engine::bindTo(pages, op); };

    kit.background(root);
    // At the large text size a long title takes two lines, higher up, and the score line moves down.
    const bool large = kit.textScale() > 1;
    kit.label(root, "title", {0, large ? 560.0f : 540.0f}, {660, large ? 120.0f : 80.0f}, {50, Theme::text, Font::bold}, titleKey);
    kit.label(root, "txtScore", {0, large ? 450.0f : 462.0f}, {660, 56}, {34, Theme::gold});

    GameObject& container = kit.group(root, "mainContainer", {0, kPagesY});
    GameObject& first = kit.group(container, "page");
    kit.face(first, {layout.card, Theme::white, "panel"});
    kit.grid(first, layout.columns, layout.cell);
    levelButtonTemplate(kit, first, layout.buttonSize);
    controller.mainContainer = Ref<GameObject>(&container);
    controller.levelButton = Ref<GameObject>(first.child("levelButton"));

    GameObject& dots = kit.group(root, "dots", {0, kDotsY});
    kit.grid(dots, layout.dotsPerRow, {40, 40});
    dotTemplate(kit, dots, pages);
    controller.dot = Ref<GameObject>(dots.child("dot"));
    dots.addComponent<DotScrub>().pages = Ref<LevelPages>(&pages);

    const ui::Face arrow{{76, 76}, Theme::slate};
    GameObject& left = kit.button(root, "btnLeft", {-314, kDotsY}, arrow, call(&LevelPages::GoLeft)).gameObject();
    kit.picture(left, "icon", "icon_arrow", {}, {40, 40}, Theme::text).gameObject().setLocalRotation(180);
    GameObject& right = kit.button(root, "btnRight", {314, kDotsY}, arrow, call(&LevelPages::GoRight)).gameObject();
    kit.picture(right, "icon", "icon_arrow", {}, {40, 40}, Theme::text);
    // Each arrow takes presses a little around its face too: a finger's width on a phone, as it shows.
    for (GameObject* side : {&left, &right}) kit.face(kit.group(*side, "hit"), {{Theme::fingerWidth, Theme::fingerWidth}, Theme::clear, "white"});

    GameObject& go = kit.button(root, "confirm", {0, -210}, {{440, 128}, Theme::lead}, call(&LevelPages::continueLevel)).gameObject();
    go.addComponent<ui::FirstFocus>();
    kit.label(go, "label", {}, {400, 100}, {52, Theme::text, Font::bold});
    GameObject& back = kit.button(root, "btnBack", {0, -360}, {{300, 100}, Theme::slate}, call(&LevelPages::backMain)).gameObject();
    // The caption stands in the middle of the button, the icon in the room at its left.
    // Large text takes some of the icon's room.
    kit.picture(back, "icon", "icon_home", {large ? -112.0f : -108.0f, 2}, large ? Vec2{44, 44} : Vec2{52, 52}, Theme::text);
    kit.label(back, "label", {large ? 35.0f : 0.0f, 2}, {large ? 222.0f : 160.0f, 80}, {32, Theme::text, Font::bold}, "btnBack");

    controller.mask = Ref<engine::Image>(&kit.mask(root, "mask"));
    return controller;
}

// Ten levels a page, swiped, with a bottom banner: the campaign's level select and the pack of new rules'.
template <class Controller>
void buildSwipedLevelSelect(Engine& e, const char* titleKey) {
    LevelMenu& menu = buildLevelSelect<Controller>(e, {{680, 330}, 5, {128, 148}, 116, 13}, titleKey);
    e.create("swipe").addComponent<SwipeHandler>();
    GameObject& ads = e.create("BannerViewController");
    menu._bannerViewController = Ref<BannerViewController>(&ads.addComponent<BannerViewController>());
}

}  // namespace

void buildLevelMenu(Engine& e) { buildSwipedLevelSelect<LevelMenu>(e, "levelsTitle"); }

void buildRulesMenu(Engine& e) { buildSwipedLevelSelect<RulesMenu>(e, "rulesTitle"); }

void buildRelaxedMenu(Engine& e) { buildSwipedLevelSelect<RelaxedMenu>(e, "relaxedTitle"); }

void buildLevelMenu1(Engine& e) {
    // The controller doubles the buttons: the template is drawn at half the size it shows at.
    buildLevelSelect<LevelMenu1>(e, {{600, 330}, 4, {140, 148}, 58, 11});
}

}  // namespace scenes
