#pragma once
// Turns SDL's events into the engine's input events: the mouse, fingers, the back key, the focus keys,
// typed text and its keys (Backspace, Enter, Ctrl+V), and gamepads (SDL's game controllers, opened as they
// are plugged in and closed as they go). Positions are in the pixels the renderer draws at, whatever the
// screen's density.
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/InputEvent.h"
#include "platform/SdlRenderer.h"

namespace platform {

class SdlInput {
public:
    using Sink = std::function<void(const engine::InputEvent&)>;

    // `window` is the one positions are measured in; none (offscreen) leaves mouse positions as they come.
    explicit SdlInput(SDL_Window* window) : window_(window) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // What a key means to the game: Escape (and a phone's back key) the back key, the arrows, Tab and
    // Shift+Tab, Enter and Space the focus keys; none for keys it has no use for.
    static std::optional<engine::InputEvent> keyEvent(SDL_Scancode key, Uint16 mod);
    // A key by SDL's name for it ("Right", "Return", "Tab", "Escape"), with "Shift+" before it for Shift.
    static std::optional<std::pair<SDL_Scancode, Uint16>> keyNamed(const std::string& name);
    // What a gamepad button means: the d-pad moves, A presses, B is the back key, the shoulder buttons go
    // back and on as Shift+Tab and Tab do.
    static std::optional<engine::InputEvent> padEvent(SDL_GameControllerButton button);
    // The gamepads open now.
    int padCount() const { return static_cast<int>(pads_.size()); }

    // Reads every waiting SDL event and hands each input event to `sink`.
    void pump(const Sink& sink);
    void handle(const SDL_Event& event, const Sink& sink);

    // The player closed the window or the system asked the game to quit.
    bool quitRequested() const { return quit_; }
    // Called when the window's drawing size changes.
    std::function<void(PixelSize)> onResize;
    // True once after the window was uncovered, resized or lost its drawing: what it showed may be gone.
    bool takeExposed() {
        const bool was = exposed_;
        exposed_ = false;
        return was;
    }

private:
    struct Finger {
        SDL_TouchID device = 0;
        SDL_FingerID id = 0;
        bool down = false;
    };
    int fingerSlot(SDL_TouchID device, SDL_FingerID id) const;
    engine::Vec2 mousePixels(float x, float y) const;
    engine::Vec2 fingerPixels(float x, float y) const;
    // Ends every press still held: the game left the foreground and will not hear the release.
    void cancelAll(const Sink& sink);
    void padAdded(int deviceIndex);
    void padRemoved(SDL_JoystickID id);
    // A stick pushed past half way is one arrow press; it must come back under a quarter to press again.
    void stick(const SDL_ControllerAxisEvent& axis, const Sink& sink);

    SDL_Window* window_;
    bool quit_ = false;
    bool exposed_ = false;
    bool mouseDown_ = false;
    engine::Vec2 mouseAt_;
    std::vector<Finger> fingers_;  // the slot index is the touch id handed to the engine
    std::vector<engine::Vec2> fingerAt_;
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        int leanX = 0, leanY = 0;  // the left stick's arrow held: -1, 0, 1 on each axis
    };
    std::vector<Pad> pads_;
};

}  // namespace platform
