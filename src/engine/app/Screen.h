#pragma once

namespace engine {

// The drawing surface in pixels. The windowed front end sets it from the window; headless it stays
// at the UI's reference size, 1920×1080, so canvas coordinates equal screen pixels there.
// Screen coordinates start at the bottom left corner and grow right and up.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // The player's interface size on top of the canvases' fit to the screen (1: as designed).
    static float interfaceScale();
    static void SetInterfaceScale(float scale); // clamped to 0.5 .. 2

    // Seconds of idle before the device may dim the screen; kNeverSleep keeps it on.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

} // namespace engine
