// Button icons, 96x96, white on transparent so a button can tint them; strokes about 8 px wide so they
// read at the small sizes the menus use.
#include <cmath>

#include "Art.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;
const Rgba kWhite = grey(1);

Shape musicNotes() {
    Shape heads = ellipse({30, 70}, 11.5f, 8.5f, -22) | ellipse({66, 62}, 11.5f, 8.5f, -22);
    Shape stems = capsule({39.5f, 68}, {39.5f, 26}, 3.8f) | capsule({75.5f, 60}, {75.5f, 18}, 3.8f);
    Shape beam = polygon({{36, 20}, {79, 11}, {79, 24}, {36, 33}});
    return heads | stems | beam;
}

Shape speaker(float dx) {
    return moved(grow(polygon({{14, 38}, {28, 38}, {48, 21}, {48, 75}, {28, 58}, {14, 58}}), 2.5f), {dx, 0});
}

// A slash over an icon, with a transparent gap on each side so it stays readable on any tint.
Canvas slashed(const Shape& icon) {
    Canvas c(96, 96);
    c.fill(icon, kWhite);
    c.erase(capsule({16, 14}, {82, 82}, 9.5f));
    c.fill(capsule({16, 14}, {82, 82}, 4.5f), kWhite);
    return c;
}

Canvas music() {
    Canvas c(96, 96);
    c.fill(musicNotes(), kWhite);
    return c;
}

Canvas musicOff() { return slashed(musicNotes()); }

Canvas sfx() {
    Canvas c(96, 96);
    c.fill(speaker(0), kWhite);
    c.fill(arc({48, 48}, 15, 7, -48, 48), kWhite);
    c.fill(arc({48, 48}, 30, 7, -50, 50), kWhite);
    return c;
}

Canvas sfxOff() {
    Canvas c(96, 96);
    c.fill(speaker(-4), kWhite);
    c.fill(capsule({60, 36}, {82, 60}, 4), kWhite);
    c.fill(capsule({82, 36}, {60, 60}, 4), kWhite);
    return c;
}

Canvas home() {
    Canvas c(96, 96);
    Shape roof = grow(polygon({{48, 14}, {84, 46}, {12, 46}}), 3);
    Shape chimney = roundRect(63, 17, 11, 22, 2);
    Shape body = roundRect(20, 40, 56, 44, 5);
    Shape door = roundRect(40, 58, 16, 30, 4);
    c.fill((roof | chimney | body) - door, kWhite);
    return c;
}

Canvas levels() {
    Canvas c(96, 96);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) c.fill(roundRect(8 + k * 28.0f, 8 + r * 28.0f, 24, 24, 6), kWhite);
    return c;
}

Canvas retry() {
    Canvas c(96, 96);
    const Vec2 centre{48, 50};
    const float r = 27, a0 = -35, a1 = 255;
    c.fill(arc(centre, r, 9, a0, a1), kWhite);
    // Arrowhead at the open end, pointing along the arc's way round.
    float a = a0 * kPi / 180;
    Vec2 end{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
    Vec2 along{std::sin(a), -std::cos(a)}, out{std::cos(a), std::sin(a)};
    Vec2 tip = end + along * 15, left = end + out * 13 - along * 3, right = end - out * 13 - along * 3;
    c.fill(grow(polygon({tip, left, right}), 1.5f), kWhite);
    return c;
}

// A hooked arrow pointing back: a move taken back.
Canvas undo() {
    Canvas c(96, 96);
    const Vec2 centre{54, 52};
    const float r = 22;
    c.fill(arc(centre, r, 9, -90, 90), kWhite);
    c.fill(capsule({34, centre.y - r}, {54, centre.y - r}, 4.5f), kWhite);
    c.fill(capsule({28, centre.y + r}, {54, centre.y + r}, 4.5f), kWhite);
    c.fill(grow(polygon({{14, centre.y - r}, {36, centre.y - r - 16}, {36, centre.y - r + 16}}), 1.5f), kWhite);
    return c;
}

Canvas hint() {
    Canvas c(96, 96);
    Shape bulb = circle({48, 37}, 25) | polygon({{35, 52}, {61, 52}, {58, 67}, {38, 67}});
    Shape base = capsule({38, 74}, {58, 74}, 4.5f) | capsule({41.5f, 84}, {54.5f, 84}, 4.5f);
    c.fill(bulb | base, kWhite);
    // Shine on the glass, cut out so the tint shows through.
    c.erase(arc({48, 37}, 15, 4.5f, 195, 255));
    return c;
}

Canvas next() {
    Canvas c(96, 96);
    c.fill(grow(polygon({{22, 22}, {64, 48}, {22, 74}}), 5), kWhite);
    c.fill(roundRect(68, 17, 12, 62, 4), kWhite);
    return c;
}

// A plain arrow pointing right: the page turns (turned round for the previous page).
Canvas arrow() {
    Canvas c(96, 96);
    c.fill(capsule({18, 48}, {62, 48}, 6), kWhite);
    c.fill(grow(polygon({{50, 20}, {80, 48}, {50, 76}}), 4), kWhite);
    return c;
}

Canvas trophy() {
    Canvas c(96, 96);
    Shape bowl = roundRect(25, 10, 46, 26, 3) | circle({48, 34}, 23);
    Shape handles = arc({25, 28}, 12, 6.5f, 90, 270) | arc({71, 28}, 12, 6.5f, -90, 90);
    Shape stem = polygon({{43, 54}, {53, 54}, {55, 70}, {41, 70}});
    Shape foot = roundRect(31, 69, 34, 8, 3) | roundRect(26, 77, 44, 9, 3);
    c.fill(bowl | handles | stem | foot, kWhite);
    c.erase(star({48, 31}, 11, 4.8f, 5, 1));
    return c;
}

Canvas rate() {
    Canvas c(96, 96);
    c.fill(star({48, 52}, 42, 18, 5, 4.5f), kWhite);
    return c;
}

Canvas more() {
    Canvas c(96, 96);
    for (float x : {18.0f, 48.0f, 78.0f}) c.fill(circle({x, 48}, 10), kWhite);
    return c;
}

Canvas shop() {
    Canvas c(96, 96);
    Shape bag = roundRect(14, 34, 68, 52, 9);
    Shape handle = arc({48, 36}, 17, 7, 180, 360);
    c.fill(bag | handle, kWhite);
    // Two rivets where the handle meets the bag, cut out so the tint shows through.
    c.erase(circle({31, 46}, 4) | circle({65, 46}, 4));
    return c;
}

// A cog: eight teeth round a wheel with a hole the tint shows through.
Canvas settings() {
    Canvas c(96, 96);
    Shape cog = circle({48, 48}, 28);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        const Vec2 out{48 + 36 * std::cos(a), 48 + 36 * std::sin(a)};
        cog = cog | capsule({48, 48}, out, 7);
    }
    c.fill(cog, kWhite);
    c.erase(circle({48, 48}, 12));
    return c;
}

// Share: three nodes, the first joined to the other two, as a figure sent on from one to others.
Canvas share() {
    Canvas c(96, 96);
    const Vec2 from{26, 48}, up{70, 22}, down{70, 74};
    c.fill(capsule(from, up, 4.5f) | capsule(from, down, 4.5f), kWhite);
    c.fill(circle(from, 13) | circle(up, 13) | circle(down, 13), kWhite);
    return c;
}

// Create: a pencil drawing, its point down to the left, its end cut off by a gap.
Canvas create() {
    Canvas c(96, 96);
    const Vec2 point{16, 80};
    c.fill(polygon({point, {22, 56}, {66, 12}, {84, 30}, {40, 74}}), kWhite);
    c.erase(capsule({56, 16}, {80, 40}, 3));
    return c;
}

}  // namespace

std::vector<Sprite> iconSprites() {
    auto icon = [](const char* name, Canvas (*f)()) { return Sprite{name, [f](Fonts&) { return f(); }}; };
    return {
        icon("icon_music", music),   icon("icon_music_off", musicOff), icon("icon_sfx", sfx),
        icon("icon_sfx_off", sfxOff), icon("icon_home", home),         icon("icon_levels", levels),
        icon("icon_retry", retry),   icon("icon_hint", hint),          icon("icon_next", next),
        icon("icon_trophy", trophy), icon("icon_rate", rate),          icon("icon_more", more),
        icon("icon_shop", shop),     icon("icon_arrow", arrow),         icon("icon_settings", settings),
        icon("icon_undo", undo),
        icon("icon_share", share),   icon("icon_create", create),
    };
}

}  // namespace artgen
