// SDL's events as the engine hears them: the mouse, fingers in small slots, the back key, cancels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/SdlInput.h"
#include "platform/VirtualPad.h"

using engine::InputEvent;
using engine::PointerPhase;

namespace {

// Feeds hand-made SDL events to an SdlInput and keeps what comes out, in order. Each test, and
// each row of the key table, makes a new one, so held presses, finger slots and the quit and
// redraw flags never carry over.
struct Fed {
    platform::SdlInput input{nullptr};
    std::vector<InputEvent> out;
    void feed(const SDL_Event& e) {
        input.handle(e, [&](const InputEvent& ev) {
            // Mouse axis events are left out so that the tests can count exactly the presses, keys
            // and cancels they caused.
            if (ev.kind != InputEvent::Kind::MouseAxis) out.push_back(ev);
        });
    }
    // Fills the button part of the event, so `type` has to be SDL_MOUSEBUTTONDOWN or
    // SDL_MOUSEBUTTONUP. `which` tells a real mouse (0 here) from the one SDL makes up out of
    // touches, SDL_TOUCH_MOUSEID.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        feed(e);
    }
    // `id` is SDL's own finger number, which can be any value; `x` and `y` are fractions of the
    // window from 0 to 1, not pixels. The touch device is the same for every finger, so the id
    // alone tells them apart.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        feed(e);
    }
    // Sends a key press and no release; `repeat` marks the presses SDL keeps sending while a key
    // is held.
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
    // This press comes from SDL's touch mouse and must add nothing, so three events in give two
    // out. Were it let through, one touch would count both as a finger and as a mouse.
    f.mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);
    ASSERT_EQ(f.out.size(), 2u);
    EXPECT_EQ(f.out[0].phase, PointerPhase::Down);
    EXPECT_EQ(f.out[0].touchId, -1);
    EXPECT_EQ(f.out[1].phase, PointerPhase::Up);
    EXPECT_EQ(f.out[1].x, 30);
}

// Finger 77 takes slot 0 and 88 takes slot 1; lifting 77 frees slot 0, so 99 gets 0 and not 2.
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
    // Four presses give two events: Escape and the back key one each, the held repeat and the
    // letter none.
    ASSERT_EQ(f.out.size(), 2u);
    EXPECT_EQ(f.out[0].kind, InputEvent::Kind::Back);
    // Emptied so that the next count covers the mouse alone: its Down, then the Cancel that losing
    // focus brings.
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
    // The right Ctrl on its own is enough: KMOD_CTRL holds the bits of both sides, so a test for
    // equality with it would miss this press.
    f.key(SDL_SCANCODE_Q, false, KMOD_RCTRL);
    EXPECT_TRUE(f.input.quitRequested());
}

// takeExposed() reads the flag and clears it, so each check here also resets it for the next
// window event.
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

namespace {

// One key press and the event it must give. For a Back row `nav` is mere filler and is not
// compared.
struct KeyCase {
    SDL_Scancode code;
    Uint16 mod;
    InputEvent::Kind kind;
    engine::NavKey nav;
};

}  // namespace

TEST(SdlInput, TheFocusKeysAndTheirRepeats) {
    using engine::NavKey;
    const KeyCase cases[] = {
        {SDL_SCANCODE_UP, KMOD_NONE, InputEvent::Kind::Nav, NavKey::Up},
        {SDL_SCANCODE_DOWN, KMOD_NONE, InputEvent::Kind::Nav, NavKey::Down},
        {SDL_SCANCODE_LEFT, KMOD_NONE, InputEvent::Kind::Nav, NavKey::Left},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, InputEvent::Kind::Nav, NavKey::Right},
        {SDL_SCANCODE_TAB, KMOD_NONE, InputEvent::Kind::Nav, NavKey::Next},
        {SDL_SCANCODE_TAB, KMOD_RSHIFT, InputEvent::Kind::Nav, NavKey::Previous},
        {SDL_SCANCODE_RETURN, KMOD_NONE, InputEvent::Kind::Nav, NavKey::Press},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, InputEvent::Kind::Nav, NavKey::Press},
        {SDL_SCANCODE_SPACE, KMOD_NONE, InputEvent::Kind::Nav, NavKey::Press},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, InputEvent::Kind::Back, NavKey::Press},
    };
    for (const KeyCase& c : cases) {
        Fed f;
        f.key(c.code, false, c.mod);
        f.key(c.code, true, c.mod);  // held
        // Right, for example, gives two events for the press and its repeat, while Return and
        // Escape give one.
        const bool repeats = c.kind == InputEvent::Kind::Nav && c.nav != NavKey::Press;
        // Enter also hands in a text being typed (a text event of its own, read by a text field).
        std::vector<InputEvent> focus;
        std::copy_if(f.out.begin(), f.out.end(), std::back_inserter(focus), [](const InputEvent& e) { return e.kind != InputEvent::Kind::Text; });
        ASSERT_EQ(focus.size(), repeats ? 2u : 1u) << SDL_GetScancodeName(c.code) << ": a held arrow or Tab moves on, nothing else repeats";
        EXPECT_EQ(focus[0].kind, c.kind) << SDL_GetScancodeName(c.code);
        if (c.kind == InputEvent::Kind::Nav) {
            EXPECT_EQ(focus[0].nav, c.nav) << SDL_GetScancodeName(c.code);
        }
    }
    // A script names them as SDL does, exactly.
    EXPECT_EQ(platform::SdlInput::keyNamed("Return"), (std::pair{SDL_SCANCODE_RETURN, Uint16{KMOD_NONE}}));
    // Named Shift is the left one, while the table above presses Tab with the right one; both
    // sides are covered this way.
    EXPECT_EQ(platform::SdlInput::keyNamed("Shift+Tab"), (std::pair{SDL_SCANCODE_TAB, Uint16{KMOD_LSHIFT}}));
    // Wrong case, a modifier without a key, a misspelling and an empty name each give no key.
    for (const char* wrong : {"return", "Shift+", "Enterr", ""}) EXPECT_FALSE(platform::SdlInput::keyNamed(wrong)) << wrong;
}

namespace {

// The d-pad, A, B and the shoulders, as a plugged-in gamepad sends them.
struct PadCase {
    const char* name;
    InputEvent::Kind kind;
    engine::NavKey nav;
};

}  // namespace

// A gamepad plugged in while the game runs, pressed and pulled out again: SDL's virtual joystick, so the
// events come through SDL's own game controller layer as a real one's would.
TEST(SdlInput, AGamepadPluggedInIsHeardAndLetGoWhenItGoes) {
    using engine::NavKey;
    // The controller subsystem must be running before the virtual pad is made, and the quit at the
    // end of the test balances this start.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Fed f;
    // Unlike Fed's own feed, this keeps every event, so the count of one per button leaves no room
    // for strays.
    const auto sink = [&](const InputEvent& ev) { f.out.push_back(ev); };
    const PadCase cases[] = {{"a", InputEvent::Kind::Nav, NavKey::Press}, {"b", InputEvent::Kind::Back, NavKey::Press},
                             {"up", InputEvent::Kind::Nav, NavKey::Up},   {"right", InputEvent::Kind::Nav, NavKey::Right},
                             {"lb", InputEvent::Kind::Nav, NavKey::Previous}, {"rb", InputEvent::Kind::Nav, NavKey::Next}};
    {
        // The pad lives in this inner block so that it is gone, as if pulled out, while `f.input`
        // still exists to notice.
        platform::VirtualPad pad;
        for (const PadCase& c : cases) {
            f.out.clear();
            const auto button = platform::VirtualPad::buttonNamed(c.name);
            ASSERT_TRUE(button) << c.name;
            ASSERT_TRUE(pad.set(*button, true, f.input, sink)) << c.name;
            pad.set(*button, false, f.input, sink);
            ASSERT_EQ(f.out.size(), 1u) << c.name << ": one event for the press, none for the release";
            EXPECT_EQ(f.out[0].kind, c.kind) << c.name;
            if (c.kind == InputEvent::Kind::Nav) {
                EXPECT_EQ(f.out[0].nav, c.nav) << c.name;
            }
        }
        EXPECT_EQ(f.input.padCount(), 1);
        // The left stick pushed is one arrow until it comes back.
        f.out.clear();
        SDL_Event axis{};
        axis.type = SDL_CONTROLLERAXISMOTION;
        // Axis events carry an instance id, not a device index, so the index is translated. Taking
        // the last index counts on the virtual pad being the last device in SDL's list.
        axis.caxis.which = SDL_JoystickGetDeviceInstanceID(SDL_NumJoysticks() - 1);
        axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        // The first value gives Left; -32000 is still the same push and gives nothing; -2000 is
        // near enough the middle to let go; the second -30000 gives Left again. Hence two events
        // from four.
        for (Sint16 v : {Sint16(-30000), Sint16(-32000), Sint16(-2000), Sint16(-30000)}) {
            axis.caxis.value = v;
            f.feed(axis);
        }
        ASSERT_EQ(f.out.size(), 2u);
        EXPECT_EQ(f.out[1].nav, NavKey::Left);
    }
    // The input learns that the pad has gone by working through SDL's events, so the count is read
    // after this pump; whatever it sends out is dropped.
    f.input.pump([](const InputEvent&) {});
    EXPECT_EQ(f.input.padCount(), 0) << "pulled out, it is closed";
    EXPECT_FALSE(platform::VirtualPad::buttonNamed("z"));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
