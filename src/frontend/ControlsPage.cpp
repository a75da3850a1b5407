/*
 * Draws the table of bindings and turns presses on it into requests to the ControlBindings
 * service, which holds the bindings and the slot being waited for. Rebind, ResetDefaults, Press
 * and Cancel only call that service and write no text themselves. Update compares the service's
 * version with shown_, the version last drawn, and Refresh rebuilds the texts when they differ.
 * Enabling and disabling the page both cancel a pending capture, so no slot keeps waiting across a
 * visit.
 */
#include "frontend/ControlsPage.h"

#include "ads/AdsManager.h"
#include "frontend/ControlBindings.h"
#include "engine/ui/InterfaceSounds.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

#include <stdexcept>
#include <utility>

namespace frontend {
namespace {

// Keyboard slots come first in a row, then controller slots. Rebind and Refresh both rely on this
// layout.
constexpr int kColumns = 2 * kSlots;
const engine::Vec4 kPlain{1, 1, 1, 1};
const engine::Vec4 kWaiting{1.0f, 0.85f, 0.2f, 1}; // the slot that waits for its input
// Orange against the page's blue: told apart without red-green vision.
const engine::Vec4 kConflict{1.0f, 0.72f, 0.2f, 1};

ControlBindings& Bindings() { return engine::Engine::Current().GetService<ControlBindings>(); }

Device DeviceOf(int column) { return column < kSlots ? Device::Keyboard : Device::Controller; }

void SetText(engine::ui::Text& t, std::string text, const engine::Vec4& colour) {
    // The colour is written even when the text is unchanged, because a slot can gain or lose its
    // warning on its own.
    if (t.text != text) t.text = std::move(text);
    t.color = colour;
}

} // namespace

const engine::TypeInfo<ControlsPage> ControlsPage::type{
    "ControlsPage",
    engine::Fields{{"slotTexts", &ControlsPage::slotTexts},
                   {"conflictTexts", &ControlsPage::conflictTexts},
                   {"prompt", &ControlsPage::prompt},
                   {"overPausePanel", &ControlsPage::overPausePanel}},
    engine::Operations{{"Rebind", &ControlsPage::Rebind},
                       {"ResetDefaults", &ControlsPage::ResetDefaults},
                       {"Press", &ControlsPage::Press},
                       {"Cancel", &ControlsPage::Cancel}}};

void ControlsPage::OnEnable() {
    // A capture left over from elsewhere is dropped before drawing, so the page opens with no slot
    // waiting.
    Bindings().CancelCapture();
    Refresh();
    if (overPausePanel)
        if (ads::AdsManager* ads = ads::AdsManager::Insatance.getOrNull()) {
            ads->HideMREC();
            // Remembers that this page hid the advert, so that OnDisable brings back only what was
            // taken down here.
            advertTakenDown_ = true;
        }
}

void ControlsPage::OnDisable() {
    // Bindings() goes through the current engine, so nothing below may run once there is none.
    if (!engine::Engine::HasCurrent()) return;
    Bindings().CancelCapture(); // a waiting slot must not take a key in play
    // Only when the page itself was closed: a scene going away takes its pause panel with it.
    if (std::exchange(advertTakenDown_, false) && !gameObject().activeSelf())
        if (ads::AdsManager* ads = ads::AdsManager::Insatance.getOrNull()) ads->ShowMREC();
}

void ControlsPage::Update() {
    if (Bindings().version() != shown_) Refresh();
}

void ControlsPage::Rebind(int n) {
    // Checked before the casts below: a negative n would give a negative slot, and a large one an
    // action that does not exist.
    if (n < 0 || n >= static_cast<int>(kActionCount) * kColumns)
        throw std::out_of_range("ControlsPage.Rebind: no slot " + std::to_string(n));
    engine::ui::InterfaceSounds::Click();
    // With four columns, n = 6 is action 1, column 2, which is the controller's slot 0. Taking n %
    // kSlots directly works because kColumns is a multiple of kSlots.
    Bindings().BeginCapture(static_cast<Action>(n / kColumns), DeviceOf(n % kColumns), n % kSlots);
}

void ControlsPage::ResetDefaults() {
    engine::ui::InterfaceSounds::Accept();
    Bindings().ResetToDefaults();
}

void ControlsPage::Press(const std::string& input) {
    ControlBindings& b = Bindings();
    // The keyboard is tried first. A name that both devices know still reaches the controller when
    // the keyboard's offer is refused, and only when neither takes it does the call throw.
    for (Device d : {Device::Keyboard, Device::Controller})
        if (const int code = InputNamed(d, input); code != kUnbound && b.Offer(d, code)) return;
    throw std::invalid_argument("ControlsPage.Press: '" + input + "' is no input the page waits for");
}

void ControlsPage::Cancel() { Bindings().CancelCapture(); }

void ControlsPage::Refresh() {
    const ControlBindings& b = Bindings();
    shown_ = b.version();
    const auto& waiting = b.capture();
    for (std::size_t a = 0; a < kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        std::string clash;
        for (int column = 0; column < kColumns; ++column) {
            const std::size_t at = a * kColumns + static_cast<std::size_t>(column);
            // A list shorter than the full table leaves the remaining slots undrawn.
            if (at >= slotTexts.size()) break;
            const Device device = DeviceOf(column);
            const int slot = column % kSlots;
            const bool isWaiting =
                waiting && waiting->action == action && waiting->device == device && waiting->slot == slot;
            const std::optional<Action> other = b.ConflictOf(action, device, slot);
            // Only the first clash in column order is named at the row's end; later ones still get
            // their own mark.
            if (other && clash.empty()) clash = std::string("ALSO ") + ActionLabel(*other);
            const int code = b.code(action, device, slot);
            // Waiting wins over conflict: such a slot shows the dots, though its clash is still
            // named in the row.
            SetText(*slotTexts[at],
                    isWaiting ? "..."
                    : other   ? "! " + InputLabel(device, code)
                              : InputLabel(device, code),
                    isWaiting ? kWaiting
                    : other   ? kConflict
                              : kPlain);
        }
        // Written even when there is no clash, which clears an earlier warning.
        if (a < conflictTexts.size()) SetText(*conflictTexts[a], clash, kConflict);
    }
    if (prompt)
        SetText(*prompt,
                waiting ? std::string("Press the ") +
                              (waiting->device == Device::Keyboard ? "key" : "controller button") + " for " +
                              ActionLabel(waiting->action) + "  (Esc cancels, Delete clears)"
                        : "Select a slot, then press the new key or button.",
                waiting ? kWaiting : kPlain);
}

} // namespace frontend
