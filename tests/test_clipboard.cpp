// The clipboard seam: the system's through SDL, and the one a run without a window keeps to itself.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "Headless.h"
#include "engine/NullPlatform.h"
#include "platform/SdlClipboard.h"

namespace {

// SDL's own clipboard answers without a display too (the dummy driver keeps the text in SDL).
TEST(SdlClipboard, GivesBackWhatItWasGivenAndNothingBeforeIt) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    platform::SdlClipboard clipboard;
    const bool empty = clipboard.text().empty();
    EXPECT_TRUE(clipboard.setText("ABC 23-\xC3\xA9"));
    EXPECT_EQ(clipboard.text(), "ABC 23-\xC3\xA9");
    SDL_Quit();
    EXPECT_TRUE(empty);
}

TEST(EngineClipboard, WithoutOneGivenCopiesStayInTheRunAndARefusalTakesNothing) {
    engine::MemoryPreferences prefs;
    engine::EngineSetup setup;
    setup.prefs = &prefs;
    {
        engine::Engine e(setup);
        EXPECT_TRUE(e.clipboard().setText("K3"));
        EXPECT_EQ(e.clipboard().text(), "K3");
    }
    Headless h;
    h.clipboard.refuses = true;
    EXPECT_FALSE(h.e().clipboard().setText("K3"));
    EXPECT_EQ(h.e().clipboard().text(), "");
    EXPECT_EQ(h.clipboard.copied, std::vector<std::string>{"K3"});
}

}  // namespace
