#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

namespace platform {

// A swipe area of the touch controls: a drag that starts on it moves its horizontal axis for the
// frames it moves in (canvas units of movement times `sensitivity`), and the value is 0 again in
// a frame without movement. On the desktop the mouse drags it like a finger and the left and
// right arrow keys push it by `keyValue` while held.
class TouchPad final : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    float sensitivity = 0.05f;
    float keyValue = 1.0f;

    float horizontalAxisValue() const;
    // The mouse dragged it this frame or an arrow key holds it: the desktop's one moving finger.
    bool steeredWithoutTouch() const;

    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnDrag(const engine::ui::PointerEventData& event) override;
    void LateUpdate() override;
    void OnDisable() override;

    static inline const engine::TypeInfo<TouchPad> type{
        "TouchPad",
        engine::Fields{{"sensitivity", &TouchPad::sensitivity}, {"keyValue", &TouchPad::keyValue}}};

private:
    float keys() const;

    float moved_ = 0;
    bool mouseMoved_ = false;
};

} // namespace platform
