// The toggle and the grid: a toggle flips on a click, shows its graphic while on and says so only when its
// value changes; a grid lays its active children out in rows from the upper left, centred on itself.
#include <gtest/gtest.h>

#include <vector>

#include "Headless.h"
#include "engine/Inspector.h"
#include "engine/UI.h"

using engine::GameObject;

namespace {

class Controls : public ::testing::Test {
protected:
    Controls() { canvas.addComponent<engine::Canvas>(); }
    Headless h;
    GameObject& canvas = h.e().create("Canvas");
};

TEST_F(Controls, AToggleFlipsOnEachClickShowsItsGraphicAndNotifiesChangesOnly) {
    // Built as a scene is, so the toggle wakes with its graphic set.
    std::vector<bool> told;
    h.e().registerScene("switches", [&](engine::Engine& e) {
        e.create("Canvas").addComponent<engine::Canvas>();
        GameObject& sound = e.create("btnSound", e.find("Canvas"));
        sound.addComponent<engine::Image>();
        GameObject& on = e.create("on", &sound);
        engine::Toggle& t = sound.addComponent<engine::Toggle>();
        t.graphic = engine::Ref<GameObject>(&on);
        t.onValueChanged = [&](engine::Toggle& changed) { told.push_back(changed.isOn()); };
    });
    h.load("switches");
    h.frames(1);
    GameObject& sound = *h.e().find("btnSound");
    GameObject& mark = *sound.child("on");  // hidden, so out of reach of a search
    engine::Toggle& toggle = *sound.getComponent<engine::Toggle>();
    EXPECT_FALSE(mark.activeSelf()) << "off at the start: the graphic is hidden";

    const engine::Vec2 at = *engine::screenPointOf(h.e(), sound);
    h.tap(at);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.activeSelf());
    h.tap(at);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.activeSelf());
    toggle.setIsOn(false);  // no change, no word
    toggle.setIsOn(true);
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));

    toggle.interactable = false;
    h.tap(at);
    EXPECT_TRUE(toggle.isOn()) << "a switch that cannot be used keeps its value";
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(Controls, AGridLaysOutActiveChildrenInRowsFromTheUpperLeftCentredOnItself) {
    GameObject& page = h.e().create("page", &canvas);
    engine::GridLayout& grid = page.addComponent<engine::GridLayout>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.columns = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&h.e().create("level" + std::to_string(i), &page));
    GameObject& hidden = h.e().create("hidden", &page);
    hidden.setActive(false);
    hidden.setLocalPosition({7, 7, 0});
    h.frames(1);

    // Three columns of 100 with 10 between: 320 wide; two rows of 50 with 20 between: 120 high.
    const std::vector<engine::Vec3> want{{-110, 35, 0}, {0, 35, 0}, {110, 35, 0}, {-110, -35, 0}, {0, -35, 0}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_FLOAT_EQ(cells[i]->localPosition().x, want[i].x) << cells[i]->name();
        EXPECT_FLOAT_EQ(cells[i]->localPosition().y, want[i].y) << cells[i]->name();
    }
    EXPECT_FLOAT_EQ(hidden.localPosition().x, 7) << "an inactive child keeps its place and takes no cell";

    // Fewer children than columns: one row as wide as they are.
    for (std::size_t i = 1; i < cells.size(); ++i) cells[i]->setActive(false);
    h.frames(1);
    EXPECT_FLOAT_EQ(cells[0]->localPosition().x, 0);
    EXPECT_FLOAT_EQ(cells[0]->localPosition().y, 0);
}

}  // namespace
