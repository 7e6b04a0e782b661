// The level selects: "LevelMenu" (ten levels a page, swiped), its variant "LevelMenu1" (eight levels a
// page at twice the button size, paged by dots and arrows) and "RulesMenu", the pack of new rules' (as
// "LevelMenu"). Each holds the title, the total score, the pages with their level-button template, the page
// dots, the continue and back buttons and the fade mask.
#include "engine/UI.h"
#include "menus/LevelMenu.h"
#include "menus/LevelMenu1.h"
#include "menus/RulesMenu.h"
#include "menus/SwipeHandler.h"
#include "scenes/MenuLook.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneTable.h"
#include "services/BannerViewController.h"

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
namespace look = menu_look;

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
// earned star over it (off), and the lock (on). The places show how many stars a level still holds.
void levelButtonTemplate(Engine& e, GameObject& page, float side) {
    GameObject& b = e.create("levelButton", &page);
    menu::image(e, b, "level_button", {side, side});
    const float k = side / 120;
    engine::Text& num = menu::label(e, "num", b, {side, side * 0.5f}, 50 * k, look::kText, true);
    num.gameObject().setLocalPosition({0, 12 * k, 0});
    for (int s = 1; s <= 3; ++s) {
        const engine::Vec3 at{(s - 2) * 32 * k, -34 * k, 0};
        menu::picture(e, ("place" + std::to_string(s)).c_str(), b, "star_empty", {28 * k, 28 * k}, at);
        GameObject& star = menu::picture(e, ("star" + std::to_string(s)).c_str(), b, "star_full", {28 * k, 28 * k}, at);
        star.getComponent<engine::Image>()->setEnabled(false);
    }
    menu::picture(e, "lock", b, "lock", {62 * k, 62 * k}, {0, 4 * k, 0});
    b.setActive(false);
}

// A page dot: the dot picture, and a larger transparent child that takes the press.
void dotTemplate(Engine& e, GameObject& row, const Ref<LevelPages>& controller) {
    GameObject& d = e.create("dot", &row);
    menu::image(e, d, "dot", {20, 20}, look::kDot).raycastTarget = false;
    GameObject& hit = e.create("hit", &d);
    menu::image(e, hit, "white", {40, 40}, {1, 1, 1, 0});
    hit.addComponent<engine::Button>().onClick = [controller](GameObject& g) {
        if (LevelPages* c = controller.get()) c->clickDot(g);
    };
    d.setActive(false);
}

template <class Controller>
Controller& buildLevelSelect(Engine& e, const PagesLayout& layout, const char* titleKey = "levelsTitle") {
    menu::camera(e);
    GameObject& root = menu::canvas(e, "Canvas");
    auto& controller = root.addComponent<Controller>();
    const Ref<LevelPages> ref(&controller);
    auto call = [ref](void (LevelPages::*op)()) {
        return [ref, op](GameObject&) {
            if (LevelPages* c = ref.get()) (c->*op)();
        };
    };

    menu::picture(e, "bg", root, "bg", {engine::kCanvasWidth, engine::kCanvasHeight}, {});
    menu::label(e, "title", root, {660, 80}, 50, look::kText, true, titleKey).gameObject().setLocalPosition({0, 540, 0});
    menu::label(e, "txtScore", root, {660, 56}, 34, look::kGold, false).gameObject().setLocalPosition({0, 462, 0});

    GameObject& pages = e.create("mainContainer", &root);
    pages.setLocalPosition({0, kPagesY, 0});
    GameObject& first = e.create("page", &pages);
    menu::image(e, first, "panel", layout.card);
    auto& grid = first.addComponent<engine::GridLayout>();
    grid.columns = layout.columns;
    grid.cellSize = layout.cell;
    levelButtonTemplate(e, first, layout.buttonSize);
    controller.mainContainer = Ref<GameObject>(&pages);
    controller.levelButton = Ref<GameObject>(first.child("levelButton"));

    GameObject& dots = e.create("dots", &root);
    dots.setLocalPosition({0, kDotsY, 0});
    auto& dotGrid = dots.addComponent<engine::GridLayout>();
    dotGrid.columns = layout.dotsPerRow;
    dotGrid.cellSize = {40, 40};
    dotTemplate(e, dots, ref);
    controller.dot = Ref<GameObject>(dots.child("dot"));

    GameObject& left = menu::button(e, "btnLeft", root, {76, 76}, {-314, kDotsY, 0}, look::kSlate, call(&LevelPages::GoLeft));
    menu::picture(e, "icon", left, "icon_arrow", {40, 40}, {}, look::kText).setLocalRotation(180);
    GameObject& right = menu::button(e, "btnRight", root, {76, 76}, {314, kDotsY, 0}, look::kSlate, call(&LevelPages::GoRight));
    menu::picture(e, "icon", right, "icon_arrow", {40, 40}, {}, look::kText);

    GameObject& go = menu::button(e, "confirm", root, {440, 128}, {0, -210, 0}, look::kAccent, call(&LevelPages::continueLevel));
    menu::label(e, "label", go, {400, 100}, 52, look::kText, true);
    GameObject& back = menu::button(e, "btnBack", root, {300, 100}, {0, -360, 0}, look::kSlate, call(&LevelPages::backMain));
    // The caption stands in the middle of the button, the icon in the room at its left.
    menu::picture(e, "icon", back, "icon_home", {52, 52}, {-108, 2, 0}, look::kText);
    menu::label(e, "label", back, {160, 80}, 32, look::kText, true, "btnBack").gameObject().setLocalPosition({0, 2, 0});

    controller.mask = Ref<engine::Image>(&menu::mask(e, "mask", root));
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

void buildLevelMenu1(Engine& e) {
    // The controller doubles the buttons: the template is drawn at half the size it shows at.
    buildLevelSelect<LevelMenu1>(e, {{600, 330}, 4, {140, 148}, 58, 11});
}

}  // namespace scenes
