#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

// A pressable element. onClick runs when a press is released over it; onPointerDown and
// onPointerUp serve press-and-hold controls (pedals, nitro). A press is taken only while the
// button is interactable, and a taken press always gets its release, even if the button became
// non-interactable meanwhile. Switching the button off forgets its press without a release.
class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;
    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

    bool isPressed() const { return pressed_ > 0; }
    // What a tap does, for code and automation: down, up and click when it is live and interactable.
    void Press();

    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnDisable() override { pressed_ = 0; }

    static inline const TypeInfo<Button> type{"Button",
                                              Fields{{"interactable", &Button::interactable},
                                                     {"onClick", &Button::onClick},
                                                     {"onPointerDown", &Button::onPointerDown},
                                                     {"onPointerUp", &Button::onPointerUp}},
                                              Operations{{"Press", &Button::Press}}};

private:
    int pressed_ = 0; // pointers holding it
};

} // namespace engine::ui
