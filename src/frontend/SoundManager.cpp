/*
 * Plays the interface's one-shot sounds through a single audio source and keeps one player alive
 * across scenes. The first copy to wake claims the shared instance, registers itself as the
 * interface's sound player and takes its volume from the stored setting; later changes come
 * through SetSoundFx.
 */
#include "frontend/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "state/StoredKeys.h"

namespace frontend {

const engine::TypeInfo<SoundManager> SoundManager::type{
    "SoundManager",
    engine::Fields{{"soundsAudioSource", &SoundManager::soundsAudioSource},
                   {"buttonClickClip", &SoundManager::buttonClickClip},
                   {"BackClickClip", &SoundManager::BackClickClip},
                   {"AcceptClickClip", &SoundManager::AcceptClickClip}},
    engine::Operations{{"PlayOneShotClip", &SoundManager::PlayOneShotClip},
                       {"BackOneShotClip", &SoundManager::BackOneShotClip},
                       {"AcceptOneShotClip", &SoundManager::AcceptOneShotClip},
                       {"SetSoundFx", &SoundManager::SetSoundFx}}};

void SoundManager::Awake() {
    // A copy that arrives with a later scene returns before registering, so the first player and
    // its volume stay as they are.
    if (instance) {
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    instance = this;
    Register(this);
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    SetSoundFx(state::Get(state::keys::SoundVolume));
}

void SoundManager::OnDestroy() {
    // A removed duplicate also gets here, and the comparison keeps it from clearing the reference
    // to the surviving player.
    if (instance == this) instance = nullptr;
}

void SoundManager::PlayOneShotClip() { soundsAudioSource->PlayOneShot(buttonClickClip); }
void SoundManager::BackOneShotClip() { soundsAudioSource->PlayOneShot(BackClickClip); }
void SoundManager::AcceptOneShotClip() { soundsAudioSource->PlayOneShot(AcceptClickClip); }
void SoundManager::SetSoundFx(float volume) { soundsAudioSource->volume = volume; }

} // namespace frontend
