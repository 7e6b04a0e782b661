// The play pieces and the frames the screens are built from. Pieces the game tints (node, line, band, dot,
// white, button, particle) are white or grey so that the tint multiplies into the right colour.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Art.h"

namespace artgen {

namespace {

// Small fixed generator so the background pattern is the same on every build.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : s_(seed) {}
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ & 0xFFFFFF) / static_cast<float>(0x1000000);
    }

private:
    uint32_t s_;
};

// A soft shadow under whatever `shape` covers, drawn before the shape itself.
void shadow(Canvas& c, const Shape& shape, float blur, Vec2 offset, float opacity) {
    Canvas layer(c.width(), c.height());
    layer.fill(moved(shape, offset), rgb(0, 0, 0));
    layer.blur(static_cast<int>(blur));
    c.composite(layer, opacity);
}

// An edge of `width` pixels just inside the shape.
Shape edgeOf(const Shape& shape, float width) { return shape - grow(shape, -width); }

Canvas background() {
    Canvas c(720, 1280);
    c.fillAll(vertical(0, palette::navyTop, 1280, palette::navyBottom));
    c.fillAll(radial({360, 180}, 0, withAlpha(palette::lit, 0.10f), 760, withAlpha(palette::lit, 0.0f)));

    // A faint constellation of nodes and links, jittered on a loose grid.
    Scatter rnd(0x4C696E6Bu);
    const int cols = 7, rows = 12;
    std::vector<Vec2> pts;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k)
            pts.push_back({60 + k * 100 + (rnd.next() - 0.5f) * 56, 55 + r * 106 + (rnd.next() - 0.5f) * 56});
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) {
            Vec2 p = pts[r * cols + k];
            if (k + 1 < cols && rnd.next() < 0.45f) c.fill(capsule(p, pts[r * cols + k + 1], 0.9f), grey(1, 0.035f));
            if (r + 1 < rows && rnd.next() < 0.40f) c.fill(capsule(p, pts[(r + 1) * cols + k], 0.9f), grey(1, 0.035f));
        }
    for (Vec2 p : pts) c.fill(circle(p, 2.0f + rnd.next() * 2.0f), grey(1, 0.06f));

    c.fillAll(radial({360, 640}, 420, rgb(0, 0, 0, 0), 900, rgb(0, 0, 0, 0.35f)));
    return c;
}

Canvas board() {
    Canvas c(840, 800);
    Shape plate = roundRect(8, 6, 824, 784, 44);
    shadow(c, plate, 5, {0, 4}, 0.5f);
    c.fill(plate, vertical(6, rgb(31, 47, 72), 790, rgb(24, 38, 59)));
    c.fill(edgeOf(plate, 2), grey(1, 0.10f));
    for (int y = 50; y < 790; y += 50)
        for (int x = 45; x < 830; x += 50) c.fill(circle({float(x), float(y)}, 2.2f), grey(1, 0.07f));
    return c;
}

Canvas node() {
    // A lit bead: the tint fills the disc, deepens towards a rim that keeps the node's outline on any
    // colour, and a soft highlight above the centre gives it a rounded face.
    Canvas c(128, 128);
    c.fill(circle({64, 64}, 58), grey(0.46f));
    c.fill(circle({64, 64}, 53), radial({60, 58}, 10, grey(1), 53, grey(0.70f)));
    c.fill(circle({56, 48}, 16), grey(1, 0.55f), 9);
    return c;
}

Canvas nodeHalo() {
    Canvas c(128, 128);
    Shape band = ring({64, 64}, 47, 6);
    c.glow(band, grey(1, 0.55f), 4.5f);
    c.fill(band, grey(1, 0.5f), 3);
    return c;
}

// The colour cues' ring round the current node: crisp, with no glow, so it reads as a shape.
Canvas nodeRing() {
    Canvas c(128, 128);
    c.fill(ring({64, 64}, 56, 7), grey(1));
    return c;
}

Canvas line() {
    Canvas c(256, 32);
    c.fill(capsule({16, 16}, {240, 16}, 11), grey(1));
    return c;
}

Canvas band() {
    Canvas c(256, 24);
    Shape bar = capsule({13, 12}, {243, 12}, 6.5f);
    c.glow(bar, grey(1, 0.35f), 2.5f);
    c.fill(bar, grey(1, 0.92f), 2.5f);
    return c;
}

Canvas starFull() {
    Canvas c(128, 128);
    Shape s = star({64, 68}, 57, 25, 5, 7);
    shadow(c, grow(s, 3), 3, {0, 3}, 0.4f);
    c.fill(grow(s, 3), rgb(206, 142, 36));
    c.fill(s, palette::gold);
    c.fill(star({64, 66}, 34, 15, 5, 5), rgb(255, 228, 140, 0.6f), 3);
    return c;
}

Canvas starEmpty() {
    Canvas c(128, 128);
    Shape s = star({64, 68}, 57, 25, 5, 7);
    c.fill(grow(s, 3), rgb(32, 48, 72, 0.9f));
    c.fill(edgeOf(grow(s, 3), 4), rgb(96, 122, 156));
    return c;
}

// The win panel's rating: three stars in a row, the first `full` of them gold, the middle one raised.
Canvas starRow(int full) {
    Canvas c(420, 160);
    for (int i = 0; i < 3; ++i) {
        const Canvas star = i < full ? starFull() : starEmpty();
        c.composite(star, 1.0f, 10 + i * 136, i == 1 ? 4 : 28);
    }
    return c;
}

Canvas lock() {
    Canvas c(96, 96);
    Shape shackle = arc({48, 40}, 17, 8, 180, 360) | capsule({31, 40}, {31, 52}, 4) | capsule({65, 40}, {65, 52}, 4);
    Shape body = roundRect(19, 44, 58, 44, 10);
    Shape keyhole = circle({48, 61}, 6.5f) | polygon({{44.5f, 63}, {51.5f, 63}, {53.5f, 77}, {42.5f, 77}});
    shadow(c, shackle | body, 3, {0, 3}, 0.45f);
    c.fill(shackle, rgb(164, 181, 204));
    c.fill(body - keyhole, vertical(44, rgb(218, 228, 240), 88, rgb(176, 191, 212)));
    c.fill(keyhole, rgb(38, 54, 80));
    return c;
}

Canvas particle() {
    Canvas c(64, 64);
    c.fill(circle({32, 32}, 31), [](Vec2 p) {
        float r = std::sqrt((p.x - 32) * (p.x - 32) + (p.y - 32) * (p.y - 32)) / 31.0f;
        float a = std::max(0.0f, 1.0f - r * r);
        return grey(1, a * a);
    });
    return c;
}

Canvas dot() {
    Canvas c(32, 32);
    c.fill(circle({16, 16}, 13), grey(1));
    return c;
}

Canvas white() {
    Canvas c(8, 8);
    c.fillAll(solid(grey(1)));
    return c;
}

// The darker lip under a button gives it a pressable edge once tinted; it sits inside the 40 px border.
Canvas button() {
    Canvas c(128, 128);
    c.fill(roundRect(4, 4, 120, 120, 30), grey(0.78f));
    c.fill(roundRect(4, 4, 120, 113, 30), grey(1));
    return c;
}

Canvas buttonRound() {
    Canvas c(128, 128);
    c.fill(circle({64, 64}, 60), grey(0.78f));
    c.fill(circle({64, 60.5f}, 56.5f), grey(1));
    return c;
}

// High contrast's outlines: the rim of a button's shape alone, drawn over a control's own face.
Canvas buttonEdge() {
    Canvas c(128, 128);
    c.fill(edgeOf(roundRect(4, 4, 120, 120, 30), 6), grey(1));
    return c;
}

Canvas roundEdge() {
    Canvas c(128, 128);
    c.fill(ring({64, 64}, 57, 6), grey(1));
    return c;
}

Canvas panel() {
    Canvas c(256, 256);
    Shape plate = roundRect(8, 6, 240, 240, 40);
    shadow(c, plate, 4, {0, 3}, 0.55f);
    c.fill(plate, vertical(6, rgb(30, 46, 70), 246, rgb(21, 33, 52)));
    c.fill(edgeOf(plate, 4), rgb(122, 156, 196));
    return c;
}

Canvas levelButton() {
    Canvas c(160, 160);
    Shape cell = roundRect(6, 4, 148, 148, 28);
    shadow(c, cell, 4, {0, 4}, 0.5f);
    c.fill(cell, vertical(4, rgb(48, 71, 103), 152, rgb(33, 50, 76)));
    c.fill(edgeOf(cell, 3), rgb(92, 124, 164));
    return c;
}

}  // namespace

Canvas handPicture() {
    Canvas c(128, 128);
    Shape finger = capsule({52, 22}, {52, 74}, 13);
    Shape palm = roundRect(38, 60, 66, 56, 20);
    Shape knuckles = circle({74, 66}, 12) | circle({92, 70}, 11);
    Shape thumb = capsule({44, 98}, {26, 76}, 10.5f);
    Shape cuff = roundRect(48, 108, 52, 20, 5);
    Shape handShape = finger | palm | knuckles | thumb;

    shadow(c, handShape | cuff, 4, {3, 4}, 0.45f);
    c.fill(grow(handShape, 4), rgb(27, 38, 56));
    c.fill(grow(cuff, 4), rgb(27, 38, 56));
    c.fill(cuff, rgb(120, 168, 204));
    c.fill(handShape, vertical(10, grey(1), 118, rgb(222, 230, 240)));
    // Folds of the curled fingers.
    for (float x : {66.0f, 84.0f}) c.fill(capsule({x, 66}, {x, 78}, 1.6f), rgb(160, 176, 198));
    c.fill(capsule({40, 92}, {52, 100}, 1.6f), rgb(160, 176, 198));
    // Tap marks around the fingertip.
    c.fill(capsule({28, 14}, {20, 8}, 2.5f), grey(1));
    c.fill(capsule({76, 14}, {84, 8}, 2.5f), grey(1));
    return c;
}

// The game's icon for the desktop: a stroke lit through three nodes on the night-blue tile.
Canvas appIcon() {
    Canvas c(256, 256);
    const Shape tile = roundRect(8, 8, 240, 240, 52);
    c.fill(tile, vertical(8, palette::navyBottom, 248, palette::navyTop));
    c.fill(edgeOf(tile, 4), withAlpha(palette::edge, 0.6f));
    const Vec2 a{70, 178}, b{128, 82}, d{190, 170};
    c.glow(capsule(a, b, 9) | capsule(b, d, 9), withAlpha(palette::lit, 0.8f), 8);
    c.fill(capsule(a, b, 9) | capsule(b, d, 9), palette::lit);
    for (Vec2 p : {a, b, d}) {
        c.fill(circle(p, 26), grey(0.46f));
        c.fill(circle(p, 22), radial({p.x - 4, p.y - 5}, 4, grey(1), 22, grey(0.72f)));
    }
    return c;
}

std::vector<Sprite> pieceSprites() {
    auto plain = [](Canvas (*f)()) { return [f](Fonts&) { return f(); }; };
    return {
        {"bg", plain(background)},
        {"board", plain(board)},
        {"node", plain(node)},
        {"node_halo", plain(nodeHalo)},
        {"node_ring", plain(nodeRing)},
        {"line", plain(line)},
        {"band", plain(band)},
        {"star_full", plain(starFull)},
        {"star_empty", plain(starEmpty)},
        {"stars_0", [](Fonts&) { return starRow(0); }},
        {"stars_1", [](Fonts&) { return starRow(1); }},
        {"stars_2", [](Fonts&) { return starRow(2); }},
        {"stars_3", [](Fonts&) { return starRow(3); }},
        {"lock", plain(lock)},
        {"hand", plain(handPicture)},
        {"particle", plain(particle)},
        {"dot", plain(dot)},
        {"white", plain(white)},
        {"button", plain(button)},
        {"button_round", plain(buttonRound)},
        {"button_edge", plain(buttonEdge)},
        {"round_edge", plain(roundEdge)},
        {"panel", plain(panel)},
        {"level_button", plain(levelButton)},
        {"app_icon", plain(appIcon)},
    };
}

}  // namespace artgen
