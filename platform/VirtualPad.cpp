/*
 * Turns a scripted button press into events from an SDL virtual joystick and feeds them to
 * SdlInput. `set` plugs the pad in if needed, drains the waiting events, changes the button and
 * drains again, so the press is handled before it returns. `id_`, taken when the pad is opened,
 * picks its events out of the shared queue.
 */
#include "platform/VirtualPad.h"

#include <vector>

#include "engine/Log.h"

namespace platform {

// Detaching takes a device index, which shifts as devices come and go, so the pad is looked up by
// its instance id.
VirtualPad::~VirtualPad() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
}

std::optional<SDL_GameControllerButton> VirtualPad::buttonNamed(const std::string& name) {
    static const std::pair<const char*, SDL_GameControllerButton> shortNames[] = {
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},         {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},     {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},    {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    };
    // The short names go first; any other, such as "a", is left to SDL's own table.
    for (const auto& [n, b] : shortNames)
        if (name == n) return b;
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return b;
}

bool VirtualPad::plugIn() {
    if (joystick_) return true;
    if (failed_) return false;
    // Set ahead of the attempt, so each early return leaves it set and later presses fail at once
    // without another log line.
    failed_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::log::write(std::string("pad: no gamepads here: ") + SDL_GetError());
        return false;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each button; with 6 axes the mask below is (1 << 6) - 1 = 63.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Linklight script pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0 || !(joystick_ = SDL_JoystickOpen(index))) {
        engine::log::write(std::string("pad: SDL gives no virtual joystick: ") + SDL_GetError());
        return false;
    }
    id_ = SDL_JoystickInstanceID(joystick_);
    failed_ = false;
    return true;
}

void VirtualPad::deliver(SdlInput& input, const SdlInput::Sink& sink) const {
    SDL_PumpEvents();
    // Held back until the queue is drained: pushed back inside the loop, they would be taken again
    // without end.
    std::vector<SDL_Event> others;
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE) == 1) {
        // The device events name the pad by its index, the others by its id.
        const bool device = e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_JOYDEVICEADDED;
        const bool ours = device ? SDL_JoystickGetDeviceInstanceID(e.cdevice.which) == id_ : e.cdevice.which == id_;
        if (ours) input.handle(e, sink);
        else others.push_back(e);
    }
    // Whatever belongs to another pad waits for the game's own reading.
    for (SDL_Event& o : others) SDL_PushEvent(&o);
}

bool VirtualPad::set(SDL_GameControllerButton button, bool down, SdlInput& input, const SdlInput::Sink& sink) {
    if (!plugIn()) return false;
    deliver(input, sink);  // the pad's arrival, the first time
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    // The button's new state becomes events only when SDL updates its joysticks.
    SDL_JoystickUpdate();
    deliver(input, sink);
    return true;
}

}  // namespace platform
