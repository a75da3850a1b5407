#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/media/Materials.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An effect (sparks, smoke, confetti, flames, coin bursts, dust). The renderer simulates and draws
// the particles from these settings; this keeps whether the effect runs, in game time unless
// useUnscaledTime. It emits for `duration` seconds (again and again when looping) and counts as
// playing until its last particle has lived out startLifetime. Stop ends the emission at once;
// switching the object on plays it again when playOnAwake is set, switching it off clears it.
class ParticleSystem final : public Component {
public:
    std::string kind = "sparks"; // what the renderer draws
    MaterialName material;
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 1;
    Vec4 startColor{1, 1, 1, 1};
    float emissionRate = 10; // particles per second
    int burstCount = 0;      // particles at the start of each cycle
    int maxParticles = 1000;
    float gravityModifier = 0;
    bool useUnscaledTime = false;

    void Play();
    void Stop();
    void Pause();
    void Clear();
    // Emits `count` particles at once (played or not).
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const;
    bool isPaused() const { return paused_; }
    float time() const { return time_; }
    // Counts Play calls, so the renderer knows when to restart its simulation.
    std::uint32_t playCount() const { return playCount_; }
    // Particles asked for with Emit since the renderer last took them.
    int TakeEmitRequests();

    static const std::vector<ParticleSystem*>& All(); // enabled systems

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static inline const TypeInfo<ParticleSystem> type{
        "ParticleSystem",
        Fields{{"kind", &ParticleSystem::kind},
               {"material", &ParticleSystem::material},
               {"duration", &ParticleSystem::duration},
               {"loop", &ParticleSystem::loop},
               {"playOnAwake", &ParticleSystem::playOnAwake},
               {"startLifetime", &ParticleSystem::startLifetime},
               {"startSpeed", &ParticleSystem::startSpeed},
               {"startSize", &ParticleSystem::startSize},
               {"startColor", &ParticleSystem::startColor},
               {"emissionRate", &ParticleSystem::emissionRate},
               {"burstCount", &ParticleSystem::burstCount},
               {"maxParticles", &ParticleSystem::maxParticles},
               {"gravityModifier", &ParticleSystem::gravityModifier},
               {"useUnscaledTime", &ParticleSystem::useUnscaledTime}},
        Operations{{"Play", &ParticleSystem::Play},
                   {"Stop", &ParticleSystem::Stop},
                   {"Pause", &ParticleSystem::Pause},
                   {"Clear", &ParticleSystem::Clear},
                   {"Emit", &ParticleSystem::Emit},
                   {"IsPlaying", &ParticleSystem::isPlaying}}};

private:
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0;      // seconds since Play
    float sinceStop_ = 0; // seconds since the emission ended
    std::uint32_t playCount_ = 0;
    int emitRequests_ = 0;
};

} // namespace engine
