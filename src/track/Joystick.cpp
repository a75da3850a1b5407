/*
 * Turns one finger's drag over the pad into an axis and a knob position. OnPointerDown claims the
 * finger, Track converts its canvas position for OnDrag, and Centre releases it on pointer up or
 * disable. While no finger is held, Follow lets another input move the knob.
 */
#include "track/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace track {

const engine::TypeInfo<Joystick> Joystick::type{
    "Joystick",
    engine::Fields{{"knob", &Joystick::knob}, {"deadZone", &Joystick::deadZone}, {"axis", &Joystick::axis}},
    engine::Operations{{"held", &Joystick::held}}};

engine::Vec2 Joystick::AxisFor(engine::Vec2 offset, float deadZone) {
    const float length = glm::length(offset);
    // The upper limit of 0.95 keeps the divisor 1 - dead at 0.05 or more.
    const float dead = std::clamp(deadZone, 0.0f, 0.95f);
    // Written as a negation so that a NaN length also gives zero, and a zero length never reaches
    // the division below.
    if (!(length > dead)) return {0, 0};
    // Rescaling makes the axis start from 0 at the dead zone's edge instead of jumping. With a
    // dead zone of 0.15, an offset of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
    const float scaled = (std::min(length, 1.0f) - dead) / (1 - dead);
    return offset / length * scaled;
}

void Joystick::OnPointerDown(const engine::ui::PointerEventData& event) {
    if (held()) return; // a second finger on the pad does not take it over
    finger_ = event.pointerId;
    Track(event);
}

void Joystick::OnDrag(const engine::ui::PointerEventData& event) {
    if (event.pointerId == finger_) Track(event);
}

void Joystick::OnPointerUp(const engine::ui::PointerEventData& event) {
    if (event.pointerId == finger_) Centre();
}

// A pad hidden in mid-drag may get no pointer up, which would leave the axis and the finger held.
void Joystick::OnDisable() { Centre(); }

float Joystick::Radius() const {
    const auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return 0;
    const engine::ui::Rect local = rect->frame().local;
    // The shorter side decides, so the knob's circle fits inside a pad that is not square.
    return std::min(local.size.x, local.size.y) * 0.5f;
}

void Joystick::PlaceKnob(engine::Vec2 offset) {
    engine::GameObject* k = knob.getOrNull();
    if (!k) return;
    const float radius = Radius();
    const float length = glm::length(offset);
    const engine::Vec2 shown = length > 1 ? offset / length : offset;
    k->transform().SetLocalPosition({shown.x * radius, shown.y * radius, 0});
}

void Joystick::Track(const engine::ui::PointerEventData& event) {
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    const engine::ui::ElementFrame frame = rect->frame();
    const float radius = Radius();
    // An unsized pad would divide by zero below, so the axis and the knob keep their last state.
    if (!(radius > 0)) return;
    const engine::Vec2 offset = (frame.FromCanvas(event.CanvasPosition()) - frame.local.centre()) / radius;
    axis = AxisFor(offset, deadZone);
    PlaceKnob(offset);
}

// Moves only the knob; axis is left for the caller to deal with.
void Joystick::Follow(engine::Vec2 stickAxis) {
    if (held()) return;
    const float length = std::min(glm::length(stickAxis), 1.0f);
    if (!(length > 1e-3f)) {
        PlaceKnob({0, 0});
        return;
    }
    // The inverse of AxisFor: the dead zone goes back in front of the axis's length.
    const float dead = std::clamp(deadZone, 0.0f, 0.95f);
    // With a dead zone of 0.15, an axis length of 0.5 puts the knob at 0.15 + 0.5 * 0.85 = 0.575
    // of the radius, the offset from which AxisFor gives 0.5.
    PlaceKnob(stickAxis / glm::length(stickAxis) * (dead + length * (1 - dead)));
}

void Joystick::Centre() {
    finger_ = kNoFinger;
    axis = {0, 0};
    if (engine::GameObject* k = knob.getOrNull()) k->transform().SetLocalPosition({0, 0, 0});
}

} // namespace track
