#pragma once

#include <array>
#include <cstdint>

namespace physics {
class Collider;
class Rigidbody;
} // namespace physics

namespace physics {

// What a Bullet collision object stands for; it is the object's user pointer.
struct ObjectInfo {
    Collider* collider = nullptr; // a volume of its own: static geometry, or a trigger riding a body
    Rigidbody* body = nullptr;    // the body it is or rides on; nullptr for static geometry
    int layer = 0;
    bool trigger = false;
    bool dynamic = false; // moved by forces: a non-kinematic body, or a trigger riding one
};

// Which pairs Bullet tests: the layer collision matrix, and the kinds of the two sides.
class PairRules {
public:
    PairRules() { layers.fill(~0u); }

    bool ShouldTest(const ObjectInfo& a, const ObjectInfo& b) const {
        if (a.body == b.body) return false; // two pieces of static geometry, or parts of one body
        if (!((layers[static_cast<std::size_t>(a.layer)] >> b.layer) & 1u)) return false;
        if (a.trigger || b.trigger) return true; // a trigger meets anything that moves
        return a.dynamic || b.dynamic;           // solids need a side that forces move
    }

    std::array<std::uint32_t, 32> layers{}; // bit j of row i: layers i and j collide
};

} // namespace physics
