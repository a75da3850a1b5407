#pragma once

namespace render {

// How the player wants the window: stored in the settings store, applied by the front end.
struct DisplaySettings {
    enum class Mode { Window = 0, Borderless = 1, Fullscreen = 2 };
    Mode mode = Mode::Window;
    int width = 1280, height = 720; // the window's size, or the full-screen mode's
    bool vsync = true;
    float interfaceScale = 1; // 0.75 .. 1.25
    bool colourBlindSafe = false;
    bool operator==(const DisplaySettings&) const = default;
};

// From the settings store, each value brought into its range (a size of at least 640×360).
DisplaySettings StoredDisplaySettings();
// The window's size as the player left it, kept for the next start.
void StoreWindowSize(int width, int height);
// F11: between a window and borderless full screen, kept.
void StoreDisplayMode(DisplaySettings::Mode mode);

} // namespace render
