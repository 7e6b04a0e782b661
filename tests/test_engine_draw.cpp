// What a frame draws of the controls: faded under a button that cannot be pressed, wherever that button sits
// above them, and laid out on the canvas nearest above them (a world-space canvas through the camera).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Headless.h"
#include "engine/Physics.h"
#include "engine/UI.h"

using namespace engine;

namespace {

// Keeps the quads and texts of the last frame drawn, in order.
class FrameRecorder : public RenderBackend {
public:
    struct Drawn {
        Rect box;
        Color color;
        float textSize = 0;  // 0 for a quad
    };
    std::vector<Drawn> drawn;

    std::shared_ptr<Texture> loadTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<Font> loadFont(const std::string&) override { return nullptr; }
    void beginFrame(Color) override { drawn.clear(); }
    void setClip(std::optional<Rect>) override {}
    void drawQuad(const Texture*, const Quad& q, Color tint) override { drawn.push_back({q.dst, tint, 0}); }
    void drawText(const Font*, std::string_view, float pixelSize, Rect box, TextAlign, Color color) override {
        drawn.push_back({box, color, pixelSize});
    }
    void endFrame() override {}
    bool savePng(const std::string&) override { return false; }
};

class DrawnControls : public ::testing::Test {
protected:
    FrameRecorder renderer;
    Headless h{&renderer};

    GameObject& canvas(const std::string& name, GameObject* parent = nullptr, bool worldSpace = false) {
        GameObject& o = h.e().create(name, parent);
        o.addComponent<Canvas>().worldSpace = worldSpace;
        return o;
    }
    Image& image(const std::string& name, GameObject& parent, Vec3 at = {}) {
        GameObject& o = h.e().create(name, &parent);
        o.setLocalPosition(at);
        Image& img = o.addComponent<Image>();
        img.color = {1, 1, 1, 0.8f};
        return img;
    }
    Text& text(const std::string& name, GameObject& parent) {
        Text& t = h.e().create(name, &parent).addComponent<Text>();
        t.text = name;
        t.color = {1, 1, 1, 1};
        return t;
    }
    std::vector<FrameRecorder::Drawn> frame() {
        h.frames(1);
        EXPECT_TRUE(h.e().render(true));
        return renderer.drawn;
    }
};

}  // namespace

TEST_F(DrawnControls, ALockedButtonFadesWhatLiesUnderItAndOnlyThat) {
    GameObject& hud = canvas("hud");
    GameObject& locked = h.e().create("locked", &hud);
    Button& lock = locked.addComponent<Button>();
    lock.interactable = false;
    image("icon", locked);
    text("caption", locked);
    GameObject& open = h.e().create("open", &hud);
    open.addComponent<Button>();
    image("free", open);
    Image& own = image("own", hud);
    own.gameObject().addComponent<Button>().interactable = false;
    // A lock above the canvas itself reaches its controls too.
    GameObject& shelf = h.e().create("shelf");
    shelf.addComponent<Button>().interactable = false;
    image("shelved", canvas("inner", &shelf));

    const auto drawn = frame();
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_FLOAT_EQ(drawn[0].color.a, 0.4f);  // icon
    EXPECT_FLOAT_EQ(drawn[1].color.a, 0.5f);  // caption
    EXPECT_FLOAT_EQ(drawn[2].color.a, 0.8f);  // free
    EXPECT_FLOAT_EQ(drawn[3].color.a, 0.4f);  // own
    EXPECT_FLOAT_EQ(drawn[4].color.a, 0.4f);  // shelved

    lock.interactable = true;
    EXPECT_FLOAT_EQ(frame()[0].color.a, 0.8f);
}

// A canvas inside another that keeps its own order is drawn there only: over a canvas the outer one lies under.
TEST_F(DrawnControls, ACanvasKeepingItsOwnOrderIsDrawnOnlyAtThatOrder) {
    GameObject& screen = canvas("screen");
    image("button", screen).color = {1, 0, 0, 1};
    GameObject& front = canvas("front", &screen);
    front.getComponent<Canvas>()->sortOrder = 100;
    front.getComponent<Canvas>()->overrideSorting = true;
    image("mask", front).color = {0, 0, 0, 0.5f};
    GameObject& banner = canvas("banner");
    banner.getComponent<Canvas>()->sortOrder = 40;
    image("strip", banner).color = {0, 0, 1, 1};

    const auto drawn = frame();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(drawn[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(drawn[2].color, (Color{0, 0, 0, 0.5f}));
}

TEST_F(DrawnControls, EachControlIsLaidOutOnTheCanvasNearestAboveIt) {
    GameObject& cam = h.e().create("cam");
    cam.addComponent<Camera>().orthographicSize = 6.4f;  // 100 pixels a world unit at 720 x 1280
    GameObject& hud = canvas("hud");
    image("button", hud, {100, 0, 0}).size = {200, 100};
    GameObject& labels = canvas("labels", &hud, true);
    labels.setLocalPosition({1, 0, 0});  // world units, as the board's objects
    image("dot", labels, {1, 0, 0});
    Text& hint = text("hint", labels);
    hint.fontSize = 50;

    // The hud draws the labels' controls too, each time on their own canvas.
    const auto drawn = frame();
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_FLOAT_EQ(drawn[0].box.x, 360 + 100 - 100);
    EXPECT_FLOAT_EQ(drawn[0].box.w, 200);
    for (size_t i : {1u, 3u}) {
        EXPECT_NEAR(drawn[i].box.x, 360 + 200 - 50, 1e-3) << i;  // at world x 2; a canvas pixel is 0.01 units
        EXPECT_NEAR(drawn[i].box.w, 100, 1e-3) << i;
        EXPECT_NEAR(drawn[i + 1].textSize, 50, 1e-3) << i;
        EXPECT_NEAR(drawn[i + 1].box.x, 360 + 100 - 50, 1e-3) << i;
    }

    // Without a camera a world-space canvas has nowhere to be: its controls shrink to nothing.
    h.e().destroyImmediate(cam);
    const auto lost = frame();
    ASSERT_EQ(lost.size(), 5u);
    EXPECT_FLOAT_EQ(lost[1].box.w, 0);
    EXPECT_FLOAT_EQ(lost[2].textSize, 0);
}
