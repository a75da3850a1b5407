/*
 * Counts the pointers holding the button and turns incoming pointer calls into its events, with
 * Press running down, up and click in tap order.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerDown(const PointerEventData& /*event*/) {
    if (!interactable) return;
    ++pressed_;
    onPointerDown.Invoke(*this, "onPointerDown");
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
    // Drops a release that has no counted press, as after OnDisable, so the count can't go below
    // zero.
    if (pressed_ == 0) return;
    --pressed_;
    onPointerUp.Invoke(*this, "onPointerUp");
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (interactable) onClick.Invoke(*this, "onClick");
}

void Button::Press() {
    if (!isActiveAndEnabled() || !interactable) return;
    const PointerEventData tap;
    OnPointerDown(tap);
    OnPointerUp(tap);
    OnPointerClick(tap);
}

} // namespace engine::ui
