#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace render {

// Mono clip samples at the mixer's rate; owned by the clip bank, never by a voice.
struct ClipSamples {
    const float* data = nullptr;
    std::size_t length = 0;
};

// Mixes up to kVoices playing clips into interleaved stereo. The game thread sets voices while
// holding the audio device lock; the audio callback calls Mix. No allocation anywhere.
class Mixer {
public:
    static constexpr int kRate = 44100;
    static constexpr std::size_t kVoices = 48;

    struct Voice {
        ClipSamples clip;
        double position = 0; // in samples, fractional with pitch
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool active = false;
        std::uint64_t owner = 0; // who started it, so the game side can find its voice again
    };

    // Starts a voice (taking the quietest one-shot when all are busy); returns its slot or -1.
    int Start(std::uint64_t owner, ClipSamples clip, float volume, float pitch, bool loop);
    // The active voice started by `owner`, or -1.
    int Find(std::uint64_t owner) const;
    Voice& voice(int slot) { return voices_[static_cast<std::size_t>(slot)]; }
    void Stop(int slot) { voices_[static_cast<std::size_t>(slot)].active = false; }
    void StopAll();

    void SetMasterVolume(float volume) { master_ = volume; }
    void SetPaused(bool paused) { paused_ = paused; }

    // Fills `stereo` (left, right, left, ...) with the mix; one-shots end at their last sample.
    void Mix(std::span<float> stereo);

private:
    std::array<Voice, kVoices> voices_{};
    float master_ = 1;
    bool paused_ = false;
};

} // namespace render
