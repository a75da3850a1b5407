#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

// What a pointer (a touch or the mouse) did, in screen pixels (origin bottom left, y up).
struct PointerEventData {
    int pointerId = -1; // a touch's finger id, or kMouse
    Vec2 position{0, 0};
    Vec2 delta{0, 0}; // since this pointer's previous event
    Vec2 pressPosition{0, 0};
    GameObject* hit = nullptr;      // the topmost element under the pointer now, if any
    const Canvas* canvas = nullptr; // the canvas of the element that was pressed
    bool dragging = false;

    static constexpr int kMouse = -1;

    // The same in the pressed element's canvas units.
    Vec2 CanvasPosition() const;
    Vec2 CanvasDelta() const;
};

// A component that takes pointer events for its object (and, for the events it does not take,
// lets them go on to its parents). pointerEvents() says which ones it takes; it is asked each time.
class PointerHandler {
public:
    enum Events : unsigned { kDown = 1, kUp = 2, kClick = 4, kBeginDrag = 8, kDrag = 16, kEndDrag = 32 };

    virtual ~PointerHandler() = default;
    virtual unsigned pointerEvents() const = 0;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

} // namespace engine::ui
