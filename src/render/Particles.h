#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <span>

namespace render {

// The looks of the game's effects.
enum class ParticleLook : std::uint8_t { Flame, Confetti, Explosion, Smoke, Sparkle, Count };

struct ParticleInstance {
    engine::Vec4 positionSize; // w < 0: a hard-edged flake
    engine::Vec4 color;        // premultiplied; alpha 0 adds light
};

// A fixed pool of short-lived particles, simulated on the CPU with the renderer's own random
// numbers (the game's seeded sequence is never touched). When the pool is full the oldest
// particles give way. Nothing allocates after construction.
class ParticleField {
public:
    static constexpr std::size_t kCapacity = 4096;

    // `count` particles of a look at `origin`, thrown around `direction` (a unit vector or zero).
    void Emit(ParticleLook look, const engine::Vec3& origin, const engine::Vec3& direction, int count);
    // Continuous emission: `rate` per second over `dt`, carrying the fraction in `carry`.
    void Stream(ParticleLook look, const engine::Vec3& origin, const engine::Vec3& direction, float rate, float dt,
                float& carry);
    void Update(float dt);
    void Clear() { live_ = 0; }

    // The live particles ready to draw; valid until the next Emit/Update.
    std::span<const ParticleInstance> Instances();
    std::size_t live() const { return live_; }

private:
    struct Particle {
        engine::Vec3 position, velocity;
        float age, lifetime, size0, size1, drag, gravity;
        engine::Vec4 color0, color1;
        bool hard;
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
