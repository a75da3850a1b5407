#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

namespace render {

// The game's icon drawn in code (the installed one is dist/stuntgame.svg, the same picture): a
// red car leaving a ramp under an evening sky. Rows top to bottom, RGBA.
inline constexpr int kIconSize = 64;
std::array<std::uint32_t, kIconSize * kIconSize> IconPixels();

// Gives the window its icon (the title bar and the task switcher show it).
void SetWindowIcon(SDL_Window* window);

} // namespace render
