/*
 * Tracks how far a source's main clip and its one-shots have played. Play and PlayOneShot start
 * voices with fresh ids from AudioState, Advance moves them and drops finished ones, and Stop ends
 * them all. OnEnable enters the source in the live list through which AudioState advances it;
 * OnDisable stops it and takes it out.
 */
#include "engine/media/AudioSource.h"

#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/media/AudioState.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioSource::CanPlay(const char* what) const {
    if (enabled && gameObject().activeInHierarchy()) return true;
    log::Warning(what, " on the switched-off audio source of ", PathOf(gameObject()), " plays nothing");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    playing_ = static_cast<bool>(clip);
    paused_ = false;
    position_ = 0;
    // A restart counts as a new sound for the mixer, so it gets a new id.
    voiceId_ = AudioState::Get().nextVoiceId++;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClip oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    if (oneShots_.capacity() == 0) oneShots_.reserve(4);
    oneShots_.push_back({oneShot, 0, std::max(0.0f, volumeScale), AudioState::Get().nextVoiceId++});
}

void AudioSource::SetTime(float seconds) {
    position_ = std::clamp(seconds, 0.0f, clip ? clip.length() : 0.0f);
}

void AudioSource::Advance(float seconds) {
    // A negative pitch also moves forward: -2 runs at twice the speed, and -5 is held to 3.
    const double rate = std::min(std::abs(pitch), 3.0f);
    if (playing_ && !paused_) {
        position_ += seconds * rate;
        const double length = clip.length();
        if (position_ >= length) {
            if (loop && length > 0) {
                // Keeps the overshoot: position 2.3 in a 2 s clip becomes 0.3. The length test
                // above keeps out a zero divisor, for which fmod gives NaN.
                position_ = std::fmod(position_, length);
            } else {
                playing_ = false;
                position_ = 0;
            }
        }
    }
    // Pause holds only the main clip; one-shots keep moving.
    for (Voice& v : oneShots_)
        v.position += seconds * rate;
    std::erase_if(oneShots_, [](const Voice& v) { return v.position >= v.clip.length(); });
}

const std::vector<AudioSource*>& AudioSource::All() { return LiveList<AudioSource>::All(); }

void AudioSource::OnEnable() {
    AudioState::Get(); // starts the audio clock
    LiveList<AudioSource>::Of().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    LiveList<AudioSource>::Of().Remove(*this);
}

} // namespace engine
