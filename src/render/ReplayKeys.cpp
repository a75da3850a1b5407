/*
 * Turns the keyboard's held state into single presses by comparing it with the state of the
 * previous Poll.
 */
#include "render/ReplayKeys.h"

#include <SDL.h>

namespace render {

ReplayKeys::Presses ReplayKeys::Poll() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const std::array<bool, 4> now{
        keys[SDL_SCANCODE_SPACE] != 0,
        keys[SDL_SCANCODE_LEFT] != 0 || keys[SDL_SCANCODE_MINUS] != 0 || keys[SDL_SCANCODE_KP_MINUS] != 0,
        keys[SDL_SCANCODE_RIGHT] != 0 || keys[SDL_SCANCODE_EQUALS] != 0 || keys[SDL_SCANCODE_KP_PLUS] != 0,
        keys[SDL_SCANCODE_ESCAPE] != 0};
    // A key held across polls counts once, and so does swapping Left for minus without a gap.
    Presses pressed{now[0] && !down_[0], now[1] && !down_[1], now[2] && !down_[2], now[3] && !down_[3]};
    down_ = now;
    return pressed;
}

} // namespace render
