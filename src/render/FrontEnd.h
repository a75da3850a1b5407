#pragma once

#include "render/AudioDevice.h"
#include "render/DisplaySettings.h"
#include "render/FrameStats.h"
#include "render/Gamepads.h"
#include "render/InputMap.h"
#include "render/VehicleWatch.h"
#include "render/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace render {

class FrameDrawer;
class SoundBridge;
class ControlBridge;

// The windowed game's devices in the engine's frame: PollInput reads SDL's events into the
// pointer, key and pad state through the player's bindings and applies the stored display
// settings; Render draws the cameras and canvases of the scene; the mixer follows the scene's
// audio sources and voices the driven vehicle. It reads the scene and changes the game's state
// only through the controls a player presses, and pauses a level run as its pause button does
// when the pause key is pressed, the controller in use is unplugged or the window loses focus.
class FrontEnd final : public engine::System {
public:
    // Opens the window (throws WindowError); the sound device opens with StartSound (never fails).
    explicit FrontEnd(engine::Engine& engine);
    ~FrontEnd() override;
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    void PollInput() override;
    void Render() override;
    void OnSceneUnloading() override;

    // The next rendered frame is also written to `file` (a PNG) before it is shown.
    void RequestScreenshot(std::string file) { screenshotFile_ = std::move(file); }
    // Empty when the last requested screenshot was written, else why not.
    const std::string& screenshotError() const { return screenshotError_; }
    bool screenshotPending() const { return !screenshotFile_.empty(); }

    // While spectating (a replay) the player's keys, pointer and pads reach nothing of the game:
    // only closing and resizing the window are handled.
    void SetSpectating(bool spectating) { spectating_ = spectating; }

    void Present() { window_.Swap(); }
    // Opens the sound device (see AudioDevice::Start); the window's first frame is drawn first.
    void StartSound() { audio_.Start(); }
    bool closeRequested() const { return closeRequested_; }
    const Window& window() const { return window_; }
    const FrameStats& lastFrame() const { return stats_; }

private:
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void ApplyStoredSettings();
    void SetFocused(bool focused);
    // The menu's next and previous controls (Tab, Shift+Tab, the pad's d-pad by default) move
    // the keyboard focus over the buttons on screen.
    void MoveFocus(int step);
    int FingerSlot(SDL_FingerID finger, bool claim);
    engine::Vec2 ToScreen(float windowX, float windowY) const;

    engine::Engine& engine_;
    DisplaySettings display_; // as last applied
    Window window_;
    AudioDevice audio_;
    InputMapper input_;
    frontend::ControlBindings& bindings_;
    unsigned boundVersion_ = 0;
    Gamepads pads_;
    VehicleWatch vehicle_;
    std::unique_ptr<FrameDrawer> picture_;
    std::unique_ptr<SoundBridge> sound_;
    std::unique_ptr<ControlBridge> controls_;
    std::array<SDL_FingerID, 10> fingers_{};
    engine::Ref<engine::GameObject> focus_;
    std::vector<engine::GameObject*> focusable_;
    std::string screenshotFile_, screenshotError_;
    FrameStats stats_;
    bool closeRequested_ = false;
    bool focused_ = true;
    bool spectating_ = false;
};

} // namespace render
