/*
 * Reads and writes the window's settings in the settings store, one key for each value. Values are
 * clamped as they are read; the store itself is not corrected.
 */
#include "render/DisplaySettings.h"

#include "frontend/OptionsPage.h"
#include "state/StoredKeys.h"

#include <algorithm>

namespace render {

namespace keys = state::keys;

DisplaySettings StoredDisplaySettings() {
    DisplaySettings d;
    // Clamped before the cast, so a stored 7 becomes Fullscreen (2) and not a value outside the
    // enum.
    d.mode = static_cast<DisplaySettings::Mode>(std::clamp(state::Get(keys::DisplayMode), 0, 2));
    // Width and height are clamped separately: a stored 100×5000 reads as 640×4320.
    d.width = std::clamp(state::Get(keys::ResolutionWidth), 640, 7680);
    d.height = std::clamp(state::Get(keys::ResolutionHeight), 360, 4320);
    d.vsync = state::Get(keys::Vsync) != 0;
    d.interfaceScale = std::clamp(state::Get(keys::InterfaceScale), frontend::kMinInterfaceScale,
                                  frontend::kMaxInterfaceScale);
    d.colourBlindSafe = state::Get(keys::ColourPalette) != 0;
    return d;
}

void StoreWindowSize(int width, int height) {
    if (state::Get(keys::ResolutionWidth) != width) state::Set(keys::ResolutionWidth, width);
    if (state::Get(keys::ResolutionHeight) != height) state::Set(keys::ResolutionHeight, height);
}

void StoreDisplayMode(DisplaySettings::Mode mode) { state::Set(keys::DisplayMode, static_cast<int>(mode)); }

} // namespace render
