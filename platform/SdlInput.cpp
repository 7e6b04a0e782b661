#include "platform/SdlInput.h"

namespace platform {

using engine::InputEvent;
using engine::PointerPhase;

void SdlInput::pump(const Sink& sink) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, sink);
}

engine::Vec2 SdlInput::mousePixels(float x, float y) const {
    if (!window_) return {x, y};
    int w = 0, h = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pixelW, &pixelH);
    if (w <= 0 || h <= 0) return {x, y};
    return {x * static_cast<float>(pixelW) / static_cast<float>(w), y * static_cast<float>(pixelH) / static_cast<float>(h)};
}

engine::Vec2 SdlInput::fingerPixels(float x, float y) const {
    int pixelW = 1, pixelH = 1;
    if (window_) SDL_GetWindowSizeInPixels(window_, &pixelW, &pixelH);
    return {x * static_cast<float>(pixelW), y * static_cast<float>(pixelH)};
}

int SdlInput::fingerSlot(SDL_TouchID device, SDL_FingerID id) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down && fingers_[i].device == device && fingers_[i].id == id) return static_cast<int>(i);
    return -1;
}

void SdlInput::cancelAll(const Sink& sink) {
    if (mouseDown_) {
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
                PixelSize size{event.window.data1, event.window.data2};
                if (window_) SDL_GetWindowSizeInPixels(window_, &size.w, &size.h);
                if (onResize) onResize(size);
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: exposed_ = true; break;
        case SDL_TEXTINPUT: sink(InputEvent::typed(event.text.text)); break;
        case SDL_KEYDOWN: {
            const SDL_Scancode key = event.key.keysym.scancode;
            // The keys of a text being typed; a held Backspace goes on erasing.
            if (key == SDL_SCANCODE_BACKSPACE) sink(InputEvent::textEdit(engine::TextEdit::Erase));
            if (event.key.repeat) break;
            if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) sink(InputEvent::textEdit(engine::TextEdit::Submit));
            else if (event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL))
                sink(InputEvent::textEdit(engine::TextEdit::Paste));
            else if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK) sink(InputEvent::back());
            // Desktop habits beside the game's own keys: Ctrl+Q quits, F11 switches full screen.
            else if (key == SDL_SCANCODE_Q && (event.key.keysym.mod & KMOD_CTRL)) quit_ = true;
            else if (key == SDL_SCANCODE_F11 && window_) {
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
            fingerAt_[i] = fingerPixels(f.x, f.y);
            const bool up = event.type == SDL_FINGERUP;
            if (up) fingers_[i].down = false;
            sink(InputEvent::pointer(up ? PointerPhase::Up : PointerPhase::Move, fingerAt_[i].x, fingerAt_[i].y, slot));
            break;
        }
        default: break;
    }
}

}  // namespace platform
