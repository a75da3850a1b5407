/*
 * Keeps one slot of state for each particle system it can house and turns the system's settings
 * into emissions in the shared field. Update clears the seen marks, walks the engine's systems to
 * find or claim slots, and emits requested particles, then bursts, then the stream. Slots still
 * unmarked have their particles killed and are freed. The field is advanced last, so new particles
 * take their first step in the same frame.
 */
#include "render/ParticleDriver.h"

#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {
constexpr float kEmissionByQuality[] = {0.4f, 0.7f, 1.0f};
constexpr float kGravity = 9.81f;
} // namespace

void ParticleDriver::Update(ParticleField& field, float gameDelta, float realDelta, int qualityLevel) {
    for (Emitter& e : emitters_)
        e.seen = false;
    const float emission = kEmissionByQuality[std::clamp(qualityLevel, 0, 2)];
    for (engine::ParticleSystem* system : engine::ParticleSystem::All()) {
        // kEmitters stands for "none". The search runs to the end because a system's own slot may
        // lie beyond the first free one.
        std::size_t slot = kEmitters, free = kEmitters;
        for (std::size_t i = 0; i < kEmitters; ++i) {
            if (emitters_[i].system == system)
                slot = i;
            else if (!emitters_[i].system && free == kEmitters)
                free = i;
        }
        if (slot == kEmitters) {
            if (free == kEmitters) continue; // more effects than slots: the extra ones stay dark
            slot = free;
            // Cycle -1 differs from a first cycle of 0, so a newly seen system gets its opening
            // burst.
            emitters_[slot] = Emitter{system, 0, -1, 0, false};
        }
        Emitter& e = emitters_[slot];
        e.seen = true;

        const engine::Transform& t = system->transform();
        EmitParams p;
        p.look = LookOfKind(system->kind);
        p.origin = t.position();
        p.direction = t.forward();
        p.lifetime = std::max(0.05f, system->startLifetime);
        p.speed = system->startSpeed;
        p.size = system->startSize;
        p.gravity = -kGravity * system->gravityModifier;
        p.color = system->startColor;
        p.emitter = static_cast<std::uint16_t>(slot + 1);
        p.unscaled = system->useUnscaledTime;
        const float dt = system->useUnscaledTime ? realDelta : gameDelta;

        if (const int asked = system->TakeEmitRequests(); asked > 0)
            field.Emit(p, std::max(1, static_cast<int>(static_cast<float>(asked) * emission)));
        if (!system->isEmitting()) continue;
        const int cycle =
            system->duration > 0 ? static_cast<int>(std::floor(system->time() / system->duration)) : 0;
        if (system->playCount() != e.playCount || cycle != e.cycle) { // a new cycle starts with its burst
            e.playCount = system->playCount();
            e.cycle = cycle;
            if (system->burstCount > 0)
                field.Emit(p,
                           std::max(1, static_cast<int>(static_cast<float>(system->burstCount) * emission)));
        }
        // Streams are held under maxParticles by their rate: rate × lifetime particles live at once.
        const float cap = static_cast<float>(std::max(0, system->maxParticles)) / p.lifetime;
        const float rate = std::min(std::max(0.0f, system->emissionRate), cap) * emission;
        // The fraction of a particle is carried over. At 30 a second, quality 1 and frames of 1/60
        // s, each frame adds 30 × 0.7 / 60 = 0.35, so the third reaches 1.05, emits one and keeps
        // 0.05.
        e.carry += rate * dt;
        const int whole = static_cast<int>(e.carry);
        e.carry -= static_cast<float>(whole);
        if (whole > 0) field.Emit(p, whole);
    }
    for (std::size_t i = 0; i < kEmitters; ++i)
        if (emitters_[i].system && !emitters_[i].seen) { // switched off or destroyed: its particles go too
            field.Kill(static_cast<std::uint16_t>(i + 1));
            emitters_[i] = Emitter{};
        }
    field.Update(gameDelta, realDelta);
}

} // namespace render
