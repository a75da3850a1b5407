#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A strip that scrolls its content by dragging: the content's anchored position follows the
// pointer on the enabled axes. Clamped keeps the content covering the strip's own rectangle
// (a shorter content stays at the strip's left or top edge). Presses go through to the buttons
// on the content; a drag that starts on one of them cancels that press and scrolls instead.
class ScrollRect final : public Component, public PointerHandler {
public:
    enum class Movement { Unrestricted = 0, Clamped = 1 };

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    Movement movementType = Movement::Clamped;

    bool isDragging() const { return dragging_; }
    // Moves the content by `delta` canvas units on the enabled axes, within the limits.
    void ScrollBy(const Vec2& delta);

    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(const PointerEventData& /*event*/) override { dragging_ = true; }
    void OnDrag(const PointerEventData& event) override { ScrollBy(event.CanvasDelta()); }
    void OnEndDrag(const PointerEventData& /*event*/) override { dragging_ = false; }
    void OnDisable() override { dragging_ = false; }

    static inline const TypeInfo<ScrollRect> type{"ScrollRect",
                                                  Fields{{"content", &ScrollRect::content},
                                                         {"horizontal", &ScrollRect::horizontal},
                                                         {"vertical", &ScrollRect::vertical},
                                                         {"movementType", &ScrollRect::movementType}}};

private:
    bool dragging_ = false;
};

} // namespace engine::ui
