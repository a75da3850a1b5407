/*
 * Joins the window, input, picture and sound to the running engine. PollInput turns SDL events
 * into pointers, keys and mapped controls, applies changed settings and then passes the control
 * state to the game. Render draws the frame and derives sound and pad rumble from the vehicle's
 * movement. The two share focus_, the button that is outlined in the picture and clicked by
 * Confirm. While spectating, PollInput handles just quit and window events.
 */
#include "render/FrontEnd.h"

#include "engine/app/Application.h"
#include "engine/app/StartupTimes.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiWalk.h"
#include "render/AdOverlay.h"
#include "render/ControlBridge.h"
#include "render/FrameDrawer.h"
#include "render/Palette.h"
#include "render/RunPause.h"
#include "render/Screenshot.h"
#include "render/SoundBridge.h"

namespace render {
namespace {

// Touch slots; a finger's slot index is also the pointer id the interface sees.
constexpr int kFingers = 10;

// Keys the control bridge owns (confirm and pause/back reach the game through it, from keys and pads alike).
bool BridgedKey(SDL_Scancode sc) {
    // HandleEvent keeps these keys from Input::SetKey, so the bridge and the raw key path do not
    // both write them.
    return sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER || sc == SDL_SCANCODE_ESCAPE;
}

} // namespace

FrontEnd::FrontEnd(engine::Engine& engine)
    : engine_(engine), display_(StoredDisplaySettings()),
      window_("Stunt Game", display_.width, display_.height),
      bindings_(engine.GetService<frontend::ControlBindings>()), picture_(std::make_unique<FrameDrawer>()),
      sound_(std::make_unique<SoundBridge>(audio_)), controls_(std::make_unique<ControlBridge>()) {
    SDL_StopTextInput(); // typing reaches an input field only while one is focused
    // Skipped for a plain window with vsync on, as the stored size already went to the window's
    // constructor.
    if (display_.mode != DisplaySettings::Mode::Window || !display_.vsync) window_.Apply(display_);
    engine::Screen::SetInterfaceScale(display_.interfaceScale);
    SetColourBlindSafe(display_.colourBlindSafe);
    engine::Screen::SetSize(window_.width(), window_.height());
    input_.Use(bindings_);
    boundVersion_ = bindings_.version();
    // An id of -1 marks a slot as free, which is what FingerSlot looks for when it claims one.
    fingers_.fill(SDL_FingerID{-1});
    engine::startup::Mark("renderer and sound");
}

FrontEnd::~FrontEnd() {
    // The scale and the palette are not held by this object and would outlast it, so both go back
    // to their defaults.
    engine::Screen::SetInterfaceScale(1);
    SetColourBlindSafe(false);
}

void FrontEnd::ApplyStoredSettings() {
    const DisplaySettings wanted = StoredDisplaySettings();
    if (wanted != display_) {
        // A new size does not matter in borderless mode: it is remembered in display_ but the
        // window is left alone.
        if (wanted.mode != display_.mode || wanted.vsync != display_.vsync ||
            (wanted.mode != DisplaySettings::Mode::Borderless &&
             (wanted.width != display_.width || wanted.height != display_.height)))
            window_.Apply(wanted);
        engine::Screen::SetInterfaceScale(wanted.interfaceScale);
        SetColourBlindSafe(wanted.colourBlindSafe);
        display_ = wanted;
    }
    if (bindings_.version() != boundVersion_) {
        input_.Use(bindings_);
        boundVersion_ = bindings_.version();
    }
}

void FrontEnd::SetFocused(bool focused) {
    // A repeated event must not release the input or pause the run again.
    if (focused == focused_) return;
    focused_ = focused;
    {
        // The inner block ends the lock before the input and pause calls below, so the audio is
        // not held up by them.
        AudioDevice::Lock lock(audio_);
        audio_.mixer().SetMasterGain(focused ? 1.0f : 0.0f); // quiet while the player is elsewhere
    }
    if (!focused && !spectating_) { // a replay plays on: it is only watched
        // Both the mapped controls and the engine's raw keys are released; clearing one alone
        // would leave a control held in the other.
        input_.ReleaseAll();
        engine::Input::ReleaseAll();
        PauseLevelRun();
    }
}

void FrontEnd::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        window_.RefreshSize();
        break;
    case SDL_WINDOWEVENT_RESIZED: // the player dragged the window: its size is kept for next time
        if (window_.mode() == DisplaySettings::Mode::Window) {
            StoreWindowSize(e.data1, e.data2);
            // Copied here so that a size within the stored range looks unchanged to
            // ApplyStoredSettings, which would otherwise apply it again to the window being
            // dragged.
            display_.width = e.data1;
            display_.height = e.data2;
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SetFocused(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetFocused(true);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!spectating_) engine::Application::SetPaused(true); // a phone app sent to the background
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (!spectating_) engine::Application::SetPaused(false);
        break;
    default:
        break;
    }
}

engine::Vec2 FrontEnd::ToScreen(float windowX, float windowY) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.handle(), &w, &h);
    // The drawable can have more pixels than the window has units. With a 1280×720 window drawn at
    // 2560×1440, point (100, 50) becomes (200, 1340). A window size of 0 falls back to a scale of
    // 1, avoiding a division by zero.
    const float sx = w > 0 ? static_cast<float>(window_.width()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(window_.height()) / static_cast<float>(h) : 1.0f;
    return {windowX * sx, static_cast<float>(window_.height()) - windowY * sy}; // screen y grows up
}

// Looks for the finger's own slot first, so a repeated touch-down keeps its slot. Returns -1 for
// an unknown finger when `claim` is false, or when all ten slots are taken.
int FrontEnd::FingerSlot(SDL_FingerID finger, bool claim) {
    for (int i = 0; i < kFingers; ++i)
        if (fingers_[static_cast<std::size_t>(i)] == finger) return i;
    if (!claim) return -1;
    for (int i = 0; i < kFingers; ++i)
        if (fingers_[static_cast<std::size_t>(i)] == SDL_FingerID{-1}) {
            fingers_[static_cast<std::size_t>(i)] = finger;
            return i;
        }
    return -1;
}

void FrontEnd::MoveFocus(int step) {
    // The live, interactable buttons of the screen canvases, in drawing order.
    focusable_.clear();
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::All()) {
        if (!canvas->isScreenCanvas() || !canvas->isRootCanvas()) continue;
        engine::ui::WalkCanvas(*canvas, [&](const engine::ui::UiNode& node) {
            const auto* button = node.object.GetComponent<engine::ui::Button>();
            if (button && button->isActiveAndEnabled() && button->interactable)
                focusable_.push_back(&node.object);
            return true;
        });
    }
    if (focusable_.empty()) {
        focus_ = nullptr;
        return;
    }
    // Stays -1 when nothing is focused, or when the focused button is gone, hidden or no longer
    // interactable.
    int at = -1;
    for (std::size_t i = 0; i < focusable_.size(); ++i)
        if (focus_.getOrNull() == focusable_[i]) at = static_cast<int>(i);
    const int n = static_cast<int>(focusable_.size());
    // Without a current button, a forward step starts at the first and a backward one at the last.
    // Otherwise the second modulo keeps the index from going negative: at 0, step -1 and n 4 give
    // (-1 + 4) % 4 = 3.
    at = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    focus_ = focusable_[static_cast<std::size_t>(at)];
}

// Gives an event to its first taker. For a key press the order is F11, a covering advert, the
// focused text field, the controls page and last the game; moving one changes which of them can
// swallow the key.
void FrontEnd::HandleEvent(const SDL_Event& e) {
    namespace ui = engine::ui;
    switch (e.type) {
    case SDL_QUIT:
        closeRequested_ = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Scancode sc = e.key.keysym.scancode;
        if (down && sc == SDL_SCANCODE_F11 && !e.key.repeat) {
            // Changes just the stored mode; ApplyStoredSettings picks it up and applies it to the
            // window once PollInput has emptied the queue.
            StoreDisplayMode(window_.mode() == DisplaySettings::Mode::Window
                                 ? DisplaySettings::Mode::Borderless
                                 : DisplaySettings::Mode::Window);
            break;
        }
        if (picture_->adverts().covering()) { // an advert takes the keys: Esc closes it, the rest wait
            if (down && sc == SDL_SCANCODE_ESCAPE && !e.key.repeat) picture_->adverts().Dismiss();
            break;
        }
        // Only presses are held back while typing. Releases pass on, so a key held since before
        // the field was focused is still let go.
        if (ui::InputField* field = ui::EventSystem::focused(); field && down) { // typing, not driving
            if (sc == SDL_SCANCODE_BACKSPACE)
                field->Backspace();
            else if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER || sc == SDL_SCANCODE_ESCAPE)
                field->Submit();
            break;
        }
        if (down && !e.key.repeat &&
            bindings_.Offer(frontend::Device::Keyboard, static_cast<int>(KeyCodeOf(sc))))
            break; // the controls page took it as a new binding
        input_.Key(sc, down, e.key.repeat != 0);
        if (!BridgedKey(sc) && !e.key.repeat)
            if (const engine::KeyCode key = KeyCodeOf(sc); key != engine::KeyCode::None)
                engine::Input::SetKey(key, down);
        break;
    }
    case SDL_TEXTINPUT:
        if (ui::InputField* field = ui::EventSystem::focused()) field->AppendText(e.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break; // touches arrive as finger events too
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const engine::Vec2 at = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // Adverts take y measured from the top, so the flip made by ToScreen is undone for them. A
        // press they accept goes no further.
        if (down && picture_->adverts().Press(at.x, static_cast<float>(window_.height()) - at.y)) break;
        if (e.button.button == SDL_BUTTON_LEFT) {
            if (down)
                ui::PointerPressed(ui::PointerEventData::kMouse, at);
            else
                ui::PointerReleased(ui::PointerEventData::kMouse, at);
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            engine::Input::SetMouseButton(1, down);
        } else if (e.button.button == SDL_BUTTON_MIDDLE) {
            engine::Input::SetMouseButton(2, down);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        ui::PointerMoved(ui::PointerEventData::kMouse,
                         ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEWHEEL:
        engine::Input::SetAxis("Mouse ScrollWheel", static_cast<float>(e.wheel.y) * 0.1f);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only a touch-down may claim a slot; motion or a lift from a finger without one is
        // ignored.
        const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        // SDL gives finger positions as shares of the window with y growing down: (0.25, 0.25) in
        // 1280×720 becomes (320, 540).
        const engine::Vec2 at(e.tfinger.x * static_cast<float>(window_.width()),
                              (1.0f - e.tfinger.y) * static_cast<float>(window_.height()));
        if (e.type == SDL_FINGERDOWN &&
            picture_->adverts().Press(at.x, static_cast<float>(window_.height()) - at.y)) {
            // The advert has this touch. With the slot freed, the finger's later motion and lift
            // find none and do not reach the game.
            fingers_[static_cast<std::size_t>(slot)] = SDL_FingerID{-1};
            break;
        }
        if (e.type == SDL_FINGERDOWN)
            ui::PointerPressed(slot, at);
        else if (e.type == SDL_FINGERMOTION)
            ui::PointerMoved(slot, at);
        else {
            ui::PointerReleased(slot, at);
            // Freed after the release is delivered, since the next finger may take over the same
            // pointer id.
            fingers_[static_cast<std::size_t>(slot)] = SDL_FingerID{-1};
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (picture_->adverts().covering()) { // A or B closes the advert; the game waits for it
            if (e.type == SDL_CONTROLLERBUTTONDOWN &&
                (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_A))
                picture_->adverts().Dismiss();
            break;
        }
        [[fallthrough]];
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
        if (pads_.Handle(e, input_, bindings_) == Gamepads::Change::InUseRemoved) PauseLevelRun();
        break;
    default:
        break;
    }
}

void FrontEnd::PollInput() {
    SDL_Event event;
    // While spectating, other events are still taken off the queue and dropped, so they do not
    // pile up and act later.
    while (SDL_PollEvent(&event))
        if (!spectating_ || event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT) HandleEvent(event);
    engine::Screen::SetSize(window_.width(), window_.height());
    if (spectating_) return;

    const bool typing = engine::ui::EventSystem::focused() != nullptr;
    // Compared with SDL's own state, so text input is started or stopped only when the focus on a
    // field changes.
    if (typing != SDL_IsTextInputActive()) typing ? SDL_StartTextInput() : SDL_StopTextInput();

    // Runs after the event loop, so a binding or display mode changed by this frame's events takes
    // effect now.
    ApplyStoredSettings();
    controls_->Apply(engine_, input_.state());
    const ControlState& controls = input_.state();
    // Pause works as a toggle: when PauseLevelRun returns false, the run is resumed instead. The
    // advert test comes first, so neither happens behind an advert.
    if (controls.wasPressed(Control::Pause) && !picture_->adverts().covering() && !PauseLevelRun())
        ResumeLevelRun();
    if (controls.wasPressed(Control::FocusNext)) MoveFocus((SDL_GetModState() & KMOD_SHIFT) ? -1 : 1);
    if (controls.wasPressed(Control::FocusPrevious)) MoveFocus(-1);
    if (controls.wasPressed(Control::Confirm))
        if (engine::GameObject* focused = focus_.getOrNull(); focused && focused->activeInHierarchy())
            engine::ui::EventSystem::Click(*focused); // Enter or pad A: the focused button, as a tap would
    // Must follow the wasPressed checks, which read the presses of the frame it ends.
    input_.EndFrame();
}

// Drops the focus so that no button of the old scene is outlined or clicked afterwards.
void FrontEnd::OnSceneUnloading() { focus_ = nullptr; }

void FrontEnd::Render() {
    const int w = window_.width(), h = window_.height();
    const engine::GameObject* focused = focus_.getOrNull();
    // Clears just the local pointer; focus_ stays, so the outline returns if the button is shown
    // again.
    if (focused && !focused->activeInHierarchy()) focused = nullptr;
    stats_ = picture_->Draw(w, h, focused);
    const VehicleFeel feel = vehicle_.Update(engine::Time::unscaledDeltaTime());
    // An impact speed of 6 gives strengths 0.5 and 0.3; they reach their limit of 1 at 12 and 20.
    if (feel.impactSpeed > 0) // the hands feel what the ears hear: crashes hard, landings low
        pads_.Rumble(std::min(1.0f, feel.impactSpeed / 12.0f), std::min(1.0f, feel.impactSpeed / 20.0f), 250);
    if (feel.landingSpeed > 0) pads_.Rumble(std::min(1.0f, feel.landingSpeed / 10.0f), 0.1f, 180);
    sound_->Update(feel, StoredVolumes());
    // Comes after Draw, so the file shows this frame. The name is cleared on failure too, so a
    // failed screenshot is logged once and not tried again every frame.
    if (!screenshotFile_.empty()) {
        try {
            WriteScreenshot(screenshotFile_, w, h);
            screenshotError_.clear();
        } catch (const std::exception& e) {
            screenshotError_ = e.what();
            engine::log::Error(e.what());
        }
        screenshotFile_.clear();
    }
}

} // namespace render
