/*
 * Turns or shifts scenery objects a little on each engine callback, every component working on its
 * own transform or surface and sharing nothing with the others. Most scale their step by the frame
 * time. Two compute from elapsed time instead: Rotator looks up its curve at its own running
 * clock, and WaterMove derives its offset from game time.
 */
#include "track/Movers.h"

#include "engine/core/Time.h"
#include "engine/core/Yaw.h"
#include "engine/media/ShapeRenderer.h"

namespace track {

using engine::Vec3;

namespace {

constexpr float kFanTurn = 360; // degrees per second at speed 1

Vec3 FanAxis(FanRotation::DirectionType d) {
    switch (d) {
    case FanRotation::DirectionType::Forward:
        return engine::kForward;
    case FanRotation::DirectionType::Right:
        return engine::kRight;
    case FanRotation::DirectionType::BackWard:
        return -engine::kForward;
    case FanRotation::DirectionType::Left:
        return -engine::kRight;
    case FanRotation::DirectionType::Down:
        return -engine::kUp;
    case FanRotation::DirectionType::Top:
        return engine::kUp;
    }
    // Reached only by a value outside the enum; Update then still scales the turn by `speed`, as
    // its fixed rate is for the two named directions.
    return engine::kForward;
}

} // namespace

void FanRotation::Update() {
    const float dt = engine::Time::deltaTime();
    if (waitTimeToStart > 0) {
        waitTimeToStart -= dt;
        return;
    }
    // Forward and backward spin at the base rate; the other axes scale by `speed`.
    const bool fixedRate =
        directionType == DirectionType::Forward || directionType == DirectionType::BackWard;
    // Facing Right at speed 0.5, a 0.02 s frame turns 360 * 0.02 * 0.5 = 3.6 degrees; facing
    // Forward it turns 7.2 whatever `speed` is.
    transform().Rotate(FanAxis(directionType) * (kFanTurn * dt * (fixedRate ? 1.0f : speed)));
}

void Blades::Update() {
    const Vec3 axis = Direction == RotationDirection::Forwad ? engine::kForward
                      : Direction == RotationDirection::Left ? -engine::kRight
                                                             : engine::kUp;
    transform().RotateAround(Pivot->position(), axis, Speed * engine::Time::deltaTime());
}

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    angle.y += 100 * engine::Time::deltaTime();
    // All three angles come from the stored copy, so a rotation set by other code is overwritten
    // on the next frame.
    transform().SetEulerAngles(angle);
}

float Rotator::Evaluate(float t) const {
    if (curve.empty()) return 0;
    if (t <= curve.front().x) return curve.front().y;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const engine::Vec2 a = curve[i - 1], b = curve[i];
        // Earlier returns have ruled out times up to a.x, so the first key at or after t closes
        // the segment. Keys (0, 1) and (2, 3) give 1 + 2 * 0.5 / 2 = 1.5 at t = 0.5. Keys must be
        // in time order.
        if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
    }
    return curve.back().y;
}

void Rotator::Update() {
    time += engine::Time::deltaTime();
    const float yaw = engine::YawDegrees(transform().rotation());
    // Yaw is read back from the transform, so turns made elsewhere carry on, while pitch and roll
    // are reset to 0.
    transform().SetEulerAngles({0, yaw + Evaluate(time) * speed, 0});
}

void ParticleRotator::Update() { transform().Rotate(rot); }

void Wheel1::Update() { transform().Rotate(engine::kForward * (speed * 5 * engine::Time::deltaTime())); }

void move::Update() { transform().Translate(engine::kForward * engine::Time::deltaTime()); }

void WaterMove::FixedUpdate() {
    engine::ShapeRenderer* surface = material.getOrNull();
    if (!surface) surface = gameObject().GetComponent<engine::ShapeRenderer>();
    if (!surface) return;
    const auto t = static_cast<float>(engine::Time::time());
    // Computed from total time rather than accumulated, so changing a speed while running makes
    // the pattern jump.
    surface->textureOffset = {t * scrollSpeed2, -t * scrollSpeed};
}

} // namespace track
