#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

// The layout of a UI element in its parent's rectangle, as anchors, pivot and size. The element's
// anchored position (its pivot's offset from the anchor point) is its transform's local x and y,
// so code and tweens that move the transform move the element.
//   anchor point  = parent rectangle at lerp(anchorMin, anchorMax, pivot)
//   size          = parent size × (anchorMax − anchorMin) + sizeDelta
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(const Vec2& position);

    // Computed through the parents up to the canvas.
    ElementFrame frame() const { return FrameOf(gameObject()); }
    Rect rect() const { return frame().local; } // around the pivot, in the element's own units
    Vec2 CanvasCentre() const { return frame().CanvasCentre(); }
    // The centre in screen pixels (for a screen canvas; world-space canvases answer canvas units).
    Vec2 ScreenCentre() const;
    bool ContainsScreenPoint(const Vec2& screen) const;

    static inline const TypeInfo<RectTransform> type{"RectTransform",
                                                     Fields{{"anchorMin", &RectTransform::anchorMin},
                                                            {"anchorMax", &RectTransform::anchorMax},
                                                            {"pivot", &RectTransform::pivot},
                                                            {"sizeDelta", &RectTransform::sizeDelta}}};
};

} // namespace engine::ui
