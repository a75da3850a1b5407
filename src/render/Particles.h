#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace render {

// How a kind of effect looks: additive glow (flames, sparks, coin bursts), soft puffs (smoke,
// dust) or hard flakes (confetti), and how it is thrown.
enum class ParticleLook : std::uint8_t { Flames, Sparks, Coins, Smoke, Dust, Confetti };
ParticleLook LookOfKind(std::string_view kind); // unknown kinds are sparks

struct ParticleInstance {
    engine::Vec4 positionSize; // w < 0: a hard-edged flake
    engine::Vec4 color;        // premultiplied; alpha 0 adds light
};

// One burst or stream of particles as an effect asks for it.
struct EmitParams {
    ParticleLook look = ParticleLook::Sparks;
    engine::Vec3 origin{0};
    engine::Vec3 direction{0, 1, 0}; // unit
    float lifetime = 1, speed = 5, size = 1, gravity = 0;
    engine::Vec4 color{1};
    std::uint16_t emitter = 0; // who emitted them, so they can be cleared together
    bool unscaled = false;     // lives on real time (effects shown during a pause)
};

// A fixed pool of short-lived particles, simulated on the CPU with the renderer's own random
// numbers (the game's seeded sequence is never touched). When the pool is full the oldest give
// way. Nothing allocates after construction.
class ParticleField {
public:
    static constexpr std::size_t kCapacity = 8192;

    void Emit(const EmitParams& params, int count);
    void Update(float gameDelta, float realDelta);
    void Kill(std::uint16_t emitter);
    void Clear() { live_ = 0; }

    // The live particles ready to draw; valid until the next Emit/Update.
    std::span<const ParticleInstance> Instances();
    std::size_t live() const { return live_; }

private:
    struct Particle {
        engine::Vec3 position, velocity;
        float age, lifetime, size0, size1, drag, gravity;
        engine::Vec4 color0, color1;
        std::uint16_t emitter;
        bool hard, unscaled;
    };
    float Random(); // 0..1
    engine::Vec3 RandomUnit();
    Particle& Slot();

    std::array<Particle, kCapacity> particles_{};
    std::array<ParticleInstance, kCapacity> instances_{};
    std::size_t live_ = 0;
    std::size_t nextVictim_ = 0;
    std::uint32_t seed_ = 0x9E3779B9u;
};

} // namespace render
