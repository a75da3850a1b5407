/*
 * Keeps one frame's view of keys, mouse, axes and touches. The Set functions write into the shared
 * InputState as input arrives, the Get functions read it, and EndOfFrame then drops what was true
 * for that frame only. EndOfFrame has to run after the frame's readers and before the next frame's
 * input; otherwise down and up flags would be lost or seen twice.
 */
#include "engine/ui/Input.h"

#include "engine/core/Errors.h"
#include "engine/ui/InputState.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Throws for None and for values past the table, so the result can index the key array without
// another check.
std::size_t KeyIndex(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    if (key == KeyCode::None || i >= InputState::kKeys) throw std::invalid_argument("no such key");
    return i;
}

KeyCode NamedKey(std::string_view name) {
    const KeyCode key = KeyFromName(name);
    if (key == KeyCode::None)
        throw std::invalid_argument("Input key named '" + std::string(name) + "' is unknown");
    return key;
}

// Unlike an unknown key, a button number out of range doesn't throw: it reads as no flags, so the
// three mouse queries return false.
std::uint8_t MouseFlags(int button) {
    if (button < 0 || button >= static_cast<int>(InputState::kMouseButtons)) return 0;
    return InputState::Get().mouse[static_cast<std::size_t>(button)];
}

// Only a change of state sets an edge flag, so repeated presses of a held key don't count as new
// ones. A press and release within one frame leaves kDown and kUp set without kHeld, so a quick
// tap is still seen by GetKeyDown and GetKeyUp.
void Press(std::uint8_t& flags, bool pressed) {
    const bool held = flags & InputState::kHeld;
    if (pressed && !held) flags = static_cast<std::uint8_t>(flags | InputState::kHeld | InputState::kDown);
    if (!pressed && held) flags = static_cast<std::uint8_t>((flags & ~InputState::kHeld) | InputState::kUp);
}

} // namespace

InputState::InputState(Engine& /*engine*/) {
    axes.reserve(16);
    // GetAxis throws for a name that isn't registered, so these can be read before any input
    // arrives. The flag marks the mouse axes below as per-frame amounts.
    for (const char* name : {"Horizontal", "Vertical", "Jump", "Fire1", "Submit", "Cancel"})
        axes.push_back({name, 0, false});
    for (const char* name : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"})
        axes.push_back({name, 0, true});
}

InputState::Axis* InputState::FindAxis(std::string_view name) {
    for (Axis& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

void InputState::EndOfFrame() {
    for (auto& k : keys)
        k &= kHeld;
    for (auto& m : mouse)
        m &= kHeld;
    for (Axis& a : axes)
        if (a.perFrame) a.value = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < touchCount; ++i) {
        TouchSlot& slot = touches[i];
        Touch& t = slot.touch;
        // The frame now ending has already shown this end, so the slot is dropped by not copying
        // it.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        // A touch that began and ended within frame 1 showed Began there; it turns to Ended here,
        // is read in frame 2 and is dropped at the end of that frame.
        if (slot.endPending) {
            t.phase = TouchPhase::Ended;
            slot.endPending = false;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        t.deltaPosition = {0, 0};
        // Closes gaps in place and keeps the order. kept never exceeds i, so no slot is
        // overwritten before it has been read.
        touches[kept++] = slot;
    }
    touchCount = kept;
}

bool Input::GetKey(KeyCode key) { return InputState::Get().keys[KeyIndex(key)] & InputState::kHeld; }
bool Input::GetKeyDown(KeyCode key) { return InputState::Get().keys[KeyIndex(key)] & InputState::kDown; }
bool Input::GetKeyUp(KeyCode key) { return InputState::Get().keys[KeyIndex(key)] & InputState::kUp; }
bool Input::GetKey(std::string_view name) { return GetKey(NamedKey(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(NamedKey(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(NamedKey(name)); }

bool Input::anyKey() {
    const InputState& s = InputState::Get();
    return std::any_of(s.keys.begin(), s.keys.end(), [](std::uint8_t k) { return k & InputState::kHeld; }) ||
           std::any_of(s.mouse.begin(), s.mouse.end(), [](std::uint8_t m) { return m & InputState::kHeld; });
}

bool Input::anyKeyDown() {
    const InputState& s = InputState::Get();
    return std::any_of(s.keys.begin(), s.keys.end(), [](std::uint8_t k) { return k & InputState::kDown; }) ||
           std::any_of(s.mouse.begin(), s.mouse.end(), [](std::uint8_t m) { return m & InputState::kDown; });
}

float Input::GetAxis(std::string_view name) {
    const InputState::Axis* axis = InputState::Get().FindAxis(name);
    if (!axis) throw std::invalid_argument("Input axis '" + std::string(name) + "' is not set up");
    return axis->value;
}

bool Input::GetMouseButton(int button) { return MouseFlags(button) & InputState::kHeld; }
bool Input::GetMouseButtonDown(int button) { return MouseFlags(button) & InputState::kDown; }
bool Input::GetMouseButtonUp(int button) { return MouseFlags(button) & InputState::kUp; }
Vec2 Input::mousePosition() { return InputState::Get().mousePosition; }

int Input::touchCount() { return static_cast<int>(InputState::Get().touchCount); }

// The reference is to a slot, not to a finger: once EndOfFrame closes gaps, the same slot may hold
// another touch, so copy the value to keep it across frames.
const Touch& Input::GetTouch(int index) {
    const InputState& s = InputState::Get();
    if (index < 0 || static_cast<std::size_t>(index) >= s.touchCount)
        ThrowIndexOutOfRange("Input.GetTouch", index, s.touchCount);
    return s.touches[static_cast<std::size_t>(index)].touch;
}

void Input::SetKey(KeyCode key, bool pressed) { Press(InputState::Get().keys[KeyIndex(key)], pressed); }

void Input::SetAxis(std::string_view name, float value) {
    InputState& s = InputState::Get();
    if (InputState::Axis* axis = s.FindAxis(name)) {
        // Movements add up over a frame (several mouse events between two frames); the others
        // are positions of a stick or key pair, -1..1.
        axis->value = axis->perFrame ? axis->value + value : std::clamp(value, -1.0f, 1.0f);
        return;
    }
    // An unknown name becomes a new position axis that keeps its value between frames: setting 1.5
    // stores 1.
    value = std::clamp(value, -1.0f, 1.0f);
    s.axes.push_back({std::string(name), value, false});
}

void Input::SetMouseButton(int button, bool pressed) {
    if (button < 0 || button >= static_cast<int>(InputState::kMouseButtons)) return;
    Press(InputState::Get().mouse[static_cast<std::size_t>(button)], pressed);
}

void Input::SetMousePosition(const Vec2& screen) { InputState::Get().mousePosition = screen; }

void Input::SetTouch(int fingerId, TouchPhase phase, const Vec2& screen) {
    InputState& s = InputState::Get();
    InputState::TouchSlot* slot = nullptr;
    for (std::size_t i = 0; i < s.touchCount; ++i)
        if (s.touches[i].touch.fingerId == fingerId) slot = &s.touches[i];
    if (phase == TouchPhase::Began) {
        if (slot) return; // already down
        if (s.touchCount == InputState::kMaxTouches) return;
        slot = &s.touches[s.touchCount++];
        *slot = {Touch{fingerId, screen, {0, 0}, TouchPhase::Began, 1}, false};
        return;
    }
    if (!slot) return;
    Touch& t = slot->touch;
    // Added up because several moves can arrive in one frame: steps of 3 and 4 pixels read as 7.
    // EndOfFrame sets it back to zero.
    t.deltaPosition += screen - t.position;
    t.position = screen;
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        // Began must stay until a frame has seen it, so a move right after the touch changes only
        // position and delta.
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        return;
    }
    // Ended or cancelled: a touch no frame has seen begin shows its end one frame later.
    if (t.phase == TouchPhase::Began)
        slot->endPending = true;
    else
        t.phase = phase;
}

// Goes through Press, so whatever was held reports an up in this frame, as with a real release.
// Touches become Canceled and leave at the next EndOfFrame, including those still waiting to show
// their end.
void Input::ReleaseAll() {
    InputState& s = InputState::Get();
    for (auto& k : s.keys)
        Press(k, false);
    for (auto& m : s.mouse)
        Press(m, false);
    for (auto& a : s.axes)
        a.value = 0;
    for (std::size_t i = 0; i < s.touchCount; ++i)
        s.touches[i].touch.phase = TouchPhase::Canceled;
}

} // namespace engine
