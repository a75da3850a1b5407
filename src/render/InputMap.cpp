#include "render/InputMap.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <stdexcept>

namespace render {
namespace {

constexpr Binding kDefaults[] = {
    {Source::Key, SDL_SCANCODE_UP, Control::Throttle},
    {Source::Key, SDL_SCANCODE_W, Control::Throttle},
    {Source::Key, SDL_SCANCODE_DOWN, Control::Brake},
    {Source::Key, SDL_SCANCODE_S, Control::Brake},
    {Source::Key, SDL_SCANCODE_LEFT, Control::SteerLeft},
    {Source::Key, SDL_SCANCODE_A, Control::SteerLeft},
    {Source::Key, SDL_SCANCODE_RIGHT, Control::SteerRight},
    {Source::Key, SDL_SCANCODE_D, Control::SteerRight},
    {Source::Key, SDL_SCANCODE_SPACE, Control::Handbrake},
    {Source::Key, SDL_SCANCODE_LSHIFT, Control::Nitro},
    {Source::Key, SDL_SCANCODE_RSHIFT, Control::Nitro},
    {Source::Key, SDL_SCANCODE_ESCAPE, Control::Pause},
    {Source::Key, SDL_SCANCODE_RETURN, Control::Confirm},
    {Source::Key, SDL_SCANCODE_KP_ENTER, Control::Confirm},
    {Source::PadAxisPositive, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Control::Throttle},
    {Source::PadAxisPositive, SDL_CONTROLLER_AXIS_TRIGGERLEFT, Control::Brake},
    {Source::PadAxisNegative, SDL_CONTROLLER_AXIS_LEFTX, Control::SteerLeft},
    {Source::PadAxisPositive, SDL_CONTROLLER_AXIS_LEFTX, Control::SteerRight},
    {Source::PadButton, SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::SteerLeft},
    {Source::PadButton, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::SteerRight},
    {Source::PadButton, SDL_CONTROLLER_BUTTON_DPAD_UP, Control::Throttle},
    {Source::PadButton, SDL_CONTROLLER_BUTTON_DPAD_DOWN, Control::Brake},
    {Source::PadButton, SDL_CONTROLLER_BUTTON_A, Control::Confirm},
    {Source::PadButton, SDL_CONTROLLER_BUTTON_B, Control::Back},
    {Source::PadButton, SDL_CONTROLLER_BUTTON_X, Control::Handbrake},
    {Source::PadButton, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Control::Nitro},
    {Source::PadButton, SDL_CONTROLLER_BUTTON_START, Control::Pause},
};

struct Named {
    SDL_Scancode scancode;
    engine::KeyCode key;
};
constexpr Named kNamedKeys[] = {
    {SDL_SCANCODE_SPACE, engine::KeyCode::Space},         {SDL_SCANCODE_RETURN, engine::KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, engine::KeyCode::Return},     {SDL_SCANCODE_ESCAPE, engine::KeyCode::Escape},
    {SDL_SCANCODE_BACKSPACE, engine::KeyCode::Backspace}, {SDL_SCANCODE_TAB, engine::KeyCode::Tab},
    {SDL_SCANCODE_DELETE, engine::KeyCode::Delete},       {SDL_SCANCODE_LSHIFT, engine::KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, engine::KeyCode::RightShift},   {SDL_SCANCODE_LCTRL, engine::KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, engine::KeyCode::RightControl},  {SDL_SCANCODE_LALT, engine::KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, engine::KeyCode::RightAlt},       {SDL_SCANCODE_UP, engine::KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, engine::KeyCode::DownArrow},      {SDL_SCANCODE_LEFT, engine::KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, engine::KeyCode::RightArrow},
};

engine::KeyCode Offset(engine::KeyCode first, int by) {
    return static_cast<engine::KeyCode>(static_cast<int>(first) + by);
}

} // namespace

std::span<const Binding> DefaultBindings() { return kDefaults; }

engine::KeyCode KeyCodeOf(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return Offset(engine::KeyCode::A, scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) // SDL runs 1..9, then 0
        return Offset(engine::KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return engine::KeyCode::Alpha0;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return Offset(engine::KeyCode::F1, scancode - SDL_SCANCODE_F1);
    for (const Named& n : kNamedKeys)
        if (n.scancode == scancode) return n.key;
    return engine::KeyCode::None;
}

float ControlState::steer() const {
    return std::clamp(value(Control::SteerRight) - value(Control::SteerLeft), -1.0f, 1.0f);
}

InputMapper::InputMapper(std::span<const Binding> bindings) : bindings_(bindings) {
    if (bindings.size() > kMaxBindings) throw std::invalid_argument("too many input bindings");
}

void InputMapper::Key(int scancode, bool down, bool repeat) {
    if (repeat) return; // held keys repeat; the control is already held
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].source == Source::Key && bindings_[i].code == scancode) Set(i, down ? 1.0f : 0.0f);
}

void InputMapper::PadButton(int button, bool down) {
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].source == Source::PadButton && bindings_[i].code == button)
            Set(i, down ? 1.0f : 0.0f);
}

void InputMapper::PadAxis(int axis, int raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // Rescale past the dead zone so a stick reaches full travel smoothly from rest.
    auto travel = [](float t) { return t <= kDeadZone ? 0.0f : (t - kDeadZone) / (1.0f - kDeadZone); };
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        if (b.code != axis) continue;
        if (b.source == Source::PadAxisPositive)
            Set(i, travel(v));
        else if (b.source == Source::PadAxisNegative)
            Set(i, travel(-v));
    }
}

void InputMapper::ReleaseAll() {
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        Set(i, 0);
}

void InputMapper::EndFrame() { state_.pressed.fill(false); }

void InputMapper::Set(std::size_t binding, float value) {
    if (values_[binding] == value) return;
    values_[binding] = value;
    Refresh(bindings_[binding].control);
}

void InputMapper::Refresh(Control control) {
    float strongest = 0;
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].control == control) strongest = std::max(strongest, values_[i]);
    const auto c = static_cast<std::size_t>(control);
    const bool wasDown = state_.held[c] > 0.5f;
    state_.held[c] = strongest;
    if (!wasDown && strongest > 0.5f) state_.pressed[c] = true;
}

} // namespace render
