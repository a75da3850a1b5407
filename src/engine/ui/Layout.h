#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// Rectangles of UI elements. Canvas coordinates start at the canvas's bottom left corner and grow
// right and up, in canvas units (1920×1080 at the reference size). Each element has its own frame:
// origin at its pivot, turned by its transform's z rotation (degrees, counter-clockwise) and
// scaled by its transform's x and y scale.
namespace engine::ui {

class Canvas;
class RectTransform;

struct Rect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};
    Vec2 max() const { return min + size; }
    Vec2 centre() const { return min + size * 0.5f; }
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Where an element lies: its rectangle in its own frame and that frame's placement on the canvas.
struct ElementFrame {
    glm::mat3 toCanvas{1.0f};
    Rect local;

    Vec2 ToCanvas(const Vec2& p) const { return Vec2(toCanvas * glm::vec3(p, 1.0f)); }
    Vec2 FromCanvas(const Vec2& p) const { return Vec2(glm::inverse(toCanvas) * glm::vec3(p, 1.0f)); }
    Vec2 CanvasCentre() const { return ToCanvas(local.centre()); }
    // A point on the canvas inside the (possibly turned) rectangle. A rectangle scaled to
    // nothing contains no point.
    bool ContainsCanvasPoint(const Vec2& p) const;
    // The axis-aligned bounds of the rectangle on the canvas.
    Rect CanvasBounds() const;
};

// The frame of a child laid out in `parent`'s rectangle. Without a RectTransform the child fills
// its parent (anchors 0..1, no size change), so plain grouping objects need none.
ElementFrame ChildFrame(const ElementFrame& parent, const RectTransform* layout, const Transform& transform);
// The whole canvas: its size in canvas units (screen canvases) or its own rectangle (world space).
ElementFrame CanvasFrame(const Canvas& canvas);
// The frame of an object below a canvas, through its parents; `canvas` receives the nearest canvas
// (nullptr when the object is on none, and then the frame is the object's own rectangle alone).
ElementFrame FrameOf(const GameObject& object, const Canvas** canvas = nullptr);
// The centre of an object's rectangle in screen pixels (canvas units on a world-space canvas).
Vec2 ScreenCentreOf(const GameObject& object);

} // namespace engine::ui
