#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine::ui {
class Text;
}

namespace frontend {

// The settings panel's display and sound page: how the window is shown (window, borderless full
// screen, full screen), its resolution and vsync, the interface scale, the master, music and
// effects volumes and the colour-blind-safe palette. Each choice is stored at once; the windowed
// front end applies what is stored, so a headless game keeps the same values.
class OptionsPage final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> modeText, resolutionText, vsyncText, scaleText, masterText, musicText,
        effectsText, paletteText;

    void OnEnable() override { Refresh(); }

    void CycleDisplayMode(int step);
    void CycleResolution(int step);
    void ToggleVsync();
    void StepInterfaceScale(int step); // quarter steps within 0.75 .. 1.25
    // Tenths of the volume, within 0 .. 1.
    void StepMasterVolume(int step);
    void StepMusicVolume(int step);
    void StepEffectsVolume(int step);
    void TogglePalette();

    static const engine::TypeInfo<OptionsPage> type;

private:
    void Refresh();
};

// The resolutions the page offers, smallest first.
struct Resolution {
    int width, height;
};
inline constexpr Resolution kResolutions[] = {{1280, 720},  {1366, 768},  {1600, 900},
                                              {1920, 1080}, {2560, 1440}, {3840, 2160}};
// Beyond a quarter larger the HUD's corner pieces (built for the 1920 x 1080 layout) run into
// each other on a 16:9 screen.
inline constexpr float kMinInterfaceScale = 0.75f, kMaxInterfaceScale = 1.25f;

} // namespace frontend
