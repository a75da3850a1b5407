#pragma once

#include "render/EngineVoice.h"

#include <array>
#include <cstdint>
#include <span>

namespace render {

// Mono clip samples at the mixer's rate; owned by the clip bank, never by a voice.
struct ClipSamples {
    const float* data = nullptr;
    std::size_t length = 0;
};

// What the game wants sounding this frame: one entry per playing sound, by a stable id.
struct VoiceRequest {
    std::uint64_t id = 0;
    ClipSamples clip;
    double startPosition = 0;  // samples into the clip, used when the voice is new
    float left = 1, right = 1; // gains after volume, distance and pan
    float pitch = 1;
    bool loop = false;
};

// Mixes up to kVoices clips into interleaved stereo. The game thread calls Sync once a frame while
// holding the audio device lock; the audio callback calls Mix. Voices keep their own playback
// position from frame to frame (so pitch changes glide); gains ramp over a few milliseconds and a
// sound the game no longer asks for fades out instead of stopping with a click. No allocation.
class Mixer {
public:
    static constexpr int kRate = 44100;
    static constexpr std::size_t kVoices = 64;

    // New ids start, known ids take the new gains and pitch, missing ids fade out. Requests past
    // the voice count are dropped (the quietest first would need sorting; a frame's order is fine).
    void Sync(std::span<const VoiceRequest> requests);
    // The player's vehicle, voiced by synthesis rather than from clips: its engine and its tyres.
    struct Vehicle {
        EngineTone engine;
        float engineGain = 0;
        float slip = 0; // 0..1
        float tyreGain = 0;
    };
    void SyncVehicle(const Vehicle& vehicle) { vehicle_ = vehicle; }
    // Everything through one gain (the master volume, and quiet while the window is away); it
    // glides there over a few milliseconds.
    void SetMasterGain(float gain) { masterTarget_ = gain; }
    void StopAll();
    // Fills `stereo` (left, right, left, ...) with the mix; one-shots end at their last sample.
    void Mix(std::span<float> stereo);

    int activeVoices() const;

private:
    struct Voice {
        VoiceRequest want;
        double position = 0;
        float left = 0, right = 0; // current gains, ramping to the wanted ones
        bool active = false;
        bool wanted = false; // asked for in the last Sync; otherwise fading out
    };
    void MixVehicle(std::span<float> stereo);

    std::array<Voice, kVoices> voices_{};
    Vehicle vehicle_;
    EngineVoice engine_;
    SqueakVoice tyres_;
    std::array<float, 512> scratch_{};
    float master_ = 1, masterTarget_ = 1;
};

} // namespace render
