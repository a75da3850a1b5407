#pragma once

namespace render {

// Exit code of a windowed start without a display (or when no window can be opened).
inline constexpr int kExitNoDisplay = 3;

// SDL would quietly fall back to its off-screen driver without a display, so the game asks the
// environment itself: an X11 or Wayland display must be named.
bool DisplayNamed(const char* x11Display, const char* waylandDisplay);
bool DisplayAvailable(); // from DISPLAY and WAYLAND_DISPLAY

// The line shown when there is no display (or the window fails): it names the cause and the way out.
const char* NoDisplayMessage();

} // namespace render
