/*
 * Drains SDL's event queue and calls the sink at once for whatever each event means to the game,
 * so the sink sees input in SDL's order. Between events it remembers what is held: the mouse
 * button, a slot for each finger, and which way each open gamepad's stick leans. A release whose
 * press is unknown or already cancelled is therefore dropped, and a cancel can end each held press
 * where it last was. Closing, uncovering and resizing do not go to the sink; they set flags for
 * the caller to read or call onResize. Pointer id -1 is the mouse, 0 and up are finger slots.
 */
#include "platform/SdlInput.h"

#include <algorithm>

#include "engine/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Gamepads.h"
#endif

namespace platform {

using engine::InputEvent;
using engine::NavKey;
using engine::PointerPhase;

// pads_ holds plain SDL handles that nothing else here closes, so this object has to go before
// SDL's game controllers are shut down.
SdlInput::~SdlInput() {
    for (const Pad& p : pads_) SDL_GameControllerClose(p.controller);
}

// Works on scancodes, the key's place on the keyboard, so the layout does not matter. The
// modifiers count for Tab alone. None means the key is free for the shortcuts that handle tries
// next.
std::optional<InputEvent> SdlInput::keyEvent(SDL_Scancode key, Uint16 mod) {
    switch (key) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return InputEvent::back();
        case SDL_SCANCODE_UP: return InputEvent::navigate(NavKey::Up);
        case SDL_SCANCODE_DOWN: return InputEvent::navigate(NavKey::Down);
        case SDL_SCANCODE_LEFT: return InputEvent::navigate(NavKey::Left);
        case SDL_SCANCODE_RIGHT: return InputEvent::navigate(NavKey::Right);
        case SDL_SCANCODE_TAB: return InputEvent::navigate((mod & KMOD_SHIFT) ? NavKey::Previous : NavKey::Next);
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE: return InputEvent::navigate(NavKey::Press);
        default: return std::nullopt;
    }
}

// Example: "Shift+Tab" loses its first six characters, "Tab" gives the Tab scancode, and the pair
// comes back with KMOD_LSHIFT, which keyEvent turns into Previous. "Shift+" alone leaves an empty
// key and gives none.
std::optional<std::pair<SDL_Scancode, Uint16>> SdlInput::keyNamed(const std::string& name) {
    const std::string shift = "Shift+";
    const bool shifted = name.rfind(shift, 0) == 0;
    const std::string key = shifted ? name.substr(shift.size()) : name;
    // The keys the game hears are named alike as keys and as scancodes; a scancode needs no keyboard map.
    // Written exactly as SDL writes it ("Return", not "return"), so a script reads the same everywhere.
    const SDL_Scancode code = key.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(key.c_str());
    // SDL's lookup ignores case, so "return" does find a code; comparing with the name SDL gives
    // that code is what refuses it.
    if (code == SDL_SCANCODE_UNKNOWN || key != SDL_GetScancodeName(code)) return std::nullopt;
    return std::pair{code, static_cast<Uint16>(shifted ? KMOD_LSHIFT : KMOD_NONE)};
}

// Each event made here is one that keyEvent can make too, so the game need not know whether a key
// or a gamepad was used.
std::optional<InputEvent> SdlInput::padEvent(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return InputEvent::navigate(NavKey::Up);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return InputEvent::navigate(NavKey::Down);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return InputEvent::navigate(NavKey::Left);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return InputEvent::navigate(NavKey::Right);
        case SDL_CONTROLLER_BUTTON_A: return InputEvent::navigate(NavKey::Press);
        case SDL_CONTROLLER_BUTTON_B: return InputEvent::back();
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return InputEvent::navigate(NavKey::Previous);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return InputEvent::navigate(NavKey::Next);
        default: return std::nullopt;
    }
}

// SDL announces a new gamepad by its device index, which shifts as devices come and go; pads_ is
// keyed by the instance id, which stays the same while the gamepad is connected.
void SdlInput::padAdded(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts the openings of a controller, so a second entry for the same gamepad would need a
    // second close, and padRemoved takes out only one.
    if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; })) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        engine::log::write(std::string("input: a gamepad cannot be opened: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(c);
    engine::log::write(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
    pads_.push_back({c, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))});
}

// Takes the instance id, not a device index. An id that was never opened is ignored, and the
// stick's remembered lean goes with the entry.
void SdlInput::padRemoved(SDL_JoystickID id) {
    const auto gone = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (gone == pads_.end()) return;
    SDL_GameControllerClose(gone->controller);
    pads_.erase(gone);
    engine::log::write("input: gamepad disconnected");
}

// Makes one focus step of each push of the left stick. A step is sent when the value passes half
// way, and no other until the stick has come back under a quarter. Values of 20000, 10000, 8000,
// 20000 on the x axis give Right, nothing, nothing (the lean is cleared), Right. The gap between
// the two limits keeps a stick trembling near one of them from sending a burst of steps.
void SdlInput::stick(const SDL_ControllerAxisEvent& axis, const Sink& sink) {
    const bool across = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!across && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const auto pad = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == axis.which; });
    if (pad == pads_.end()) return;
    // Each axis has its own lean, so a diagonal push can send one step across and one down.
    int& lean = across ? pad->leanX : pad->leanY;
    const int value = axis.value;
    if (lean != 0) {
        // Multiplying by the lean makes one test serve both sides: leaning -1, a value of -10000
        // gives 10000 and stays held, while -8000 gives 8000, under 8192, and lets go.
        if (value * lean < 32768 / 4) lean = 0;
        return;
    }
    if (value > 32767 / 2 || value < -32768 / 2) {
        lean = value > 0 ? 1 : -1;
        // SDL's y axis grows downwards, as the screen's.
        sink(InputEvent::navigate(across ? (lean > 0 ? NavKey::Right : NavKey::Left) : (lean > 0 ? NavKey::Down : NavKey::Up)));
    }
}

void SdlInput::pump(const Sink& sink) {
#ifdef __EMSCRIPTEN__
    web::startPadsOnceSeen();
#endif
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, sink);
}

// SDL gives mouse positions in window points. In a window 800 points and 1600 pixels wide, x = 100
// becomes 200. It only scales and adds no offset, so it serves for distances as well as positions.
engine::Vec2 SdlInput::mousePixels(float x, float y) const {
    if (!window_) return {x, y};
    int w = 0, h = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pixelW, &pixelH);
    // A window without a size would mean dividing by zero.
    if (w <= 0 || h <= 0) return {x, y};
    return {x * static_cast<float>(pixelW) / static_cast<float>(w), y * static_cast<float>(pixelH) / static_cast<float>(h)};
}

// SDL gives finger positions as fractions of the window: 0.5 across 1080 pixels is 540. Without a
// window the fraction is passed on unchanged.
engine::Vec2 SdlInput::fingerPixels(float x, float y) const {
    int pixelW = 1, pixelH = 1;
    if (window_) SDL_GetWindowSizeInPixels(window_, &pixelW, &pixelH);
    return {x * static_cast<float>(pixelW), y * static_cast<float>(pixelH)};
}

// A freed slot keeps its old ids, so only slots still down may match. The device is compared too,
// since a finger id is known only within its touch device.
int SdlInput::fingerSlot(SDL_TouchID device, SDL_FingerID id) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down && fingers_[i].device == device && fingers_[i].id == id) return static_cast<int>(i);
    return -1;
}

void SdlInput::cancelAll(const Sink& sink) {
    if (mouseDown_) {
        // Cleared before the sink hears of it; the button's later release then finds no press and
        // is dropped in handle.
        mouseDown_ = false;
        sink(InputEvent::pointer(PointerPhase::Cancel, mouseAt_.x, mouseAt_.y, -1));
    }
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down) {
            fingers_[i].down = false;
            sink(InputEvent::pointer(PointerPhase::Cancel, fingerAt_[i].x, fingerAt_[i].y, static_cast<int>(i)));
        }
}

void SdlInput::handle(const SDL_Event& event, const Sink& sink) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: cancelAll(sink); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll(sink);
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                exposed_ = true;
                // The event's own numbers are in window points, so with a window the size is asked
                // for again in pixels.
                PixelSize size{event.window.data1, event.window.data2};
                if (window_) SDL_GetWindowSizeInPixels(window_, &size.w, &size.h);
                if (onResize) onResize(size);
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: exposed_ = true; break;
        // While SDL's text input is on, a space arrives both as text here and as a Press from its
        // key event.
        case SDL_TEXTINPUT: sink(InputEvent::typed(event.text.text)); break;
        case SDL_KEYDOWN: {
            const SDL_Scancode key = event.key.keysym.scancode;
            // The keys of a text being typed; a held Backspace goes on erasing. Enter hands the text in and
            // presses the focused control too: a text field reads the one while it has the focus, the ring's
            // control the other.
            if (key == SDL_SCANCODE_BACKSPACE) sink(InputEvent::textEdit(engine::TextEdit::Erase));
            // Submit goes out before the Press that keyEvent makes of the same key below.
            if (!event.key.repeat && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER))
                sink(InputEvent::textEdit(engine::TextEdit::Submit));
            const std::optional<InputEvent> meant = keyEvent(key, event.key.keysym.mod);
            // Held, an arrow or Tab goes on moving the focus; nothing else repeats.
            const bool moves = meant && meant->kind == InputEvent::Kind::Nav && meant->nav != NavKey::Press;
            // This also stops a held Ctrl+V from pasting again and a held F11 from flicking in and
            // out of full screen.
            if (event.key.repeat && !moves) break;
            if (meant) sink(*meant);
            else if (event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL))
                sink(InputEvent::textEdit(engine::TextEdit::Paste));
            // Desktop habits beside the game's own keys: Ctrl+Q quits, F11 switches full screen.
            else if (key == SDL_SCANCODE_Q && (event.key.keysym.mod & KMOD_CTRL)) quit_ = true;
            else if (key == SDL_SCANCODE_F11 && window_) {
                // The desktop full screen flag contains the plain one's bit, so this test
                // recognises either kind.
                const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
        }
        // Fingers also arrive as a pretend mouse; they are taken from their own events below.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (!down && !mouseDown_) break;  // its press was cancelled
            mouseDown_ = down;
            mouseAt_ = mousePixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            sink(InputEvent::pointer(down ? PointerPhase::Down : PointerPhase::Up, mouseAt_.x, mouseAt_.y, -1));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Kept up to date with no button down as well; a Move is sent either way.
            mouseAt_ = mousePixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            sink(InputEvent::pointer(PointerPhase::Move, mouseAt_.x, mouseAt_.y, -1));
            const engine::Vec2 moved = mousePixels(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
            InputEvent axis;
            axis.kind = InputEvent::Kind::MouseAxis;
            axis.dx = moved.x;
            axis.dy = moved.y;
            sink(axis);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Wheel notches, turned so that positive dy is towards the bottom of the screen like the pointer.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent axis;
            axis.kind = InputEvent::Kind::MouseAxis;
            axis.dx = event.wheel.preciseX * flip;
            // SDL counts a turn away from the user as positive: one notch of 1 gives dy = -1, or 1
            // when the system reports the direction flipped.
            axis.dy = -event.wheel.preciseY * flip;
            sink(axis);
            break;
        }
        case SDL_FINGERDOWN: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (fingerSlot(f.touchId, f.fingerId) >= 0) break;
            // The lowest free slot: the first finger still down is always touch 0.
            std::size_t slot = 0;
            while (slot < fingers_.size() && fingers_[slot].down) ++slot;
            // Both lists grow together and never shrink, so a slot is a valid index in each. With
            // slots 0 and 1 held and 0 lifted, the next finger takes 0 while the other keeps 1.
            if (slot == fingers_.size()) {
                fingers_.emplace_back();
                fingerAt_.emplace_back();
            }
            fingers_[slot] = {f.touchId, f.fingerId, true};
            fingerAt_[slot] = fingerPixels(f.x, f.y);
            sink(InputEvent::pointer(PointerPhase::Down, fingerAt_[slot].x, fingerAt_[slot].y, static_cast<int>(slot)));
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            const int slot = fingerSlot(f.touchId, f.fingerId);
            if (slot < 0) break;
            const auto i = static_cast<std::size_t>(slot);
            // Stored before the release is sent, so an Up carries the place where the finger left
            // the glass.
            fingerAt_[i] = fingerPixels(f.x, f.y);
            const bool up = event.type == SDL_FINGERUP;
            if (up) fingers_[i].down = false;
            sink(InputEvent::pointer(up ? PointerPhase::Up : PointerPhase::Move, fingerAt_[i].x, fingerAt_[i].y, slot));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: padAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: padRemoved(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
            // Only gamepads opened by padAdded are heard. SDL does not repeat a held controller
            // button, so unlike a held arrow key the pad's cross moves the focus once for each
            // press.
            if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == event.cbutton.which; }))
                if (const auto meant = padEvent(static_cast<SDL_GameControllerButton>(event.cbutton.button))) sink(*meant);
            break;
        case SDL_CONTROLLERAXISMOTION: stick(event.caxis, sink); break;
        default: break;
    }
}

}  // namespace platform
