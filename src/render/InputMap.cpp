/*
 * Turns raw key, button and axis values into control state, and translates between SDL's numbers
 * and those the binding table stores. BindingsOf flattens the table into a list; the mapper's Key,
 * PadButton and PadAxis find the matching entries and hand a value to Set, which stores it per
 * binding and has Refresh recompute the control. The values run parallel to the list, so one index
 * means the same entry in both.
 */
#include "render/InputMap.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <stdexcept>

namespace render {
namespace {

using frontend::PadInput;

// SDL's game-controller buttons run in PadInput's order up to the d-pad; the rest are axis halves.
constexpr PadSource kAxisHalves[] = {
    {Source::PadAxisNegative, SDL_CONTROLLER_AXIS_LEFTX},
    {Source::PadAxisPositive, SDL_CONTROLLER_AXIS_LEFTX},
    {Source::PadAxisNegative, SDL_CONTROLLER_AXIS_LEFTY},
    {Source::PadAxisPositive, SDL_CONTROLLER_AXIS_LEFTY},
    {Source::PadAxisNegative, SDL_CONTROLLER_AXIS_RIGHTX},
    {Source::PadAxisPositive, SDL_CONTROLLER_AXIS_RIGHTX},
    {Source::PadAxisNegative, SDL_CONTROLLER_AXIS_RIGHTY},
    {Source::PadAxisPositive, SDL_CONTROLLER_AXIS_RIGHTY},
    {Source::PadAxisPositive, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {Source::PadAxisPositive, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};
// Buttons are converted by a plain cast and axis halves by table index, so both counts must match;
// the order within them is not checked here.
static_assert(frontend::kPadButtonCount == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1);
static_assert(std::size(kAxisHalves) ==
              static_cast<std::size_t>(PadInput::Count) - frontend::kPadButtonCount);

struct Named {
    SDL_Scancode scancode;
    engine::KeyCode key;
};
// Holds the keys outside the consecutive runs that KeyCodeOf computes. Both Enter keys share one
// KeyCode, so a binding to Return answers to either.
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

PadSource PadSourceOf(PadInput input) {
    const int i = static_cast<int>(input);
    if (i < frontend::kPadButtonCount) return {Source::PadButton, i};
    // With 15 buttons, input 17 is entry 2, the negative half of the left stick's Y axis;
    // PadInputOfAxis turns that half back into 17.
    return kAxisHalves[static_cast<std::size_t>(i - frontend::kPadButtonCount)];
}

std::optional<PadInput> PadInputOfButton(int button) {
    // Higher button numbers would otherwise be taken for axis halves, which start at
    // kPadButtonCount.
    if (button < 0 || button >= frontend::kPadButtonCount) return std::nullopt;
    return static_cast<PadInput>(button);
}

std::optional<PadInput> PadInputOfAxis(int axis, int raw) {
    if (raw > -16384 && raw < 16384) return std::nullopt;
    const Source half = raw > 0 ? Source::PadAxisPositive : Source::PadAxisNegative;
    for (std::size_t i = 0; i < std::size(kAxisHalves); ++i)
        if (kAxisHalves[i].code == axis && kAxisHalves[i].source == half)
            return static_cast<PadInput>(frontend::kPadButtonCount + static_cast<int>(i));
    // A negative trigger value ends here, since triggers have only a positive half in the table.
    return std::nullopt;
}

BindingList BindingsOf(const frontend::ControlBindings& table) {
    BindingList list;
    for (std::size_t a = 0; a < kControlCount; ++a) {
        const auto control = static_cast<Control>(a);
        for (int slot = 0; slot < frontend::kSlots; ++slot) {
            // The list cannot overflow: it has room for one entry per control, device and slot,
            // and unbound slots add none.
            if (const int key = table.code(control, frontend::Device::Keyboard, slot);
                key != frontend::kUnbound)
                list.items[list.count++] = {Source::Key, key, control};
            if (const int pad = table.code(control, frontend::Device::Controller, slot);
                pad != frontend::kUnbound) {
                const PadSource from = PadSourceOf(static_cast<PadInput>(pad));
                list.items[list.count++] = {from.source, from.code, control};
            }
        }
    }
    return list;
}

std::span<const Binding> DefaultBindings() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const BindingList defaults = BindingsOf(frontend::ControlBindings());
    return defaults.view();
}

engine::KeyCode KeyCodeOf(int scancode) {
    // The ranges rely on consecutive numbers on both sides: the scancode of 3 lies two past that
    // of 1 and gives Alpha1 + 2.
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
    // Opposite inputs cancel: 1 right and 0.4 left give 0.6, and both fully held give 0.
    return std::clamp(value(Control::SteerRight) - value(Control::SteerLeft), -1.0f, 1.0f);
}

InputMapper::InputMapper(std::span<const Binding> bindings) {
    if (bindings.size() > kMaxBindings) throw std::invalid_argument("too many input bindings");
    std::copy(bindings.begin(), bindings.end(), bindings_.items.begin());
    bindings_.count = bindings.size();
}

void InputMapper::Use(const frontend::ControlBindings& table) {
    // Must come before the swap: Refresh finds controls through the old list, and a control that
    // lost its binding would otherwise stay held.
    ReleaseAll();
    bindings_ = BindingsOf(table);
    values_.fill(0);
}

void InputMapper::Key(int scancode, bool down, bool repeat) {
    if (repeat) return; // held keys repeat; the control is already held
    const engine::KeyCode key = KeyCodeOf(scancode);
    if (key == engine::KeyCode::None) return;
    const std::span<const Binding> bindings = bindings_.view();
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].source == Source::Key && bindings[i].code == static_cast<int>(key))
            Set(i, down ? 1.0f : 0.0f);
}

void InputMapper::PadButton(int button, bool down) {
    const std::span<const Binding> bindings = bindings_.view();
    // Key, button and axis numbers overlap, so the source has to match as well as the code. The
    // search goes on after a match because one button may serve several controls.
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].source == Source::PadButton && bindings[i].code == button) Set(i, down ? 1.0f : 0.0f);
}

void InputMapper::PadAxis(int axis, int raw) {
    // -32768 / 32767 falls just below -1, hence the clamp. A raw 18841 is about 0.575, which
    // travel turns into (0.575 - 0.15) / 0.85 = 0.5.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // Rescale past the dead zone so a stick reaches full travel smoothly from rest.
    auto travel = [](float t) { return t <= kDeadZone ? 0.0f : (t - kDeadZone) / (1.0f - kDeadZone); };
    const std::span<const Binding> bindings = bindings_.view();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Binding& b = bindings[i];
        if (b.code != axis) continue;
        // Each event updates both halves, so a stick thrown from right to left in one step also
        // zeroes its right half.
        if (b.source == Source::PadAxisPositive)
            Set(i, travel(v));
        else if (b.source == Source::PadAxisNegative)
            Set(i, travel(-v));
    }
}

void InputMapper::ReleaseAll() {
    // Going through Set lowers the held levels too; presses already recorded this frame stay until
    // EndFrame.
    for (std::size_t i = 0; i < bindings_.count; ++i)
        Set(i, 0);
}

void InputMapper::EndFrame() { state_.pressed.fill(false); }

void InputMapper::Set(std::size_t binding, float value) {
    if (values_[binding] == value) return;
    values_[binding] = value;
    Refresh(bindings_.items[binding].control);
}

void InputMapper::Refresh(Control control) {
    float strongest = 0;
    for (std::size_t i = 0; i < bindings_.count; ++i)
        if (bindings_.items[i].control == control) strongest = std::max(strongest, values_[i]);
    const auto c = static_cast<std::size_t>(control);
    // Only a rise past 0.5 is a press. If a key at 1 is released while a stick holds 0.6, the
    // control drops to 0.6 with no new press. The flag is not cleared on release, so a tap shorter
    // than a frame is still seen.
    const bool wasDown = state_.held[c] > 0.5f;
    state_.held[c] = strongest;
    if (!wasDown && strongest > 0.5f) state_.pressed[c] = true;
}

} // namespace render
