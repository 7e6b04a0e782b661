#pragma once
// Turns SDL's events into the engine's input events: the mouse, fingers, the back key, typed text and its
// keys (Backspace, Enter, Ctrl+V). Positions are in the pixels the renderer draws at, whatever the screen's
// density.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/InputEvent.h"
#include "platform/SdlRenderer.h"

namespace platform {

class SdlInput {
public:
    using Sink = std::function<void(const engine::InputEvent&)>;

    // `window` is the one positions are measured in; none (offscreen) leaves mouse positions as they come.
    explicit SdlInput(SDL_Window* window) : window_(window) {}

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

    SDL_Window* window_;
    bool quit_ = false;
    bool exposed_ = false;
    bool mouseDown_ = false;
    engine::Vec2 mouseAt_;
    std::vector<Finger> fingers_;  // the slot index is the touch id handed to the engine
    std::vector<engine::Vec2> fingerAt_;
};

}  // namespace platform
