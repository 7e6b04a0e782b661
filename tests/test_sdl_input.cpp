// SDL's events as the engine hears them: the mouse, fingers in small slots, the back key, cancels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/SdlInput.h"

using engine::InputEvent;
using engine::PointerPhase;

namespace {

struct Fed {
    platform::SdlInput input{nullptr};
    std::vector<InputEvent> out;
    void feed(const SDL_Event& e) {
        input.handle(e, [&](const InputEvent& ev) {
            if (ev.kind != InputEvent::Kind::MouseAxis) out.push_back(ev);
        });
    }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        feed(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        feed(e);
    }
    void key(SDL_Scancode code, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        feed(e);
    }
    void window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        feed(e);
    }
};

}  // namespace

TEST(SdlInput, MouseIsTouchMinusOneAndPretendMiceAreIgnored) {
    Fed f;
    f.mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    f.mouse(SDL_MOUSEBUTTONUP, 30, 40);
    f.mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);
    ASSERT_EQ(f.out.size(), 2u);
    EXPECT_EQ(f.out[0].phase, PointerPhase::Down);
    EXPECT_EQ(f.out[0].touchId, -1);
    EXPECT_EQ(f.out[1].phase, PointerPhase::Up);
    EXPECT_EQ(f.out[1].x, 30);
}

TEST(SdlInput, FingersTakeTheLowestFreeSlot) {
    Fed f;
    f.finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    f.finger(SDL_FINGERDOWN, 88, 0.1f, 0.1f);
    f.finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    f.finger(SDL_FINGERDOWN, 99, 0.2f, 0.2f);
    ASSERT_EQ(f.out.size(), 4u);
    EXPECT_EQ(f.out[0].touchId, 0);
    EXPECT_EQ(f.out[1].touchId, 1);
    EXPECT_EQ(f.out[2].phase, PointerPhase::Up);
    EXPECT_EQ(f.out[3].touchId, 0);  // the first finger still down is always touch 0
}

TEST(SdlInput, BackKeyOnceAndHeldPressesCancelledWhenFocusGoes) {
    Fed f;
    f.key(SDL_SCANCODE_ESCAPE);
    f.key(SDL_SCANCODE_ESCAPE, true);
    f.key(SDL_SCANCODE_AC_BACK);
    f.key(SDL_SCANCODE_A);
    ASSERT_EQ(f.out.size(), 2u);
    EXPECT_EQ(f.out[0].kind, InputEvent::Kind::Back);
    f.out.clear();
    f.mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    f.feed(focus);
    f.mouse(SDL_MOUSEBUTTONUP, 10, 10);  // its press was cancelled: no second end
    ASSERT_EQ(f.out.size(), 2u);
    EXPECT_EQ(f.out[1].phase, PointerPhase::Cancel);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    f.feed(close);
    EXPECT_TRUE(f.input.quitRequested());
}

TEST(SdlInput, CtrlQQuitsWhileQAndEscapeDoNot) {
    Fed f;
    f.key(SDL_SCANCODE_Q);
    f.key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(f.input.quitRequested());
    EXPECT_EQ(f.out.size(), 1u) << "only the back key reaches the game";
    f.key(SDL_SCANCODE_Q, false, KMOD_RCTRL);
    EXPECT_TRUE(f.input.quitRequested());
}

TEST(SdlInput, AnUncoveredOrResizedWindowAsksForOneRedraw) {
    Fed f;
    EXPECT_FALSE(f.input.takeExposed());
    f.window(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(f.input.takeExposed());
    EXPECT_FALSE(f.input.takeExposed()) << "asked once per event";
    f.window(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_TRUE(f.input.takeExposed());
    f.window(SDL_WINDOWEVENT_MOVED);
    EXPECT_FALSE(f.input.takeExposed());
}
