/*
 * Resolves clip names to the catalogue entries that AudioClip handles point at. Named and the
 * codec go through Lookup, which tries clips defined in code, then those of the JSON file, loading
 * it on first need or when the content root has changed. A handle is just a pointer, so entries
 * have to stay at their addresses even after the file's list is replaced.
 */
#include "engine/media/AudioClip.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"

#include <algorithm>
#include <deque>
#include <filesystem>

namespace engine {
namespace {

constexpr const char* kFile = "config/audio.json";
constexpr const char* kSynths[] = {"click", "tone", "chime", "noise", "engine", "whoosh", "crash", "music"};

struct Catalogue {
    std::filesystem::path root;
    bool loaded = false;
    std::deque<ClipInfo> fromFile; // deques: clips keep their address for AudioClip handles
    std::deque<ClipInfo> defined;
};

Catalogue& Storage() {
    static Catalogue catalogue;
    return catalogue;
}

// Keys left out keep ClipInfo's defaults, so an empty object gives a one-second tone. The at
// argument is the place within the file, such as /clips/click.
ClipInfo ReadClip(const std::string& name, const Value& v, const std::string& at) {
    if (!v.is_object()) throw ContentError(kFile, at, "expected an object");
    ClipInfo clip{name};
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        try {
            if (key == "duration")
                clip.duration = Decode<float>(it.value());
            else if (key == "synth")
                clip.synth = Decode<std::string>(it.value());
            else if (key == "frequency")
                clip.frequency = Decode<float>(it.value());
            else if (key == "seed")
                clip.seed = Decode<int>(it.value());
            else
                throw BadValue("unknown key");
            // Checked inside the try, so a refusal also gets the file and the key's place, such as
            // /clips/click/duration.
            if (key == "duration" && !(clip.duration > 0)) throw BadValue("a clip lasts more than 0 seconds");
            if (key == "synth" &&
                std::find(std::begin(kSynths), std::end(kSynths), clip.synth) == std::end(kSynths))
                throw BadValue(std::string("unknown synth '").append(clip.synth).append("'"));
        } catch (const BadValue& e) {
            throw ContentError(kFile, at + "/" + key, e.what());
        }
    }
    return clip;
}

void Load(Catalogue& c) {
    const Value doc = ContentLoader::ParseFile(Resources::contentRoot() / kFile, kFile);
    if (!doc.is_object()) throw ContentError(kFile, "", "expected an object with \"clips\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "clips") throw ContentError(kFile, "/" + it.key(), "unknown key");
    if (!doc.contains("clips") || !doc["clips"].is_object())
        throw ContentError(kFile, "/clips", "expected an object of clips");
    // Built apart and moved in at the end, so a bad clip never leaves a half-read list in the
    // catalogue.
    std::deque<ClipInfo> clips;
    for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it)
        clips.push_back(ReadClip(it.key(), it.value(), "/clips/" + it.key()));
    c.fromFile = std::move(clips);
}

const ClipInfo* Lookup(std::string_view name) {
    Catalogue& c = Storage();
    // Clips from code come first: they hide a file clip of the same name and are found without
    // reading the file.
    for (const ClipInfo& clip : c.defined)
        if (clip.name == name) return &clip;
    if (!c.loaded || c.root != Resources::contentRoot()) {
        // Handles into the previous file's clips stay valid: those entries are kept, not freed.
        static std::deque<std::deque<ClipInfo>> retired;
        // Moving a deque hands over its storage, so the entries keep their addresses.
        if (c.loaded) retired.push_back(std::move(c.fromFile));
        Load(c);
        c.root = Resources::contentRoot();
        // Set only after Load returns, so a first load that throws is tried again at the next
        // lookup.
        c.loaded = true;
    }
    for (const ClipInfo& clip : c.fromFile)
        if (clip.name == name) return &clip;
    return nullptr;
}

} // namespace

AudioClip AudioClip::Named(std::string_view name) {
    const ClipInfo* info = Lookup(name);
    if (!info) throw BadValue("unknown audio clip '" + std::string(name) + "' (not in " + kFile + ")");
    return AudioClip(info);
}

AudioClip AudioClip::Define(const ClipInfo& info) {
    for (ClipInfo& clip : Storage().defined)
        if (clip.name == info.name) {
            // Overwritten in place, so handles given out earlier see the new data and still
            // compare equal to the new one.
            clip = info;
            return AudioClip(&clip);
        }
    Storage().defined.push_back(info);
    return AudioClip(&Storage().defined.back());
}

const std::string& AudioClip::name() const {
    // The result is a reference, so an empty handle needs a string that outlives the call.
    static const std::string none;
    return info_ ? info_->name : none;
}

AudioClip Codec<AudioClip>::Decode(const Value& v) {
    if (v.is_null()) return {};
    return AudioClip::Named(Codec<std::string>::Decode(v));
}

} // namespace engine
