#include "engine/app/Screen.h"

#include "engine/app/DeviceState.h"

#include <algorithm>

namespace engine {

int Screen::width() { return DeviceState::Get().screenWidth; }
int Screen::height() { return DeviceState::Get().screenHeight; }
float Screen::dpi() { return DeviceState::Get().dpi; }
void Screen::SetSize(int width, int height) {
    DeviceState& d = DeviceState::Get();
    d.screenWidth = std::max(1, width);
    d.screenHeight = std::max(1, height);
}
void Screen::SetDpi(float dpi) { DeviceState::Get().dpi = dpi > 0 ? dpi : 96; }
int Screen::sleepTimeout() { return DeviceState::Get().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { DeviceState::Get().sleepTimeout = timeout; }

} // namespace engine
