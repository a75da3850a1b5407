#pragma once

#include "render/Particles.h"

#include <array>
#include <cstdint>

namespace render {

// Runs the scene's particle systems in the particle field: the stream while a system emits, its
// burst at the start of every cycle, the particles its code asked for, and its particles cleared
// when it goes away. Emission scales with the quality level. Fixed storage, no allocation.
class ParticleDriver {
public:
    static constexpr std::size_t kEmitters = 256;

    void Update(ParticleField& field, float gameDelta, float realDelta, int qualityLevel);

private:
    struct Emitter {
        const void* system = nullptr; // identity only, never dereferenced once gone
        std::uint32_t playCount = 0;
        int cycle = -1;
        float carry = 0;
        bool seen = false;
    };
    std::array<Emitter, kEmitters> emitters_{};
};

} // namespace render
