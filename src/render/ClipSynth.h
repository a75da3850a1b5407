#pragma once

#include "engine/media/AudioClip.h"

#include <vector>

namespace render {

// The samples of a clip from its catalogue entry: `synth` picks the instrument (click, tone,
// chime, noise, engine, whoosh, crash, music), `frequency` its pitch, `seed` the variation (the
// notes of a chime run, the tune of a music clip). Mono, exactly `duration` long at `rate`, and
// clips that loop (engine, noise, music) end where they begin, so they repeat without a seam.
std::vector<float> SynthesizeClip(const engine::ClipInfo& clip, int rate);

} // namespace render
