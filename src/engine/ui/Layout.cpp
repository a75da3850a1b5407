/*
 * Works out where UI elements lie by composing one matrix per level. FrameOf climbs to the nearest
 * canvas, starts from CanvasFrame and applies ChildFrame for each object on the way back down.
 * Each frame pairs a matrix to canvas coordinates with an unturned local rectangle, so hit tests
 * carry the point into the frame and bounds carry the corners out.
 */
#include "engine/ui/Layout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ui {

bool ElementFrame::ContainsCanvasPoint(const Vec2& p) const {
    // FromCanvas inverts this matrix, which has no inverse once an axis is scaled to zero here or
    // in a parent.
    if (std::abs(glm::determinant(toCanvas)) < 1e-12f) return false;
    return local.Contains(FromCanvas(p));
}

Rect ElementFrame::CanvasBounds() const {
    // Turning can make any corner the outermost, so all four count: a 100×100 square turned by 45°
    // has bounds about 141 wide.
    const std::array<Vec2, 4> corners{ToCanvas(local.min), ToCanvas({local.max().x, local.min.y}),
                                      ToCanvas(local.max()), ToCanvas({local.min.x, local.max().y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi - lo};
}

ElementFrame ChildFrame(const ElementFrame& parent, const RectTransform* layout, const Transform& transform) {
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (layout) {
        anchorMin = layout->anchorMin;
        anchorMax = layout->anchorMax;
        pivot = layout->pivot;
        sizeDelta = layout->sizeDelta;
    }
    const Rect& p = parent.local;
    // In a parent spanning 0 to 200, anchors 0..1 with sizeDelta -20 give a width of 180; with
    // pivot 0.5 the anchor point is 100, so the child spans 10 to 190.
    const Vec2 size = p.size * (anchorMax - anchorMin) + sizeDelta;
    const Vec2 anchor = p.min + p.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    const Vec3& position = transform.localPosition();
    const Vec3& scale = transform.localScale();
    const float radians = glm::radians(transform.localEulerAngles().z);
    const float c = std::cos(radians), s = std::sin(radians);
    // Column-major: translate(anchor + position) · rotate(z) · scale(x, y).
    const glm::mat3 place(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                          glm::vec3(anchor.x + position.x, anchor.y + position.y, 1));
    // The child's placement applies first, then the parent's; the rectangle starts at -pivot *
    // size to put the pivot at the origin.
    return {parent.toCanvas * place, {-pivot * size, size}};
}

ElementFrame CanvasFrame(const Canvas& canvas) {
    if (canvas.isScreenCanvas()) return {glm::mat3(1.0f), {{0, 0}, canvas.size()}};
    const RectTransform* layout = canvas.gameObject().GetComponent<RectTransform>();
    if (!layout) return {glm::mat3(1.0f), {{-50, -50}, {100, 100}}};
    return {glm::mat3(1.0f), {-layout->pivot * layout->sizeDelta, layout->sizeDelta}};
}

ElementFrame FrameOf(const GameObject& object, const Canvas** canvasOut) {
    // The chain from the object up to its nearest canvas (UI trees are shallow).
    std::array<const GameObject*, 64> chain{};
    std::size_t depth = 0;
    const Canvas* canvas = nullptr;
    // The canvas's own object stays out of the chain. An object 64 or more levels below its canvas
    // counts as being on none.
    for (const Transform* t = &object.transform(); t && depth < chain.size(); t = t->parent()) {
        const GameObject& o = t->gameObject();
        if ((canvas = o.GetComponent<Canvas>())) break;
        chain[depth++] = &o;
    }
    if (canvasOut) *canvasOut = canvas;
    if (!canvas) {
        const RectTransform* layout = object.GetComponent<RectTransform>();
        const Vec2 size = layout ? layout->sizeDelta : Vec2(0, 0);
        return {glm::mat3(1.0f), {layout ? -layout->pivot * size : Vec2(0, 0), size}};
    }
    ElementFrame frame = CanvasFrame(*canvas);
    // The chain runs from child to parent, so it is walked backwards: each frame needs its
    // parent's first.
    for (std::size_t i = depth; i-- > 0;)
        frame = ChildFrame(frame, chain[i]->GetComponent<RectTransform>(), chain[i]->transform());
    return frame;
}

Vec2 ScreenCentreOf(const GameObject& object) {
    const Canvas* canvas = nullptr;
    const Vec2 centre = FrameOf(object, &canvas).CanvasCentre();
    return canvas && canvas->isScreenCanvas() ? canvas->CanvasToScreen(centre) : centre;
}

} // namespace engine::ui
