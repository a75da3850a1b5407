/*
 * Advances playback at the end of a frame and gives the mixer a snapshot of what sounds. Master
 * volume and pause live in AudioState. EndOfFrame and CollectVoices apply the same pause test, so
 * a source held by the listener pause neither advances nor is rendered.
 */
#include "engine/media/AudioListener.h"

#include "engine/core/LiveList.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioState.h"

#include <algorithm>

namespace engine {

void AudioState::EndOfFrame() {
    if (LiveList<AudioSource>::All().empty()) return;
    const float seconds = engine_.time().unscaledDeltaTime;
    for (AudioSource* source : LiveList<AudioSource>::All())
        if (!paused || source->ignoreListenerPause) source->Advance(seconds);
}

float AudioListener::volume() { return AudioState::Get().volume; }
void AudioListener::SetVolume(float volume) {
    // The comparison is false for NaN, which therefore becomes 0, as does -0.2; 1.5 becomes 1.
    AudioState::Get().volume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}
bool AudioListener::pause() { return AudioState::Get().paused; }
void AudioListener::SetPause(bool paused) { AudioState::Get().paused = paused; }

AudioListener* AudioListener::current() {
    const auto& all = LiveList<AudioListener>::All();
    return all.empty() ? nullptr : all.front();
}

void AudioListener::CollectVoices(std::vector<MixVoice>& out) {
    out.clear();
    const AudioState& state = AudioState::Get();
    for (const AudioSource* s : AudioSource::All()) {
        if (state.paused && !s->ignoreListenerPause) continue;
        // A muted voice is still listed, with gain 0. Volume 0.5 under master 0.8 gives 0.4, and a
        // one-shot scaled by 0.5 then gets 0.2.
        const float gain = s->mute ? 0.0f : s->volume * state.volume;
        const Vec3 where = s->transform().position();
        if (s->isPlaying())
            out.push_back({s->voiceId(), s->clip.info(), s->time(), gain, s->pitch, s->loop, s->spatialBlend,
                           where, &s->gameObject()});
        // Outside the isPlaying test, because one-shots sound on while the main clip is paused or
        // over.
        for (const AudioSource::Voice& v : s->oneShots())
            out.push_back({v.id, v.clip.info(), static_cast<float>(v.position), gain * v.volumeScale,
                           s->pitch, false, s->spatialBlend, where, &s->gameObject()});
    }
}

void AudioListener::OnEnable() { LiveList<AudioListener>::Of().Add(*this); }
void AudioListener::OnDisable() { LiveList<AudioListener>::Of().Remove(*this); }

} // namespace engine
