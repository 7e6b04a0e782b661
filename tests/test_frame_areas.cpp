// Repainting only what changed: the real play screen drawn offscreen, changed the ways play changes it, then
// repainted in parts; the picture must be the one a whole redraw gives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "PlayFixture.h"
#include "PngPicture.h"
#include "platform/SdlRenderer.h"

namespace {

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
