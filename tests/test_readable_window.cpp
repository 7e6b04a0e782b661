// The smallest window every text of the game can be read in, and which windows are smaller.
#include <gtest/gtest.h>

#include "app/ReadableWindow.h"

namespace {

struct WindowCase {
    int w, h;
    bool fits;
};
// gtest finds PrintTo through the namespace of its argument, so it must stay beside WindowCase; a
// failure then names the size, such as 359x640.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class ReadableWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ReadableWindow, FitsWhenItsViewDrawsNoTextUnderTwelvePixels) {
    EXPECT_EQ(readable::fits({GetParam().w, GetParam().h}), GetParam().fits);
}

// Both sides must reach the minimum: 1080x600 is wide enough but too short, and 359x640 is one
// pixel too narrow.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ReadableWindow,
    ::testing::Values(WindowCase{360, 640, true}, WindowCase{359, 640, false}, WindowCase{360, 639, false},
                      WindowCase{486, 864, true}, WindowCase{1920, 640, true}, WindowCase{346, 614, false},
                      WindowCase{390, 844, true}, WindowCase{1080, 600, false}));

TEST(ReadableWindow, IsTheViewThatDrawsTheSmallestTextAtTwelvePixels) {
    const platform::PixelSize least = readable::leastWindow();
    EXPECT_EQ(least, (platform::PixelSize{360, 640}));
    // At 360 pixels for a width of 720 units, text is drawn at half its size.
    EXPECT_FLOAT_EQ(readable::kSmallestText * static_cast<float>(least.w) / 720, readable::kLeastPixels);
}

}  // namespace
