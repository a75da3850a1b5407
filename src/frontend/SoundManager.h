#pragma once

#include "engine/ui/InterfaceSounds.h"

#include "engine/core/TypeInfo.h"
#include "engine/media/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace frontend {

// The interface sound player: one per process, kept across scene loads; later copies remove
// themselves. Every button plays its click, back or accept sound through it.
class SoundManager final : public engine::Behaviour, public engine::ui::InterfaceSounds {
public:
    static inline engine::Ref<SoundManager> instance;

    engine::Ref<engine::AudioSource> soundsAudioSource;
    engine::AudioClip buttonClickClip, BackClickClip, AcceptClickClip;

    void Awake() override;
    void OnDestroy() override;

    void PlayOneShotClip() override;
    void BackOneShotClip() override;
    void AcceptOneShotClip() override;
    void SetSoundFx(float volume);

    static const engine::TypeInfo<SoundManager> type;
};

} // namespace frontend
