#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <limits>

namespace engine::ui {

// One element met while walking a canvas: its object, frame and the clip rectangle of the masks
// above and on it (canvas coordinates).
struct UiNode {
    GameObject& object;
    const ElementFrame& frame;
    const Rect& clip;
    int depth;
};

// Visits the active objects of a canvas in drawing order (the canvas object, then its children
// depth first in sibling order; later is on top). `visit(const UiNode&)` returns false to skip
// the node's children. The renderer and the pointer hit test walk the same way.
template <class Visit> void WalkCanvas(Canvas& canvas, Visit&& visit);

namespace detail {

inline Rect Intersect(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.min, b.min);
    const Vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return {lo, hi - lo};
}

template <class Visit>
void WalkNode(GameObject& object, const ElementFrame& frame, const Rect& parentClip, int depth,
              Visit& visit) {
    Rect clip = parentClip;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled())
        clip = Intersect(parentClip, frame.CanvasBounds());
    if (!visit(UiNode{object, frame, clip, depth})) return;
    for (Transform* child : object.transform().children()) {
        GameObject& c = child->gameObject();
        if (!c.activeSelf()) continue;
        const ElementFrame childFrame = ChildFrame(frame, c.GetComponent<RectTransform>(), c.transform());
        WalkNode(c, childFrame, clip, depth + 1, visit);
    }
}

} // namespace detail

template <class Visit> void WalkCanvas(Canvas& canvas, Visit&& visit) {
    if (!canvas.gameObject().activeInHierarchy()) return;
    constexpr float kHuge = std::numeric_limits<float>::max() / 4;
    const Rect everywhere{{-kHuge, -kHuge}, {2 * kHuge, 2 * kHuge}};
    const ElementFrame root = CanvasFrame(canvas);
    detail::WalkNode(canvas.gameObject(), root, everywhere, 0, visit);
}

} // namespace engine::ui
