#include "platform/TouchPad.h"

#include "engine/ui/Input.h"

namespace platform {

using engine::Input;
using engine::KeyCode;

float TouchPad::keys() const {
    if (!isActiveAndEnabled()) return 0;
    return (Input::GetKey(KeyCode::RightArrow) ? keyValue : 0.0f) -
           (Input::GetKey(KeyCode::LeftArrow) ? keyValue : 0.0f);
}

float TouchPad::horizontalAxisValue() const { return moved_ + keys(); }

bool TouchPad::steeredWithoutTouch() const { return mouseMoved_ || keys() != 0; }

void TouchPad::OnDrag(const engine::ui::PointerEventData& event) {
    moved_ += event.CanvasDelta().x * sensitivity;
    if (event.pointerId == engine::ui::PointerEventData::kMouse) mouseMoved_ = true;
}

// Pointer events arrive before the frame's updates, so every reader of this frame sees them.
void TouchPad::LateUpdate() {
    moved_ = 0;
    mouseMoved_ = false;
}

void TouchPad::OnDisable() { LateUpdate(); }

} // namespace platform
