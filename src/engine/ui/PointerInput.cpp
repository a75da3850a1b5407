/*
 * Turns each pointer event into a state change in Input followed by a delivery through
 * EventSystem. Input is written first, so UI handlers that read it during the event find the new
 * state.
 */
#include "engine/ui/PointerInput.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace engine::ui {

void PointerPressed(int pointerId, const Vec2& screen) {
    if (pointerId == PointerEventData::kMouse) {
        Input::SetMousePosition(screen);
        Input::SetMouseButton(0, true);
    } else {
        Input::SetTouch(pointerId, TouchPhase::Began, screen);
    }
    EventSystem::PointerDown(pointerId, screen);
}

namespace {
constexpr float kPerPixel = 0.1f;

void MovePointerAxes(const Vec2& delta) {
    Input::SetAxis("Mouse X", delta.x * kPerPixel);
    Input::SetAxis("Mouse Y", delta.y * kPerPixel);
}
} // namespace

// A mouse move from (100, 50) to (120, 45) writes 2 to "Mouse X" and -0.5 to "Mouse Y".
void PointerMoved(int pointerId, const Vec2& screen) {
    if (pointerId == PointerEventData::kMouse) {
        // Taken before the new position overwrites the old one, or the delta would be zero.
        const Vec2 delta = screen - Input::mousePosition();
        Input::SetMousePosition(screen);
        MovePointerAxes(delta);
    } else {
        // The first finger moves the pointer axes as the mouse does, so drag views work by touch.
        if (Input::touchCount() > 0 && Input::GetTouch(0).fingerId == pointerId)
            MovePointerAxes(screen - Input::GetTouch(0).position);
        Input::SetTouch(pointerId, TouchPhase::Moved, screen);
    }
    EventSystem::PointerMove(pointerId, screen);
}

// A position change that arrives only with the release does not move the pointer axes.
void PointerReleased(int pointerId, const Vec2& screen) {
    if (pointerId == PointerEventData::kMouse) {
        Input::SetMousePosition(screen);
        Input::SetMouseButton(0, false);
    } else {
        Input::SetTouch(pointerId, TouchPhase::Ended, screen);
    }
    EventSystem::PointerUp(pointerId, screen);
}

} // namespace engine::ui
