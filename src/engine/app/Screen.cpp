/*
 * Reads and writes the screen fields in the current engine's DeviceState; the size, density and
 * scale setters correct bad values before storing them.
 */
#include "engine/app/Screen.h"

#include "engine/app/DeviceState.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Screen::width() { return DeviceState::Get().screenWidth; }
int Screen::height() { return DeviceState::Get().screenHeight; }
float Screen::dpi() { return DeviceState::Get().dpi; }
void Screen::SetSize(int width, int height) {
    DeviceState& d = DeviceState::Get();
    // A size of 0 by 0 is stored as 1 by 1.
    d.screenWidth = std::max(1, width);
    d.screenHeight = std::max(1, height);
}
// NaN fails the comparison as well and gives 96.
void Screen::SetDpi(float dpi) { DeviceState::Get().dpi = dpi > 0 ? dpi : 96; }
float Screen::interfaceScale() { return DeviceState::Get().interfaceScale; }
void Screen::SetInterfaceScale(float scale) {
    // clamp would let NaN through, so it is replaced by 1 first.
    DeviceState::Get().interfaceScale = std::clamp(std::isnan(scale) ? 1.0f : scale, 0.5f, 2.0f);
}
int Screen::sleepTimeout() { return DeviceState::Get().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { DeviceState::Get().sleepTimeout = timeout; }

} // namespace engine
