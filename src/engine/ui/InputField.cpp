/*
 * Holds the text and focus of a one-line entry field. Typing and deleting both go through SetText,
 * so they are cleaned and limited alike, and onValueChanged runs only when the cleaned text
 * differs. Activation records the focus both in the field and in EventSystem.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Keeps printable characters up to `limit` characters (0: no limit), cutting only between
// characters.
std::string Clean(const std::string& text, int limit) {
    std::string out;
    out.reserve(text.size());
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) continue;
        if (!IsContinuationByte(c)) {
            // Stopping at the next lead byte keeps the last character whole: with limit 1, "éa"
            // (C3 A9 61) keeps C3 A9 and stops at 61.
            if (limit > 0 && characters == limit) break;
            ++characters;
        } else if (out.empty()) {
            continue; // a stray continuation byte starts no character
        }
        out.push_back(text[i]);
    }
    return out;
}

} // namespace

void InputField::SetText(const std::string& text) {
    std::string cleaned = Clean(text, characterLimit);
    if (cleaned == text_) return;
    text_ = std::move(cleaned);
    onValueChanged.Invoke(*this, "onValueChanged", text_);
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled() || focused_) return;
    // The other field's onEndEdit runs before this one takes the focus.
    if (InputField* other = EventSystem::focused()) other->DeactivateInputField();
    focused_ = true;
    EventSystem::SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so a handler that submits again returns at once.
    focused_ = false;
    if (EventSystem::focused() == this) EventSystem::SetFocus(nullptr);
    onEndEdit.Invoke(*this, "onEndEdit", text_);
}

void InputField::AppendText(const std::string& typed) {
    if (focused_) SetText(text_ + typed);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::string shorter = text_;
    // For "é" (C3 A9) the loop drops A9 and the pop after it drops C3.
    while (!shorter.empty() && IsContinuationByte(static_cast<unsigned char>(shorter.back())))
        shorter.pop_back();
    if (!shorter.empty()) shorter.pop_back();
    SetText(shorter);
}

void InputField::OnDisable() {
    if (gameObject().destroyRequested()) {
        focused_ = false; // going away with its scene: no edit to report
        return;
    }
    DeactivateInputField();
}

} // namespace engine::ui
