#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

// How far the content may move on one axis, given both rectangles on the canvas.
float Limit(float move, float contentMin, float contentMax, float viewMin, float viewMax, bool alignToMax) {
    const float after0 = contentMin + move, after1 = contentMax + move;
    if (contentMax - contentMin <= viewMax - viewMin)
        return alignToMax ? viewMax - contentMax : viewMin - contentMin;
    if (after0 > viewMin) return viewMin - contentMin;
    if (after1 < viewMax) return viewMax - contentMax;
    return move;
}

} // namespace

void ScrollRect::ScrollBy(const Vec2& delta) {
    RectTransform& c = content.get();
    Vec2 move{horizontal ? delta.x : 0, vertical ? delta.y : 0};
    if (movementType == Movement::Clamped) {
        // Axis-aligned strips: compare the bounds on the canvas.
        const Rect view = FrameOf(gameObject()).CanvasBounds();
        const Rect inner = c.frame().CanvasBounds();
        if (horizontal) move.x = Limit(move.x, inner.min.x, inner.max().x, view.min.x, view.max().x, false);
        if (vertical) move.y = Limit(move.y, inner.min.y, inner.max().y, view.min.y, view.max().y, true);
    }
    // Canvas units into the content parent's units (scaled parents move less per unit).
    const Transform* parent = c.transform().parent();
    const ElementFrame parentFrame = parent ? FrameOf(parent->gameObject()) : ElementFrame{};
    const Vec2 local = Vec2(glm::inverse(parentFrame.toCanvas) * glm::vec3(move, 0.0f));
    c.SetAnchoredPosition(c.anchoredPosition() + local);
}

} // namespace engine::ui
