#pragma once

#include "physics/Collision.h"
#include "physics/ObjectInfo.h"

#include <cstdint>
#include <vector>

class btDispatcher;

namespace physics {

class Collider;

// Turns Bullet's contact manifolds into enter, stay and exit per pair of colliders and sends
// them to both sides. Pairs are kept sorted by the colliders' slots; the lists only grow, so a
// step in steady state allocates nothing. A collider that goes away (disabled, destroyed, made a
// trigger) ends its pairs at once, even in the middle of sending, and the exits go to the sides
// that saw the enter.
class ContactTracker {
public:
    // Room for the pairs of a busy level from the start, so that a step never grows the lists.
    ContactTracker() {
        pairs_.reserve(kReserved);
        found_.reserve(kReserved);
        merged_.reserve(kReserved);
    }

    // Reads this step's manifolds into events; callbacks go out in Dispatch.
    void Collect(btDispatcher& dispatcher, const PairRules& rules);
    void Dispatch();
    void EndPairsOf(const Collider& collider);
    // Forgets every pair without callbacks (the world is going away).
    void Clear();
    std::size_t pairCount() const;

private:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t key = 0; // (slot of a, slot of b), a's slot the lower
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        Phase phase = Phase::Enter;
        bool dead = false;
        std::uint8_t seen = 0; // bit 0: a was told of the enter, bit 1: b
        Collision contact;     // seen from a: normals point from b to a; `other` unused
    };

    void Send(Pair& pair, Phase phase);
    void SendSide(Pair& pair, Phase phase, bool sideB);

    static constexpr std::size_t kReserved = 256;
    std::vector<Pair> pairs_; // the live pairs, then during a step this step's events
    std::vector<Pair> found_;
    std::vector<Pair> merged_;
};

} // namespace physics
