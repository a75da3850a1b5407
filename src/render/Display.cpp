/*
 * Decides from two environment variables whether a window can be opened, and words the message for
 * when it cannot; a variable that is set but empty counts as missing.
 */
#include "render/Display.h"

#include <cstdlib>

namespace render {

bool DisplayNamed(const char* x11Display, const char* waylandDisplay) {
    return (x11Display && *x11Display) || (waylandDisplay && *waylandDisplay);
}

bool DisplayAvailable() { return DisplayNamed(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")); }

const char* NoDisplayMessage() {
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set, so no window can open. "
           "Run `stuntgame --headless` (add --automation for scripted runs), or start it under "
           "xvfb-run for a virtual screen.";
}

} // namespace render
