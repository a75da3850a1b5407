#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/media/AudioClip.h"

#include <cstdint>
#include <vector>

namespace engine {

class AudioSource;

// Where the player hears from (usually on the main camera), and the process's master volume and
// pause. Headless nothing is mixed, but the same state is kept and sources play and end alike.
class AudioListener final : public Component {
public:
    static float volume();
    static void SetVolume(float volume); // clamped to 0..1
    static bool pause();
    static void SetPause(bool paused);

    // The enabled listener the mixer places sounds around, or nullptr.
    static AudioListener* current();

    // One sound to render, already at its final loudness (source volume × one-shot scale × master,
    // 0 when muted). Filled on the main thread once per frame for the mixer to hand to its thread.
    struct MixVoice {
        std::uint64_t id = 0;
        const ClipInfo* clip = nullptr;
        float position = 0; // seconds into the clip
        float gain = 0;
        float pitch = 1;
        bool loop = false;
        float spatialBlend = 0;
        Vec3 worldPosition{0, 0, 0};
        const GameObject* owner = nullptr; // the object of the source that plays it
    };
    // Every sounding voice of the enabled sources; `out` is cleared first and keeps its capacity.
    static void CollectVoices(std::vector<MixVoice>& out);

    void OnEnable() override;
    void OnDisable() override;

    static inline const TypeInfo<AudioListener> type{"AudioListener"};
};

} // namespace engine
