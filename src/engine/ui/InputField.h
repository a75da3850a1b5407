#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

#include <string>

namespace engine::ui {

// A one-line text entry (the player's name). A tap focuses it; typed text goes to the focused
// field (EventSystem::focused); Submit, a tap elsewhere or switching it off ends the edit and runs
// onEndEdit with the text. Control characters are dropped and characterLimit (0: none) counts
// characters, not bytes.
class InputField final : public Component, public PointerHandler {
public:
    std::string placeholder;
    int characterLimit = 0;
    bool interactable = true;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();
    // What the keyboard sends while the field is focused.
    void AppendText(const std::string& typed);
    void Backspace();
    void Submit() { DeactivateInputField(); }

    unsigned pointerEvents() const override { return kClick; }
    void OnPointerClick(const PointerEventData& /*event*/) override { ActivateInputField(); }
    void OnDisable() override;

private:
    std::string text_;
    bool focused_ = false;

public:
    static inline const TypeInfo<InputField> type{
        "InputField",
        Fields{{"text", &InputField::text_},
               {"placeholder", &InputField::placeholder},
               {"characterLimit", &InputField::characterLimit},
               {"interactable", &InputField::interactable},
               {"onValueChanged", &InputField::onValueChanged},
               {"onEndEdit", &InputField::onEndEdit}},
        Operations{{"SetText", &InputField::SetText}, {"Submit", &InputField::Submit}}};
};

} // namespace engine::ui
