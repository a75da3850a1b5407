#pragma once

#include "engine/core/Math.h"
#include "engine/ui/KeyCode.h"

#include <string_view>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};      // screen pixels, origin bottom left
    Vec2 deltaPosition{0, 0}; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// The state of keys, axes, mouse and touches the game reads during a frame. The windowed front end
// writes it in PollInput and automation between frames; "down" and "up" flags and the movement
// deltas last exactly one frame (they clear at its end). A touch that began and ended before a
// frame could see it is reported as Began in one frame and Ended in the next.
class Input {
public:
    // --- reading (game code). Unknown key or axis names throw std::invalid_argument.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    // Named axes, -1..1: "Horizontal", "Vertical", "Jump", "Fire1", "Submit", "Cancel"; more
    // appear when first written. The movements "Mouse X", "Mouse Y" (0.1 per pixel) and
    // "Mouse ScrollWheel" add up what moved during the frame and are 0 again the next.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    static bool GetMouseButton(int button); // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();

    static int touchCount();
    static const Touch& GetTouch(int index); // throws IndexOutOfRange

    // --- writing (front end, automation, tests)
    static void SetKey(KeyCode key, bool pressed);
    static void SetAxis(std::string_view name, float value);
    static void SetMouseButton(int button, bool pressed);
    static void SetMousePosition(const Vec2& screen);
    static void SetTouch(int fingerId, TouchPhase phase, const Vec2& screen);
    // Releases everything at once (focus lost): keys up, axes 0, touches cancelled.
    static void ReleaseAll();
};

} // namespace engine
