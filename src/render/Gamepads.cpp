/*
 * Routes SDL controller events to an InputMapper or to the binding table, and keeps the opened
 * pads in a small array where a null entry is a free slot. Handle is the way in: it opens and
 * closes pads and records the instance id of the pad last used, which both Rumble and the unplug
 * check compare against.
 */
#include "render/Gamepads.h"

#include "engine/core/Log.h"
#include "frontend/ControlBindings.h"

#include <algorithm>
#include <cstdint>

namespace render {
namespace {

SDL_JoystickID IdOf(SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

} // namespace

Gamepads::Gamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::log::Warning("game controllers unavailable: ", SDL_GetError());
}

Gamepads::~Gamepads() {
    // Pads are closed while the subsystem still runs, because quitting it first could leave these
    // handles dangling.
    for (SDL_GameController* pad : pads_)
        if (pad) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int Gamepads::count() const {
    return static_cast<int>(
        std::count_if(pads_.begin(), pads_.end(), [](SDL_GameController* p) { return p; }));
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index can shift as pads come and go, so pads are compared by instance id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : pads_)
        if (pad && IdOf(pad) == id) return; // SDL reports pads present at start-up once more
    // With every slot taken the pad is ignored; a failed open leaves its slot null, free for a
    // later pad.
    for (SDL_GameController*& pad : pads_)
        if (!pad) {
            pad = SDL_GameControllerOpen(deviceIndex);
            if (pad) engine::log::Info("game controller connected: ", SDL_GameControllerName(pad));
            return;
        }
}

Gamepads::Change Gamepads::Close(SDL_JoystickID id, InputMapper& input) {
    bool known = false;
    for (SDL_GameController*& pad : pads_)
        if (pad && IdOf(pad) == id) {
            engine::log::Info("game controller disconnected: ", SDL_GameControllerName(pad));
            SDL_GameControllerClose(pad);
            pad = nullptr;
            known = true;
        }
    if (!known) return Change::None;
    input.ReleaseAll(); // a trigger held on the lost pad must not keep driving
    if (id != inUse_) return Change::None;
    inUse_ = -1;
    return Change::InUseRemoved;
}

Gamepads::Change Gamepads::Handle(const SDL_Event& e, InputMapper& input,
                                  frontend::ControlBindings& bindings) {
    using frontend::Device;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Open(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        return Close(e.cdevice.which, input);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        inUse_ = e.cbutton.which;
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        // A press that Offer takes ends here, so it does not also work a control. Its release
        // still reaches the mapper, which finds the value already 0 and changes nothing.
        if (down)
            if (const auto pressed = PadInputOfButton(e.cbutton.button);
                pressed && bindings.Offer(Device::Controller, static_cast<int>(*pressed)))
                break;
        input.PadButton(e.cbutton.button, down);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const auto travel = std::abs(static_cast<int>(e.caxis.value));
        // Drift near rest must not claim the pad: 32767 * 0.15 is about 4915, so travel counts
        // from 4916.
        if (travel > 32767 * InputMapper::kDeadZone) inUse_ = e.caxis.which;
        if (const auto moved = PadInputOfAxis(e.caxis.axis, e.caxis.value);
            moved && bindings.Offer(Device::Controller, static_cast<int>(*moved)))
            break;
        input.PadAxis(e.caxis.axis, e.caxis.value);
        break;
    }
    default:
        break;
    }
    return Change::None;
}

void Gamepads::Rumble(float low, float high, int milliseconds) {
    for (SDL_GameController* pad : pads_)
        if (pad && IdOf(pad) == inUse_) {
            // Clamping first keeps the product within 16 bits; 0.5 becomes 32767.
            auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
            SDL_GameControllerRumble(pad, strength(low), strength(high),
                                     static_cast<Uint32>(std::max(0, milliseconds)));
        }
}

} // namespace render
