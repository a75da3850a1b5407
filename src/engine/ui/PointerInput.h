#pragma once

#include "engine/core/Math.h"

// One entry point per pointer event for the windowed front end and automation: it updates Input
// (the mouse's left button for PointerEventData::kMouse, else the touch with that finger id) and
// delivers the event to the UI through the EventSystem. Screen pixels, origin bottom left.
namespace engine::ui {

void PointerPressed(int pointerId, const Vec2& screen);
void PointerMoved(int pointerId, const Vec2& screen);
void PointerReleased(int pointerId, const Vec2& screen);

} // namespace engine::ui
