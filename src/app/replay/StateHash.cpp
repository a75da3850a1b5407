/*
 * Folds the physics bodies and then the game-wide statics, byte by byte, into one 64-bit number.
 * Each byte changes the running value before the next is mixed in, so the order of bodies, fields
 * and statics is part of the result. Recording and replay must therefore walk them in the same
 * order, and changing what is mixed makes older hashes incomparable.
 */
#include "app/replay/StateHash.h"

#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "state/GlobalConstant.h"

#include <bit>
#include <string>
#include <type_traits>
#include <variant>

namespace app::replay {
namespace {

// FNV-1a over the bit patterns of the values, so -0 and 0 (or two NaNs) count as different.
struct Mixer {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t n) {
        for (const auto* p = static_cast<const unsigned char*>(data); n > 0; --n, ++p) {
            h ^= *p;
            h *= 1099511628211ull;
        }
    }
    void Add(float f) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
        Bytes(&bits, sizeof bits);
    }
    // Goes member by member, so padding or extra members of V never reach the hash.
    template <class V> void Add3(const V& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

void AddStatics(Mixer& mix) {
    for (const state::GlobalConstant::Entry& e : state::GlobalConstant::Fields()) {
        std::visit(
            [&](auto* p) {
                using T = std::remove_reference_t<decltype(*p)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    // Hashes the characters, since the string object itself holds an address that
                    // varies between runs.
                    mix.Bytes(p->data(), p->size());
                    // One closing byte marks where the string ends, so "ab" then "c" differs from
                    // "a" then "bc".
                    mix.Bytes("", 1);
                } else if constexpr (std::is_same_v<T, engine::Ref<engine::GameObject>>) {
                    // Only whether the reference is set counts, as object addresses are not the
                    // same from run to run.
                    const bool set = p->getOrNull() != nullptr;
                    mix.Bytes(&set, 1);
                } else {
                    mix.Bytes(p, sizeof *p);
                }
            },
            e.slot);
    }
}

} // namespace

std::uint64_t HashState(engine::Engine& engine) {
    Mixer mix;
    for (const physics::Rigidbody* body : engine.GetService<physics::PhysicsWorld>().bodies()) {
        mix.Add3(body->position());
        const auto rotation = body->rotation();
        mix.Add3(rotation);
        // Add3 covers x, y and z only, so the quaternion's fourth part is added by itself.
        mix.Add(rotation.w);
        mix.Add3(body->velocity());
        mix.Add3(body->angularVelocity());
    }
    AddStatics(mix);
    return mix.h;
}

} // namespace app::replay
