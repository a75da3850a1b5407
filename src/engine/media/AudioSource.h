#pragma once

#include "engine/core/Fraction.h"
#include "engine/core/TypeInfo.h"
#include "engine/media/AudioClip.h"

#include <cstdint>
#include <vector>

namespace engine {

// Plays clips. Sound runs on real time, not game time: a game speed of 0 (the pause menu) does not
// stop it, AudioListener pause does. A non-looping clip stops by itself once its length has passed
// (faster at a higher pitch); isPlaying is true from Play until then, or until Stop or Pause.
// Switching the source off stops it; switching it on plays its clip again when playOnAwake is set.
// One-shots play over the main clip, each to its end, and do not count for isPlaying.
class AudioSource final : public Component {
public:
    AudioClip clip;
    bool playOnAwake = true;
    bool loop = false;
    bool mute = false;
    Fraction volume = 1.0f;
    float pitch = 1;              // -3..3; speed of playback (the engine note follows the car's speed)
    Fraction spatialBlend = 0.0f; // 0: heard alike everywhere, 1: from the source's position
    bool ignoreListenerPause = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip oneShot, float volumeScale);
    void PlayOneShot(AudioClip oneShot) { PlayOneShot(oneShot, 1.0f); }
    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return static_cast<float>(position_); }
    void SetTime(float seconds);

    // A sound the mixer renders: the main clip or a one-shot. The id stays the same for as long as
    // that sound plays, so the mixer can keep its synthesis going from frame to frame.
    struct Voice {
        AudioClip clip;
        double position = 0; // seconds into the clip
        float volumeScale = 1;
        std::uint64_t id = 0;
    };
    const std::vector<Voice>& oneShots() const { return oneShots_; }
    std::uint64_t voiceId() const { return voiceId_; }

    static const std::vector<AudioSource*>& All(); // enabled sources, playing or not

    // Moves playback on by `seconds` of real time (the audio clock does this after each frame).
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    static inline const TypeInfo<AudioSource> type{
        "AudioSource",
        Fields{{"clip", &AudioSource::clip},
               {"playOnAwake", &AudioSource::playOnAwake},
               {"loop", &AudioSource::loop},
               {"mute", &AudioSource::mute},
               {"volume", &AudioSource::volume},
               {"pitch", &AudioSource::pitch},
               {"spatialBlend", &AudioSource::spatialBlend},
               {"ignoreListenerPause", &AudioSource::ignoreListenerPause}},
        Operations{
            {"Play", &AudioSource::Play},
            {"Stop", &AudioSource::Stop},
            {"Pause", &AudioSource::Pause},
            {"UnPause", &AudioSource::UnPause},
            {"PlayOneShot", static_cast<void (AudioSource::*)(AudioClip, float)>(&AudioSource::PlayOneShot)},
            {"IsPlaying", &AudioSource::isPlaying}}};

private:
    bool CanPlay(const char* what) const;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0; // double: sixty 1/60 s frames make a whole second
    std::uint64_t voiceId_ = 0;
    std::vector<Voice> oneShots_;
};

} // namespace engine
