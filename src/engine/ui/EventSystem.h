#pragma once

#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

#include <string>

namespace engine {
class Component;
class GameObject;
} // namespace engine

// Delivers pointer presses to the UI. A press goes to the topmost element under the pointer that
// catches presses (see Graphic::raycastTarget), across the screen canvases in drawing order, and
// from there to the nearest handler at or above it:
// - down goes to the nearest handler of down (else of click); up goes back to that same handler,
//   wherever the pointer is released; click follows when released over the same handler.
// - drag goes to the nearest handler of drag once the pointer moved dragThreshold pixels; when
//   that is not the pressed handler, the press is cancelled: it gets its up, and no click.
// Every pointer (finger) is followed on its own. Callbacks that throw are reported and the
// event goes on. The windowed front end feeds these from PollInput, automation between frames.
namespace engine::ui {

class InputField;

class EventSystem {
public:
    static void PointerDown(int pointerId, const Vec2& screen);
    static void PointerMove(int pointerId, const Vec2& screen);
    static void PointerUp(int pointerId, const Vec2& screen);

    // The topmost element under a screen point that catches presses, or nullptr.
    static GameObject* Raycast(const Vec2& screen, const Canvas** canvas = nullptr);
    // The pointer is down on (or, for the mouse, hovering over) a UI element.
    static bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouse);

    // Presses and releases a button as a tap at its centre would, without looking at what covers
    // it. Returns an empty string when it was pressed, else why not (hidden, no button, not
    // interactable).
    static std::string Click(GameObject& object);

    static constexpr float kDragThreshold = 10; // pixels

    // The input field taking typed text, or nullptr.
    static InputField* focused();
    static void SetFocus(InputField* field);
};

} // namespace engine::ui
