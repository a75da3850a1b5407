#pragma once

#include "engine/core/Engine.h"

#include <cstdint>

namespace engine {

// Per-engine audio state: the master volume and pause, and the audio clock that moves every
// enabled source on by the frame's real time at the end of the frame.
struct AudioState final : Service, System {
    explicit AudioState(Engine& engine) : engine_(engine) {}
    static AudioState& Get() { return Engine::Current().GetService<AudioState>(); }

    void EndOfFrame() override;

    float volume = 1;
    bool paused = false;
    std::uint64_t nextVoiceId = 1;

private:
    Engine& engine_;
};

} // namespace engine
