/*
 * Tracks whether an effect is running, through the playing, emitting and paused flags. Play starts
 * the clock, Update advances it and ends the emission, and playing_ drops once startLifetime has
 * passed after that.
 */
#include "engine/media/ParticleSystem.h"

#include "engine/core/LiveList.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace engine {

// Resuming returns before the clock and playCount_ change, so only a fresh start makes the count
// rise.
void ParticleSystem::Play() {
    if (paused_) {
        paused_ = false; // Play after Pause carries on
        return;
    }
    playing_ = emitting_ = true;
    time_ = sinceStop_ = 0;
    ++playCount_;
}

void ParticleSystem::Stop() {
    if (!playing_) return;
    emitting_ = false;
    paused_ = false;
    sinceStop_ = 0;
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() {
    if (!emitting_) playing_ = false; // no particles are left to wait for
    emitRequests_ = 0;
}

void ParticleSystem::Emit(int count) { emitRequests_ += std::max(0, count); }

bool ParticleSystem::isEmitting() const { return playing_ && emitting_ && !paused_; }

// Reads and zeroes the count in one step, so a request is handed out once.
int ParticleSystem::TakeEmitRequests() { return std::exchange(emitRequests_, 0); }

void ParticleSystem::Update() {
    if (!playing_ || paused_) return;
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    time_ += dt;
    if (emitting_) {
        if (!loop && time_ >= duration) {
            emitting_ = false;
            // Carries over the overshoot: with duration 5 and time_ 5.1, 0.1 s of the last
            // particles' life has already passed.
            sinceStop_ = time_ - duration;
        }
    } else {
        sinceStop_ += dt;
    }
    if (!emitting_ && sinceStop_ >= startLifetime) playing_ = false;
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return LiveList<ParticleSystem>::All(); }

void ParticleSystem::OnEnable() {
    LiveList<ParticleSystem>::Of().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = emitting_ = paused_ = false;
    emitRequests_ = 0;
    LiveList<ParticleSystem>::Of().Remove(*this);
}

} // namespace engine
