#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

namespace track {

// The on-screen joystick of the on-foot controls: a round pad of its own size on the canvas. A
// finger pressed on it and dragged gives the axis: the knob's offset from the pad's centre over
// the pad's radius, nothing inside the dead zone (so a resting thumb does not creep), the full
// length 1 at the edge and beyond it (the finger may leave the pad while it holds on). Letting
// go centres it.
class Joystick final : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    engine::Ref<engine::GameObject> knob; // a child image that shows where the stick is
    float deadZone = 0.15f;               // of the radius
    engine::Vec2 axis{0, 0};              // x right, y up (forward), length 0..1

    // The axis for a drag `offset` from the centre, measured in radii.
    static engine::Vec2 AxisFor(engine::Vec2 offset, float deadZone);

    bool held() const { return finger_ != kNoFinger; }
    // Shows `stickAxis` (length 0..1) on the knob, where a finger would hold it for that axis,
    // while no finger holds the pad: keys, a controller's stick and automation move the knob too.
    void Follow(engine::Vec2 stickAxis);

    unsigned pointerEvents() const override { return kDown | kDrag | kUp; }
    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnDrag(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;
    void OnDisable() override;

    static const engine::TypeInfo<Joystick> type;

private:
    static constexpr int kNoFinger = -1000;
    void Track(const engine::ui::PointerEventData& event);
    void Centre();
    void PlaceKnob(engine::Vec2 offset); // in radii from the centre, kept inside the pad
    float Radius() const;

    int finger_ = kNoFinger;
};

} // namespace track
