#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/media/ShapeRenderer.h"

#include <vector>

namespace track {

// Steady movers of the level scenery: fans, blades, signs, wheels, drifting props and water.

// Spins about one of its own axes once a short start delay has passed.
class FanRotation final : public engine::Behaviour {
public:
    enum class DirectionType : int { Forward = 0, Right = 1, BackWard = 2, Left = 3, Down = 4, Top = 5 };
    DirectionType directionType = DirectionType::Forward;
    float speed = 1;
    float waitTimeToStart = 0.2f;

    void Update() override;

    static inline const engine::TypeInfo<FanRotation> type{
        "FanRotation", engine::Fields{{"directionType", &FanRotation::directionType},
                                      {"speed", &FanRotation::speed},
                                      {"waitTimeToStart", &FanRotation::waitTimeToStart}}};
};

// Turns about a pivot's position around a world axis at `Speed` degrees per second.
class Blades final : public engine::Behaviour {
public:
    enum class RotationDirection : int { Forwad = 0, Left = 1, Up = 2 };
    RotationDirection Direction = RotationDirection::Forwad;
    float Speed = 90;
    engine::Ref<engine::Transform> Pivot;

    void Update() override;

    static inline const engine::TypeInfo<Blades> type{"Blades",
                                                      engine::Fields{{"Direction", &Blades::Direction},
                                                                     {"Speed", &Blades::Speed},
                                                                     {"Pivot", &Blades::Pivot}}};
};

// Turns about the vertical at 100 degrees per second from the angles it starts with.
class Rotate final : public engine::Behaviour {
public:
    engine::Vec3 angle{0};

    void Start() override;
    void Update() override;

    static inline const engine::TypeInfo<Rotate> type{"Rotate", engine::Fields{{"angle", &Rotate::angle}}};
};

// Turns about the vertical by a curve over time: each frame adds curve(time) × speed degrees.
// The curve is a list of (time, value) keys, linear between them and held past the ends.
class Rotator final : public engine::Behaviour {
public:
    std::vector<engine::Vec2> curve{{0, 1}};
    float speed = 1;
    float time = 0;

    void Update() override;
    float Evaluate(float t) const;

    static inline const engine::TypeInfo<Rotator> type{
        "Rotator",
        engine::Fields{{"curve", &Rotator::curve}, {"speed", &Rotator::speed}, {"time", &Rotator::time}}};
};

// Turns by `rot` degrees every frame, whatever the frame time (an effect's spin).
class ParticleRotator final : public engine::Behaviour {
public:
    engine::Vec3 rot{0};
    void Update() override;
    static inline const engine::TypeInfo<ParticleRotator> type{
        "ParticleRotator", engine::Fields{{"rot", &ParticleRotator::rot}}};
};

// A wheel prop turning about its own forward axis at speed × 5 degrees per second.
class Wheel1 final : public engine::Behaviour {
public:
    float speed = 10;
    void Update() override;
    static inline const engine::TypeInfo<Wheel1> type{"Wheel1", engine::Fields{{"speed", &Wheel1::speed}}};
};

// Drifts along its own forward axis at one unit per second.
class move final : public engine::Behaviour {
public:
    void Update() override;
    static inline const engine::TypeInfo<move> type{"move"};
};

// Scrolls the pattern of a water surface with game time.
class WaterMove final : public engine::Behaviour {
public:
    float scrollSpeed = 0.9f;
    float scrollSpeed2 = 0.9f;
    engine::Ref<engine::ShapeRenderer> material; // the surface; its own renderer when unset

    void FixedUpdate() override;

    static inline const engine::TypeInfo<WaterMove> type{
        "WaterMove", engine::Fields{{"scrollSpeed", &WaterMove::scrollSpeed},
                                    {"scrollSpeed2", &WaterMove::scrollSpeed2},
                                    {"material", &WaterMove::material}}};
};

} // namespace track
