/*
 * Computes a clip's samples from a few numbers, with no recorded sound. SynthesizeClip allocates a
 * zeroed buffer and hands it to one instrument, which fills it in place; those that layer notes
 * add to the zeros. The noise instruments share one filter and fixed seeds, so the same clip and
 * rate give the same samples each time. Most instruments finish with Edges, which must come last
 * because it fades whatever the ends then hold.
 */
#include "render/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace render {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A linear congruential generator that wraps at 32 bits. Its upper 24 bits, which a float holds
// exactly, are scaled to run from -1 up to just below 1.
struct Noise {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

float Seconds(std::size_t i, int rate) { return static_cast<float>(i) / static_cast<float>(rate); }

// Soft ends against clicks: a few milliseconds of fade in and out.
void Edges(std::vector<float>& s, int rate, float seconds = 0.004f) {
    // Capped at half the clip so the two fades never overlap. At 48000 samples a second the
    // default 0.004 s is 192 samples; the first and last sample become zero.
    const std::size_t n =
        std::min(s.size() / 2, static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= w;
        s[s.size() - 1 - i] *= w;
    }
}

// A whole number of cycles per loop, so a looped tone meets itself.
float LoopFrequency(float hz, float seconds) { return std::max(1.0f, std::round(hz * seconds)) / seconds; }

void Click(std::vector<float>& s, float f, int rate) {
    float phase = 0;
    const float length = Seconds(s.size(), rate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(i, rate);
        // The pitch slides down to half of f by the end, so the phase is summed step by step. The
        // decay reaches about 0.0003 of its start there, which leaves nothing to fade.
        phase += kTau * f * (1.0f - 0.5f * t / length) / static_cast<float>(rate);
        s[i] = 0.5f * std::sin(phase) * std::exp(-8.0f * t / length);
    }
}

void Tone(std::vector<float>& s, float f, int seed, int rate) {
    const float length = Seconds(s.size(), rate);
    // For 440 Hz over 0.33 s, 145.2 cycles round to 145, which gives about 439.4 Hz.
    const float hz = LoopFrequency(f, length);
    const float wobble = seed ? LoopFrequency(5.0f, length) : 0.0f; // a voice-like vibrato
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(i, rate);
        // The vibrato bends the pitch by up to 2% and also makes whole cycles, so its deviations
        // cancel over the clip. Seed 0 leaves the pitch steady.
        phase += kTau * hz * (1.0f + 0.02f * std::sin(kTau * wobble * t)) / static_cast<float>(rate);
        s[i] = 0.35f * (std::sin(phase) + 0.25f * std::sin(2 * phase));
    }
    Edges(s, rate);
}

void Chime(std::vector<float>& s, float f, int seed, int rate) {
    const int notes = 2 + std::max(0, seed);
    // One step more than there are notes, so the last has two steps to ring. Seed 1 at 440 Hz
    // plays 440, 550 and 660 Hz, starting at 0, 1/4 and 1/2 of the clip; each rings on under the
    // next.
    const std::size_t step = s.size() / static_cast<std::size_t>(notes + 1);
    static constexpr std::array<float, 6> kSteps = {1.0f, 1.25f, 1.5f, 2.0f, 2.5f, 3.0f};
    for (int n = 0; n < notes; ++n) {
        const float hz = f * kSteps[static_cast<std::size_t>(n) % kSteps.size()];
        for (std::size_t i = static_cast<std::size_t>(n) * step; i < s.size(); ++i) {
            const float t = Seconds(i - static_cast<std::size_t>(n) * step, rate);
            s[i] += 0.3f * std::sin(kTau * hz * t) * std::exp(-9.0f * t);
        }
    }
    Edges(s, rate);
}

void Engine(std::vector<float>& s, float f, int rate) {
    const float length = Seconds(s.size(), rate);
    const float base = LoopFrequency(std::max(f, 20.0f), length);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(i, rate);
        float v = 0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(kTau * base * static_cast<float>(h) * t) / static_cast<float>(h);
        // The gain swings between 0.3 and 1 once every two cycles of the base.
        s[i] = 0.3f * v * (0.65f + 0.35f * std::sin(kTau * base * 0.5f * t)); // the firing beat
    }
}

// Noise through a one-pole low-pass whose cutoff follows `cutoff(t)` (0..1 of the way to bright).
template <class Envelope, class Cutoff>
void Filtered(std::vector<float>& s, int rate, std::uint32_t seed, Envelope envelope, Cutoff cutoff) {
    Noise noise{seed};
    float low = 0;
    const float length = Seconds(s.size(), rate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float u = Seconds(i, rate) / length;
        // Moves `low` part of the way to the new noise value: 1 passes the noise unchanged, while
        // 0.01 leaves only slow movement.
        low += std::clamp(cutoff(u), 0.01f, 1.0f) * (noise.Next() - low);
        s[i] = envelope(u) * low;
    }
}

void Whoosh(std::vector<float>& s, float f, int rate) {
    // At 440 Hz this is 0.22, so the cutoff below climbs from 0.088 to 0.308 while the loudness
    // swells and dies away.
    const float bright = std::clamp(f / 2000.0f, 0.05f, 0.6f);
    Filtered(
        s, rate, 5u, [](float u) { return 0.8f * std::sin(std::numbers::pi_v<float> * u); },
        [bright](float u) { return bright * (0.4f + u); });
    Edges(s, rate);
}

// The noise is the same for any f, which sets only the pitch of the thump.
void Crash(std::vector<float>& s, float f, int rate) {
    Filtered(
        s, rate, 99u, [](float u) { return 0.9f * std::exp(-5.0f * u); },
        [](float u) { return 0.5f - 0.4f * u; });
    for (std::size_t i = 0; i < s.size(); ++i) { // the thump under the noise
        const float t = Seconds(i, rate);
        s[i] += 0.5f * std::sin(kTau * f * t) * std::exp(-12.0f * t);
    }
    Edges(s, rate, 0.002f);
}

void NoiseLoop(std::vector<float>& s, float f, int rate) {
    const float bright = std::clamp(f / 8000.0f, 0.05f, 0.9f);
    Filtered(
        s, rate, 1234u, [](float) { return 0.45f; }, [bright](float) { return bright; });
    Edges(s, rate, 0.02f);
}

// A tune over four chords with a bass line and an arpeggio. The tempo is fitted so whole bars fill
// the clip; the seed picks the progression and the pattern, the frequency its key.
void Music(std::vector<float>& s, float root, int seed, int rate) {
    const float length = Seconds(s.size(), rate);
    const int v = std::abs(seed);
    // The seed sets a wanted tempo of 96 to 143 beats a minute. Seed 0 wants 0.625 s a beat; a 9 s
    // clip then holds 3.6 bars, rounded to 4, and the beat becomes 0.5625 s.
    const float wantedBeat = 60.0f / (96.0f + static_cast<float>((v * 17) % 48));
    const int bars = std::max(1, static_cast<int>(std::lround(length / (4 * wantedBeat))));
    const float beat = length / static_cast<float>(bars * 4);
    static constexpr std::array<std::array<int, 4>, 4> kProgressions = {
        {{0, 5, 7, 3}, {0, 3, 5, 7}, {0, 7, 9, 5}, {0, 8, 3, 7}}};
    static constexpr std::array<int, 4> kArpeggio = {0, 4, 7, 12};
    // Seeds four apart share both progression and arpeggio start, and differ only in the wanted
    // tempo.
    const auto& progression = kProgressions[static_cast<std::size_t>(v % 4)];
    auto semitones = [](float hz, int n) { return hz * std::pow(2.0f, static_cast<float>(n) / 12.0f); };
    const auto beatSamples = static_cast<std::size_t>(beat * static_cast<float>(rate));
    for (int b = 0; b < bars * 4; ++b) {
        const int chord = progression[static_cast<std::size_t>((b / 4) % 4)];
        const std::size_t start = static_cast<std::size_t>(b) * beatSamples;
        const float bass = semitones(root, chord) / 2;
        for (std::size_t i = 0; i < beatSamples && start + i < s.size(); ++i) {
            const float t = Seconds(i, rate);
            const float saw = 2.0f * (bass * t - std::floor(bass * t + 0.5f));
            // The last factor ramps each note up over 2.5 ms, so it does not start with a click.
            s[start + i] += 0.22f * saw * std::exp(-3.0f * t) * std::min(1.0f, t * 400.0f);
        }
        for (int half = 0; half < 2; ++half) {
            // Two notes a beat, so the four-note pattern spans two beats. With seed 0, the second
            // half of beat 1 takes index 3, an octave above the chord.
            const int note = chord + kArpeggio[static_cast<std::size_t>((b * 2 + half + v) % 4)];
            const float hz = semitones(root * 2, note);
            const std::size_t at = start + static_cast<std::size_t>(half) * beatSamples / 2;
            for (std::size_t i = 0; i < beatSamples / 2 && at + i < s.size(); ++i) {
                const float t = Seconds(i, rate);
                s[at + i] +=
                    0.18f * std::sin(kTau * hz * t) * std::exp(-6.0f * t) * std::min(1.0f, t * 400.0f);
            }
        }
    }
    Edges(s, rate, 0.01f);
}

} // namespace

std::vector<float> SynthesizeClip(const engine::ClipInfo& clip, int rate) {
    // The floors on duration and sample count keep the clip's length above zero, since the
    // instruments divide by it.
    const auto length = static_cast<std::size_t>(std::max(clip.duration, 0.001f) * static_cast<float>(rate));
    std::vector<float> s(std::max<std::size_t>(length, 2), 0.0f);
    const float f = clip.frequency > 0 ? clip.frequency : 440.0f;
    if (clip.synth == "click")
        Click(s, f, rate);
    else if (clip.synth == "chime")
        Chime(s, f, clip.seed, rate);
    else if (clip.synth == "noise")
        NoiseLoop(s, f, rate);
    else if (clip.synth == "engine")
        Engine(s, f, rate);
    else if (clip.synth == "whoosh")
        Whoosh(s, f, rate);
    else if (clip.synth == "crash")
        Crash(s, f, rate);
    else if (clip.synth == "music")
        Music(s, f, clip.seed, rate);
    else
        Tone(s, f, clip.seed, rate);
    return s;
}

} // namespace render
