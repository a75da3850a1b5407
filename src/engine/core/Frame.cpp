#include "engine/core/Engine.h"
#include "engine/core/FrameEndHook.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <algorithm>

// The frame, in its fixed order: input, fixed steps (FixedUpdate, physics, contact callbacks,
// fixed-step waits), Start then Update, delayed calls then timed sequences, LateUpdate, render,
// and at the end destruction and the requested scene load.
namespace engine {
namespace {
FrameEndHook frameEndHook = nullptr;
}

void SetFrameEndHook(FrameEndHook hook) { frameEndHook = hook; }

void Engine::RunList(List list) {
    Compact(list);
    auto& v = lists_[list];
    // Index loop: callbacks may enable components (appended) or disable them (holes).
    for (std::size_t i = 0; i < v.size(); ++i) {
        Component* c = v[i];
        if (!c || !c->started_) continue;
        switch (list) {
        case kUpdate:
            Guard(*c, "Update", [c] { c->Update(); });
            if (!(c->wants_ & Component::kWantsUpdate)) Unregister(*c, list);
            break;
        case kFixed:
            Guard(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
            if (!(c->wants_ & Component::kWantsFixedUpdate)) Unregister(*c, list);
            break;
        case kLate:
            Guard(*c, "LateUpdate", [c] { c->LateUpdate(); });
            if (!(c->wants_ & Component::kWantsLateUpdate)) Unregister(*c, list);
            break;
        }
    }
}

void Engine::RunStarts() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue; // queued again when it is next enabled
        c->started_ = true;
        Guard(*c, "Start", [c] { c->Start(); });
    }
    startQueue_.clear();
}

void Engine::Frame(double realDeltaTime) {
    TimeState& t = time_;
    const double real = std::max(0.0, realDeltaTime);
    ++t.frameCount;
    t.realtime += real;
    t.realDeltaTime = realDeltaTime;
    t.unscaledTime += real;
    t.unscaledDeltaTime = static_cast<float>(real);
    t.deltaTime = std::min(static_cast<float>(real), t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    // Index loops: a system may join while another runs (a service made on first use); one that
    // leaves is blanked until the next frame starts, so none after it is skipped.
    std::erase(systems_, nullptr);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (System* s = systems_[i]) s->PollInput();

    // Fixed steps catch game time up in whole steps; at game speed 0 none runs.
    const double step = t.fixedDeltaTime;
    while (t.fixedTime + step <= t.time + 1e-9) {
        t.fixedTime += step;
        t.inFixedStep = true;
        RunList(kFixed);
        for (std::size_t i = 0; i < systems_.size(); ++i)
            if (System* s = systems_[i]) s->PhysicsStep(t.fixedDeltaTime);
        RunCoroutines(true);
        t.inFixedStep = false;
    }

    RunStarts();
    RunList(kUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (System* s = systems_[i]) s->AfterUpdate();
    RunTimers();
    RunCoroutines(false);
    RunList(kLate);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (System* s = systems_[i]) s->Render();

    FlushDestroys();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (System* s = systems_[i]) s->EndOfFrame();
    scenes_->PerformPendingLoad();
    if (frameEndHook) frameEndHook();
}

// ---------------------------------------------------------------- clocks for statics

namespace detail {
double GameClock() { return Engine::Current().time().time; }
double RealClock() { return Engine::Current().time().realtime; }
unsigned long long FrameCount() { return Engine::Current().time().frameCount; }
} // namespace detail

float Time::deltaTime() {
    const TimeState& t = Engine::Current().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
double Time::time() {
    const TimeState& t = Engine::Current().time();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
double Time::fixedTime() { return Engine::Current().time().fixedTime; }
double Time::realtimeSinceStartup() { return Engine::Current().time().realtime; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }
std::uint64_t Time::frameCount() { return Engine::Current().time().frameCount; }
bool Time::inFixedTimeStep() { return Engine::Current().time().inFixedStep; }

} // namespace engine
