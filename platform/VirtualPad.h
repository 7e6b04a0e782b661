#pragma once
// A gamepad made in software with SDL's virtual joystick, which a script presses (its `pad` command): it is
// plugged in, and its buttons reach the game, through the same SDL events and SdlInput as a real gamepad's.
#include <SDL.h>

#include <optional>
#include <string>

#include "platform/SdlInput.h"

namespace platform {

class VirtualPad {
public:
    VirtualPad() = default;
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // A button by the script's name for it: "a", "b", "up", "down", "left", "right", "lb", "rb" (and SDL's
    // own names, "dpup", "leftshoulder", ...).
    static std::optional<SDL_GameControllerButton> buttonNamed(const std::string& name);

    // Sets a button down or up and hands what `input` makes of SDL's events about this pad to `sink`. The
    // first press plugs the pad in; false, with a log line, when SDL has no virtual joystick to give.
    bool set(SDL_GameControllerButton button, bool down, SdlInput& input, const SdlInput::Sink& sink);

private:
    bool plugIn();
    // Reads SDL's events about this pad (the others wait in the queue) and hands them to `input`.
    void deliver(SdlInput& input, const SdlInput::Sink& sink) const;

    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
    bool failed_ = false;
};

}  // namespace platform
