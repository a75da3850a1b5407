#pragma once

#include <imgui.h>

#include <cstdint>
#include <string_view>

namespace render {

// How a named picture is drawn: a base colour (multiplied by the image's tint), a rounded body
// or none, and an icon on top.
enum class Icon : std::uint8_t {
    None,
    SteeringWheel,
    Coin,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    ArrowPair, // left and right together: the steering buttons
    Pause,
    Play,
    Flame,
    Pedal,
    Brake,
    Handbrake,
    Camera,
    Flip,
    Gear,
    Lock,
    Star,
    Home,
    Restart,
    Speaker,
    Close,
    Video,
    Car,
    Trophy,
    Gift,
    Clock,
    Circle,
    Heart,
    Tick,
    Flag,
    Confetti
};

struct PictureStyle {
    ImVec4 color{1, 1, 1, 1};
    Icon icon = Icon::None;
    bool body = true;       // draw the rounded rectangle behind the icon
    bool border = false;    // a light rim (panels and buttons)
    bool gradient = false;  // lit from the top (buttons)
    float rounding = 0.12f; // of the shorter side
};

// The style of a picture name, from the words in it ("btn_pause", "CoinIcon", "steering_wheel").
// An empty name is a plain rectangle in the image's colour.
PictureStyle StyleOfPicture(std::string_view name);

// A frame that places unit icon coordinates (−1..1 across the element, y up) in window pixels,
// turned and scaled as the element is.
struct IconFrame {
    ImVec2 centre;
    ImVec2 axisX; // window pixels per unit along the element's x
    ImVec2 axisY; // ... along its y (pointing up on screen for an upright element)
    ImVec2 At(float x, float y) const {
        return {centre.x + axisX.x * x + axisY.x * y, centre.y + axisX.y * x + axisY.y * y};
    }
};

// Draws the icon inside the frame (a square of the element's shorter side).
void DrawIcon(ImDrawList& list, Icon icon, const IconFrame& frame, ImU32 color);

} // namespace render
