#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace render {

// Keeps the picture of the follow camera out of solid geometry. Each frame it casts a sphere
// (its centre ray and four rays along its rim) from the camera's target to where the rig stands;
// on a hit the drawn view moves in to just before the surface, and when the way is clear again it
// eases back out. A target that jumps (a respawn, teleport or revive) starts the guard afresh.
// Only the drawn view moves: the rig keeps the pose the game gave it.
class FollowViewGuard {
public:
    static constexpr float kRadius = 0.45f;      // of the swept sphere, metres
    static constexpr float kEaseOutRate = 2.5f;  // per second, back toward the wanted distance
    static constexpr float kJump = 12.0f;        // a target moving further in one frame was moved

    // The rig's world position to draw from, given its target's (pivot) position and the rig's
    // own. `dt` is the frame's real time.
    engine::Vec3 Guard(const engine::Vec3& pivot, const engine::Vec3& wanted, float dt);
    void Reset() { allowed_ = -1; }

    // The nearest free distance from `from` toward `to` for the swept sphere (the whole length
    // when nothing is in the way).
    static float FreeDistance(const engine::Vec3& from, const engine::Vec3& to);

private:
    float allowed_ = -1; // distance from the pivot the view may stand at; < 0 before the first frame
    engine::Vec3 lastPivot_{0};
};

} // namespace render
