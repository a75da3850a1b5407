/*
 * Keeps the table of inputs bound to each action, fills it from built-in defaults and then from
 * stored rows, and writes a row back whenever it changes. Codes live in the table as numbers but
 * are stored as names, so InputName and InputNamed must stay exact inverses for a row to survive
 * saving and loading. Rebinding from the controls page goes through BeginCapture, then Offer,
 * which ends in Bind. Changes to the table raise the version that readers compare.
 */
#include "frontend/ControlBindings.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/KeyCode.h"
#include "state/StoredKeys.h"

#include <cctype>
#include <stdexcept>

namespace frontend {
namespace {

using engine::KeyCode;
using P = PadInput;

// Stops the build when an action is added without a stored name. Only the lengths are compared, so
// the order has to be kept in step by hand.
static_assert(std::size(state::keys::kBoundActions) == kActionCount);

// Indexed by Action. A list that is too short still compiles and leaves null pointers at its end,
// so a new action needs its label at the same position.
constexpr const char* kLabels[kActionCount] = {"ACCELERATE", "BRAKE",       "STEER LEFT", "STEER RIGHT",
                                               "HANDBRAKE",  "NITRO",       "PAUSE",      "MENU UP",
                                               "MENU DOWN",  "MENU SELECT", "MENU BACK"};

// clang-format off
constexpr const char* kPadNames[static_cast<std::size_t>(P::Count)] = {
    "a", "b", "x", "y", "back", "guide", "start", "left stick press", "right stick press",
    "left shoulder", "right shoulder", "dpad up", "dpad down", "dpad left", "dpad right",
    "left stick left", "left stick right", "left stick up", "left stick down",
    "right stick left", "right stick right", "right stick up", "right stick down",
    "left trigger", "right trigger",
};

// As the controls page shows them: short enough for a slot.
constexpr const char* kPadLabels[static_cast<std::size_t>(P::Count)] = {
    "A", "B", "X", "Y", "BACK", "GUIDE", "START", "L STICK PRESS", "R STICK PRESS",
    "L SHOULDER", "R SHOULDER", "D-PAD UP", "D-PAD DOWN", "D-PAD LEFT", "D-PAD RIGHT",
    "L STICK LEFT", "L STICK RIGHT", "L STICK UP", "L STICK DOWN",
    "R STICK LEFT", "R STICK RIGHT", "R STICK UP", "R STICK DOWN",
    "L TRIGGER", "R TRIGGER",
};
// clang-format on

struct Defaults {
    KeyCode key0, key1;
    int pad0, pad1;
};
constexpr int Pad(P p) { return static_cast<int>(p); }
constexpr int kNoPad = kUnbound;
// One row per action in enum order: two keys, then two controller inputs. Up arrow, W, right
// trigger and D-pad up thus belong to Throttle.
constexpr Defaults kDefaults[kActionCount] = {
    {KeyCode::UpArrow, KeyCode::W, Pad(P::RightTrigger), Pad(P::DPadUp)},
    {KeyCode::DownArrow, KeyCode::S, Pad(P::LeftTrigger), Pad(P::DPadDown)},
    {KeyCode::LeftArrow, KeyCode::A, Pad(P::LeftStickLeft), Pad(P::DPadLeft)},
    {KeyCode::RightArrow, KeyCode::D, Pad(P::LeftStickRight), Pad(P::DPadRight)},
    {KeyCode::Space, KeyCode::None, Pad(P::X), kNoPad},
    {KeyCode::LeftShift, KeyCode::RightShift, Pad(P::RightShoulder), kNoPad},
    {KeyCode::Escape, KeyCode::None, Pad(P::Start), kNoPad},
    {KeyCode::None, KeyCode::None, Pad(P::DPadUp), kNoPad},
    {KeyCode::Tab, KeyCode::None, Pad(P::DPadDown), kNoPad},
    {KeyCode::Return, KeyCode::None, Pad(P::A), kNoPad},
    {KeyCode::Escape, KeyCode::None, Pad(P::B), kNoPad},
};

// Turns KeyCode::None into kUnbound, so the table has one mark for an empty slot on both devices.
int KeyValue(KeyCode key) { return key == KeyCode::None ? kUnbound : static_cast<int>(key); }

bool Valid(Device device, int code) {
    if (code == kUnbound) return true;
    const int count =
        device == Device::Keyboard ? static_cast<int>(KeyCode::Count) : static_cast<int>(P::Count);
    // The lower bounds differ because 0 is a real controller input, PadInput::A, while the
    // keyboard refuses 0. On the controller the last code accepted is 24, RightTrigger, as Count
    // is 25.
    return code > (device == Device::Keyboard ? 0 : -1) && code < count;
}

void CheckSlot(int slot) {
    if (slot < 0 || slot >= kSlots)
        throw std::out_of_range("binding slot " + std::to_string(slot) + " (0 or 1)");
}

// "a,b" into two codes; false when the text is not two names of the device's inputs.
bool ParseSlots(std::string_view text, Device device, std::array<int, kSlots>& out) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view names[kSlots] = {text.substr(0, comma), text.substr(comma + 1)};
    for (int s = 0; s < kSlots; ++s) {
        const std::string_view name = names[s];
        const int code = name == "none" ? kUnbound : InputNamed(device, name);
        // InputNamed answers kUnbound for an unknown name as well, so only the literal "none" may
        // stand for an empty slot; another name giving kUnbound fails the whole row.
        if (code == kUnbound && name != "none") return false;
        out[static_cast<std::size_t>(s)] = code;
    }
    return true;
}

} // namespace

const char* ActionName(Action action) {
    // Returned as a C string, so the entries of kBoundActions must be null-terminated.
    return state::keys::kBoundActions[static_cast<std::size_t>(action)].data();
}
const char* ActionLabel(Action action) { return kLabels[static_cast<std::size_t>(action)]; }

// The code is checked before it indexes kPadNames, so one out of range reads as "none", which
// ParseSlots accepts.
const char* InputName(Device device, int code) {
    if (code == kUnbound || !Valid(device, code)) return "none";
    return device == Device::Keyboard ? engine::KeyName(static_cast<KeyCode>(code))
                                      : kPadNames[static_cast<std::size_t>(code)];
}

std::string InputLabel(Device device, int code) {
    if (code == kUnbound || !Valid(device, code)) return "-";
    if (device == Device::Controller) return kPadLabels[static_cast<std::size_t>(code)];
    std::string label = engine::KeyName(static_cast<KeyCode>(code));
    // The cast to unsigned char matters: toupper is undefined for a negative char.
    for (char& c : label)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return label;
}

// The match is exact and case-sensitive for the controller. Renaming an entry of kPadNames makes
// stored rows that use the old name unreadable, and Load then gives those actions their defaults.
int InputNamed(Device device, std::string_view name) {
    if (device == Device::Keyboard) return KeyValue(engine::KeyFromName(name));
    for (std::size_t i = 0; i < std::size(kPadNames); ++i)
        if (name == kPadNames[i]) return static_cast<int>(i);
    return kUnbound;
}

// Throttle to Pause form one group and FocusPrevious to Back the other. Escape can therefore serve
// both Pause and Back by default, and D-pad up both Throttle and FocusPrevious, without a
// conflict.
bool SameGroup(Action a, Action b) { return (a <= Action::Pause) == (b <= Action::Pause); }

ControlBindings::ControlBindings() { FillDefaults(); }
ControlBindings::ControlBindings(engine::Engine& /*engine*/) { Load(); }

void ControlBindings::FillDefaults() {
    for (std::size_t a = 0; a < kActionCount; ++a) {
        const Defaults& d = kDefaults[a];
        table_[a] = Entry{{KeyValue(d.key0), KeyValue(d.key1)}, {d.pad0, d.pad1}};
    }
}

// at() throws std::out_of_range for an action past the table, which is the action check that
// code() and Bind rely on.
ControlBindings::Slots& ControlBindings::slots(Action action, Device device) {
    Entry& e = table_.at(static_cast<std::size_t>(action));
    return device == Device::Keyboard ? e.keys : e.pad;
}
const ControlBindings::Slots& ControlBindings::slots(Action action, Device device) const {
    const Entry& e = table_.at(static_cast<std::size_t>(action));
    return device == Device::Keyboard ? e.keys : e.pad;
}

int ControlBindings::code(Action action, Device device, int slot) const {
    CheckSlot(slot);
    return slots(action, device)[static_cast<std::size_t>(slot)];
}

// Slot, code and action are all checked before the table is written, so a call rejected by these
// checks changes nothing. The row is stored last because Store builds it from the table.
void ControlBindings::Bind(Action action, Device device, int slot, int code) {
    CheckSlot(slot);
    if (!Valid(device, code))
        throw std::out_of_range("no " + std::string(device == Device::Keyboard ? "key" : "controller input") +
                                " numbered " + std::to_string(code));
    slots(action, device)[static_cast<std::size_t>(slot)] = code;
    ++version_;
    Store(action);
}

void ControlBindings::ResetToDefaults() {
    FillDefaults();
    for (std::size_t a = 0; a < kActionCount; ++a)
        Store(static_cast<Action>(a));
    // Drops a pending capture, so the next key pressed is not bound over the restored defaults.
    capture_.reset();
    ++version_;
}

// Starts from the defaults, so a missing store, an empty row or an unreadable one leaves that
// action with a full set of bindings.
void ControlBindings::Load() {
    FillDefaults();
    const engine::SettingsStore* store = engine::CurrentStoreOrNull();
    for (std::size_t a = 0; store && a < kActionCount; ++a) {
        const std::string& row = store->GetString(state::keys::Controls(static_cast<int>(a)).name);
        if (!row.empty()) {
            const auto bar = row.find('|');
            // Parsed into a scratch entry: if the keys are readable but the controller half is
            // not, the action keeps its defaults for both devices. In "up,w|right trigger,dpad up"
            // the bar at index 4 separates "up,w" from the controller names.
            Entry read{};
            if (bar == std::string::npos || !ParseSlots(row.substr(0, bar), Device::Keyboard, read.keys) ||
                !ParseSlots(row.substr(bar + 1), Device::Controller, read.pad))
                engine::log::Warning("stored controls for ", ActionName(static_cast<Action>(a)), " ('", row,
                                     "') are unreadable; using the defaults");
            else
                table_[a] = read;
        }
    }
    ++version_;
}

std::string ControlBindings::Row(Action action) const {
    const Slots& k = slots(action, Device::Keyboard);
    const Slots& p = slots(action, Device::Controller);
    return std::string(InputName(Device::Keyboard, k[0])) + "," + InputName(Device::Keyboard, k[1]) + "|" +
           InputName(Device::Controller, p[0]) + "," + InputName(Device::Controller, p[1]);
}

// Without a settings store the change stays in memory only, which lets a default-built table be
// edited on its own.
void ControlBindings::Store(Action action) {
    if (engine::CurrentStoreOrNull())
        state::Set(state::keys::Controls(static_cast<int>(action)), Row(action));
}

// Compares one slot with both slots of each other action in its group, on the same device. Empty
// slots never conflict, nor does one input held twice by the same action. With several matches the
// first in enum order is returned.
std::optional<Action> ControlBindings::ConflictOf(Action action, Device device, int slot) const {
    const int mine = code(action, device, slot);
    if (mine == kUnbound) return std::nullopt;
    for (std::size_t a = 0; a < kActionCount; ++a) {
        const auto other = static_cast<Action>(a);
        if (other == action || !SameGroup(action, other)) continue;
        for (int s : slots(other, device))
            if (s == mine) return other;
    }
    return std::nullopt;
}

bool ControlBindings::HasConflicts() const {
    for (std::size_t a = 0; a < kActionCount; ++a)
        for (Device d : {Device::Keyboard, Device::Controller})
            for (int s = 0; s < kSlots; ++s)
                if (ConflictOf(static_cast<Action>(a), d, s)) return true;
    return false;
}

// Both checks come before the assignment, so a refused call leaves an earlier capture waiting; an
// accepted one replaces it. The version moves although no binding has changed, so readers also
// notice that a slot is waiting.
void ControlBindings::BeginCapture(Action action, Device device, int slot) {
    CheckSlot(slot);
    if (static_cast<std::size_t>(action) >= kActionCount) throw std::out_of_range("no such action");
    capture_ = Capture{action, device, slot};
    ++version_;
}

bool ControlBindings::Offer(Device device, int code) {
    if (!capture_) return false;
    // Copied because capture_ is reset before the action, device and slot are used.
    const Capture c = *capture_;
    // Escape gives up and Delete empties the slot, whichever device is waited for.
    if (device == Device::Keyboard &&
        (code == static_cast<int>(KeyCode::Escape) || code == static_cast<int>(KeyCode::Delete))) {
        capture_.reset();
        // Delete gets its version step from Clear, which goes through Bind; Escape changes no
        // binding, so it raises the version itself.
        if (code == static_cast<int>(KeyCode::Delete))
            Clear(c.action, c.device, c.slot);
        else
            ++version_;
        return true;
    }
    // An input of the other device is left for its usual use and the capture goes on waiting:
    // while a controller input is awaited, Return gives false. Escape and Delete never get this
    // far from the keyboard, so a capture cannot bind them.
    if (device != c.device || code == kUnbound || !Valid(device, code)) return false;
    capture_.reset();
    Bind(c.action, c.device, c.slot, code);
    return true;
}

} // namespace frontend
