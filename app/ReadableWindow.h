#pragma once
// The smallest window every text of the game can be read in. No screen draws a text under kSmallestText
// canvas pixels (a test holds every screen to it), so a 9:16 view of at least kLeastPixels / kSmallestText
// of the 720 x 1280 canvas (360 x 640) draws none under kLeastPixels on screen.
#include "platform/SdlRenderer.h"

namespace readable {

inline constexpr float kLeastPixels = 12;
inline constexpr float kSmallestText = 24;

platform::PixelSize leastWindow();
// Every text of the view a window of `drawn` pixels shows is at least kLeastPixels high.
bool fits(platform::PixelSize drawn);

}  // namespace readable
