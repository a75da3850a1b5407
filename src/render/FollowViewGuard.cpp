#include "render/FollowViewGuard.h"

#include "engine/core/Layers.h"
#include "physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

using engine::Vec3;

// What the camera keeps out of: the level's solid geometry and ground. Vehicles, props and
// trigger volumes pass through the view (a cone must not yank the camera about).
unsigned SolidLayers() {
    static const unsigned mask = engine::Layers::Mask({"Default", "Ground"});
    return mask;
}

} // namespace

float FollowViewGuard::FreeDistance(const Vec3& from, const Vec3& to) {
    const Vec3 along = to - from;
    const float length = glm::length(along);
    if (length < 1e-3f) return length;
    const Vec3 dir = along / length;
    // Two axes across the ray for the rim rays.
    const Vec3 helper = std::abs(dir.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 side = glm::normalize(glm::cross(dir, helper));
    const Vec3 up = glm::cross(side, dir);
    const Vec3 offsets[5] = {Vec3(0), side * kRadius, -side * kRadius, up * kRadius, -up * kRadius};
    float nearest = length;
    for (const Vec3& o : offsets) {
        physics::RaycastHit hit;
        if (physics::Physics::Raycast(from + o, dir, hit, length + kRadius, SolidLayers(),
                                      physics::QueryTriggers::Ignore))
            nearest = std::min(nearest, hit.distance - kRadius);
    }
    return std::max(nearest, 0.0f);
}

Vec3 FollowViewGuard::Guard(const Vec3& pivot, const Vec3& wanted, float dt) {
    const Vec3 along = wanted - pivot;
    const float length = glm::length(along);
    if (length < 1e-3f) return wanted;
    const float free = FreeDistance(pivot, wanted);
    const bool jumped = allowed_ < 0 || glm::length(pivot - lastPivot_) > kJump;
    lastPivot_ = pivot;
    if (jumped || free < allowed_) {
        allowed_ = free; // pulled in at once: the view never shows the inside of a wall
    } else {
        const float ease = 1.0f - std::exp(-kEaseOutRate * std::max(dt, 0.0f));
        allowed_ = std::min(free, allowed_ + (length - allowed_) * ease);
    }
    allowed_ = std::min(allowed_, length);
    return pivot + along * (allowed_ / length);
}

} // namespace render
