#pragma once

#include "engine/core/Value.h"

#include <string>
#include <string_view>

namespace engine {

// A sound by name. Clips are not recordings: content/config/audio.json names each with its length
// and how the windowed mixer synthesises it, read on first use (and again when the content folder
// changes):
//   {"clips": {"click": {"duration": 0.06, "synth": "click", "frequency": 1800}, ...}}
// synth is one of click, tone, chime, noise, engine, whoosh, crash, music; seed varies music.
struct ClipInfo {
    std::string name;
    float duration = 1;
    std::string synth = "tone";
    float frequency = 440;
    int seed = 0;
};

class AudioClip {
public:
    AudioClip() = default;

    // The clip of that name; throws BadValue for a name the catalogue lacks.
    static AudioClip Named(std::string_view name);
    // Adds (or replaces) a clip made in code, e.g. by tests.
    static AudioClip Define(const ClipInfo& info);

    explicit operator bool() const { return info_ != nullptr; }
    const std::string& name() const;
    float length() const { return info_ ? info_->duration : 0.0f; }
    const ClipInfo* info() const { return info_; }
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.info_ == b.info_; }

private:
    explicit AudioClip(const ClipInfo* info) : info_(info) {}
    const ClipInfo* info_ = nullptr;
};

// Read from content by name; null for none.
template <> struct Codec<AudioClip> {
    static AudioClip Decode(const Value& v);
    static Value Encode(const AudioClip& clip) { return clip ? Value(clip.name()) : Value(nullptr); }
};

} // namespace engine
