// Repainting only what changed: which areas two frames differ in, then the real play screen drawn offscreen,
// changed the ways play changes it and repainted in parts, which must give the picture a whole redraw gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "PlayFixture.h"
#include "PngPicture.h"
#include "engine/FrameAreas.h"
#include "platform/SdlRenderer.h"

namespace {

using engine::DrawList;
using engine::Rect;
using engine::Vec2;

engine::Quad quadAt(Rect dst, float angle = 0, Vec2 pivot = {}) {
    engine::Quad q;
    q.dst = dst;
    q.angle = angle;
    q.pivot = pivot;
    return q;
}

// A 200 x 200 view: a backdrop, a cut, two pictures, and an opaque panel over the top right.
DrawList scene() {
    DrawList list;
    list.clip(Rect{0, 0, 200, 200});
    list.quad(nullptr, quadAt({0, 0, 200, 200}), {0.1f, 0.1f, 0.2f, 1});
    list.quad(nullptr, quadAt({20, 20, 10, 10}), {1, 1, 0, 1});
    list.quad(nullptr, quadAt({150, 150, 10, 10}), {0, 1, 0, 1});
    list.quad(nullptr, quadAt({100, 20, 60, 60}), {0.3f, 0.3f, 0.3f, 1});
    return list;
}

// A square inserted into the scene at `at`, as it changes the frame.
std::function<void(DrawList&, platform::SdlRenderer&)> squareAt(std::size_t at, Rect where, float alpha = 1) {
    return [=](DrawList& l, platform::SdlRenderer&) {
        DrawList square;
        square.quad(nullptr, quadAt(where), {1, 0, 1, alpha});
        l.commands.insert(l.commands.begin() + static_cast<std::ptrdiff_t>(at), square.commands.front());
    };
}

struct AreaCase {
    const char* name;
    std::function<void(DrawList&, platform::SdlRenderer&)> change;
    std::vector<Vec2> repainted;  // points some area must hold
    std::vector<Vec2> untouched;  // points no area may hold
    bool whole = false;           // drawn whole instead
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class ChangedAreas : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ChangedAreas, CoverEveryChangeAndLittleElse) {
    auto renderer = platform::SdlRenderer::createOffscreen({200, 200});
    ASSERT_TRUE(renderer);
    const DrawList before = scene();
    DrawList after = scene();
    GetParam().change(after, *renderer);
    const auto areas = engine::changedAreas(before, engine::reachOf(before, *renderer), after,
                                            engine::reachOf(after, *renderer), Rect{0, 0, 200, 200},
                                            engine::coverOf(after, *renderer));
    if (GetParam().whole) {
        EXPECT_FALSE(areas) << "drawn whole";
        return;
    }
    ASSERT_TRUE(areas);
    auto held = [&](Vec2 p) {
        return std::any_of(areas->begin(), areas->end(), [&](Rect r) { return r.contains(p); });
    };
    for (Vec2 p : GetParam().repainted) EXPECT_TRUE(held(p)) << p.x << "," << p.y << " is repainted";
    for (Vec2 p : GetParam().untouched) EXPECT_FALSE(held(p)) << p.x << "," << p.y << " is left alone";
    for (Rect r : *areas) EXPECT_TRUE(r.x == std::floor(r.x) && r.w == std::floor(r.w)) << "whole pixels";
}

// A view exactly as wide as the screen works out a hair left of it; the areas still start on the screen
// (SDL sends the wrong part of a window for one that starts left of it).
TEST(ChangedAreasOfAFullWidthView, StayOnTheScreen) {
    auto renderer = platform::SdlRenderer::createOffscreen({200, 200});
    ASSERT_TRUE(renderer);
    const DrawList before = scene();
    DrawList after = scene();
    after.commands[2].quad.dst.x = 0;
    const auto areas = engine::changedAreas(before, engine::reachOf(before, *renderer), after,
                                            engine::reachOf(after, *renderer), Rect{-0.0001f, 0, 200.0002f, 200});
    ASSERT_TRUE(areas);
    for (Rect r : *areas) EXPECT_GE(r.x, 0) << "an area starts at " << r.x;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ChangedAreas,
    ::testing::Values(
        AreaCase{"AMovedPictureRepaintsWhereItWasAndIs",
                 [](DrawList& l, platform::SdlRenderer&) { l.commands[2].quad.dst.x = 60; },
                 {{21, 21}, {29, 29}, {61, 21}, {69, 29}},
                 {{45, 25}, {155, 155}, {100, 100}}},
        AreaCase{"ATurnedPictureRepaintsAllItSweeps",
                 [](DrawList& l, platform::SdlRenderer&) { l.commands[2].quad = quadAt({20, 20, 60, 4}, 90, {0, 2}); },
                 {{21, 21}, {20, 75}, {29, 29}},
                 {{60, 22}, {155, 155}}},
        // A stroke at a slant, 120 pixels from (30, 30) to about (115, 115): strips along it, not the
        // empty corners of the square around it.
        AreaCase{"ASlantedStrokeRepaintsAlongItselfOnly",
                 [](DrawList& l, platform::SdlRenderer&) { l.commands[2].quad = quadAt({30, 28, 120, 4}, 45, {0, 2}); },
                 {{21, 21}, {29, 29}, {31, 31}, {60, 60}, {61, 58}, {100, 100}, {114, 114}},
                 {{100, 40}, {40, 100}, {95, 42}, {42, 95}, {155, 155}}},
        AreaCase{"APictureAddedUnderTheOpaquePanelIsHiddenByIt", squareAt(3, {110, 30, 20, 20}), {}, {{120, 40}, {25, 25}}},
        AreaCase{"APictureAddedOverThePanelIsRepainted", squareAt(5, {110, 30, 20, 20}), {{120, 40}}, {{25, 25}}},
        AreaCase{"APictureAddedUnderTheEdgeOfThePanelIsRepainted", squareAt(3, {90, 30, 20, 20}), {{95, 35}, {105, 45}}, {{25, 25}}},
        AreaCase{"APictureAddedUnderASeeThroughPanelIsRepainted",
                 [](DrawList& l, platform::SdlRenderer& r) {
                     l.commands[4].color.a = 0.9f;
                     squareAt(3, {110, 30, 20, 20})(l, r);
                 },
                 {{120, 40}},
                 {{25, 25}}},
        AreaCase{"APictureAddedRepaintsOnlyItsPlace",
                 [](DrawList& l, platform::SdlRenderer&) {
                     l.commands.insert(l.commands.begin() + 3, scene().commands[2]);
                     l.commands[3].quad.dst = {100, 40, 10, 10};
                 },
                 {{105, 45}},
                 {{25, 25}, {155, 155}, {60, 100}}},
        AreaCase{"APictureGoneRepaintsOnlyItsPlace",
                 [](DrawList& l, platform::SdlRenderer&) { l.commands.erase(l.commands.begin() + 2); },
                 {{25, 25}},
                 {{155, 155}, {100, 100}}},
        // Taller than its box: the text reaches above and below it.
        AreaCase{"ANewTextRepaintsAllItCovers",
                 [](DrawList& l, platform::SdlRenderer& r) {
                     l.text(r.loadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), "Level 2", 16, {100, 100, 90, 4},
                            engine::TextAlign::MiddleCenter, {1, 1, 1, 1});
                 },
                 {{145, 95}, {145, 109}},
                 {{25, 25}, {155, 155}, {145, 130}}},
        AreaCase{"AChangedCutIsDrawnWhole", [](DrawList& l, platform::SdlRenderer&) { l.commands[0].clip = Rect{0, 0, 100, 200}; }, {}, {}, true},
        AreaCase{"AChangedBackgroundIsDrawnWhole", [](DrawList& l, platform::SdlRenderer&) { l.clear = {1, 0, 0, 1}; }, {}, {}, true},
        AreaCase{"MostOfTheViewChangedIsDrawnWhole", [](DrawList& l, platform::SdlRenderer&) { l.commands[1].color.r = 0.5f; }, {}, {}, true}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

// A turned picture is drawn into an area only where its turned rectangle comes near it, not wherever the
// rectangle around it does: a long diagonal link is nearly all empty there.
struct ReachCase {
    const char* name;
    engine::Quad quad;
    Rect area;
    bool reaches;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class TurnedReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(TurnedReach, FollowsTheTurnedRectangle) {
    DrawList list;
    list.quad(nullptr, GetParam().quad, {1, 1, 1, 1});
    auto renderer = platform::SdlRenderer::createOffscreen({200, 200});
    ASSERT_TRUE(renderer);
    const Rect reach = engine::reachOf(list, *renderer).front();
    EXPECT_EQ(engine::reaches(list.commands.front(), reach, GetParam().area), GetParam().reaches);
}

// A line 141 pixels long and 4 thick from (0, 0) to (100, 100), turned 45 degrees about its left end.
const engine::Quad kDiagonal = quadAt({0, -2, 141.4f, 4}, 45, {0, 2});

INSTANTIATE_TEST_SUITE_P(
    All, TurnedReach,
    ::testing::Values(ReachCase{"AnAreaOnTheLine", kDiagonal, {45, 45, 10, 10}, true},
                      ReachCase{"AnAreaInTheEmptyCornerAbove", kDiagonal, {70, 5, 20, 20}, false},
                      ReachCase{"AnAreaInTheEmptyCornerBelow", kDiagonal, {5, 70, 20, 20}, false},
                      ReachCase{"AnAreaAFewPixelsBesideTheLine", kDiagonal, {55, 44, 4, 4}, true},
                      ReachCase{"AnAreaJustPastItsEnd", kDiagonal, {101, 101, 4, 4}, true},
                      ReachCase{"AStraightPictureEverywhereItCovers", quadAt({0, 0, 100, 100}), {70, 5, 20, 20}, true}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

class RepaintedFrame;

struct Change {
    const char* name;
    std::function<void(RepaintedFrame&)> apply;
    bool inParts = true;  // false: so much moves that the frame is drawn whole
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class RepaintedFrame : public PlayFixture, public ::testing::WithParamInterface<Change> {
public:
    using BoardFixture::e;
    using BoardFixture::press;
    using BoardFixture::screenOf;
    using PlayFixture::seconds;
    using PlayFixture::solve;

protected:
    // An odd size, so pictures land on fractions of a pixel as in most windows.
    void SetUp() override {
        offscreen_ = platform::SdlRenderer::createOffscreen({461, 819});
        ASSERT_TRUE(offscreen_);
        renderer = offscreen_.get();
        play();
        e().setScreenSize(461, 819);
        seconds(2.0);
    }
    Picture onScreen() {
        const auto file = folder_->path / "frame.png";
        EXPECT_TRUE(offscreen_->savePng(file.string()));
        return readPng(file);
    }
    void TearDown() override {
        PlayFixture::TearDown();
        offscreen_.reset();
    }
    std::unique_ptr<platform::SdlRenderer> offscreen_;
};

TEST_P(RepaintedFrame, ShowsWhatAWholeRedrawShows) {
    ASSERT_TRUE(e().render(true));
    GetParam().apply(*this);
    ASSERT_TRUE(e().render()) << "the change is drawn";
    if (GetParam().inParts) EXPECT_GT(offscreen_->repaintedAreas(), 0u) << "repainted in parts";
    else EXPECT_EQ(offscreen_->repaintedAreas(), 0u) << "drawn whole";
    const Picture repainted = onScreen();
    ASSERT_TRUE(e().render(true));
    const Picture whole = onScreen();
    ASSERT_EQ(repainted.argb.size(), whole.argb.size());
    int differing = 0, worst = 0;
    for (int y = 0; y < whole.h; ++y)
        for (int x = 0; x < whole.w; ++x) {
            const Rgb a = repainted.at(x, y), b = whole.at(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > 0) ++differing;
            worst = std::max(worst, d);
        }
    EXPECT_EQ(differing, 0) << "worst difference " << worst;
}

INSTANTIATE_TEST_SUITE_P(
    Play, RepaintedFrame,
    ::testing::Values(
        Change{"LightsDriftAndTheHaloBreathes", [](RepaintedFrame& f) { f.seconds(0.25); }},
        Change{"TheTimerTicks", [](RepaintedFrame& f) { f.seconds(1.0); }},
        Change{"TheBandFollowsThePointer",
               [](RepaintedFrame& f) {
                   const engine::Vec2 at = f.screenOf(1);
                   f.e().post(engine::InputEvent::pointer(engine::PointerPhase::Down, at.x, at.y));
                   f.seconds(0.1);
                   f.e().render();
                   f.e().post(engine::InputEvent::pointer(engine::PointerPhase::Move, at.x + 60, at.y + 45));
                   f.seconds(1.0 / 60);
               }},
        Change{"ALinkLights", [](RepaintedFrame& f) {
                   f.press(1);
                   f.press(2);
                   f.seconds(0.1);
               }},
        Change{"TheWinPanelSlidesIn", [](RepaintedFrame& f) {
                   f.solve();
                   f.seconds(0.6);
               },
               false}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
