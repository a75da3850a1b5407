/*
 * Reads the material and sky palette from JSON, keeps it for the whole process and answers lookups
 * by name. Find, FindSky and the name lists go through Current(), which loads on first use and
 * again when the content root differs from the one last read. Load parses into local containers
 * and hands them over only once every check has passed. Decoding a MaterialName looks the name up
 * too, so reading other content can trigger the load and its errors.
 */
#include "engine/media/Materials.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"

#include <deque>
#include <filesystem>

namespace engine {
namespace {

constexpr const char* kFile = "config/materials.json";

struct Palette {
    // The content root the entries were read from; Current() compares it with the present one to
    // decide on a reload.
    std::filesystem::path root;
    bool loaded = false;
    std::deque<Material> materials;
    std::deque<SkyMaterial> skies;
};

Palette& Storage() {
    static Palette palette;
    return palette;
}

// Calls start(name) for each entry of a section and field(key, value) for its keys; field returns
// false for a key it does not know.
template <class Start, class Field>
void ReadEntries(const Value& doc, const char* section, Start&& start, Field&& field) {
    // A section may be left out; its list then stays empty.
    if (!doc.contains(section)) return;
    const Value& entries = doc[section];
    if (!entries.is_object())
        throw ContentError(kFile, std::string("/") + section, "expected an object of named entries");
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // The path names the faulty place in errors: a bad "color" in "asphalt" is reported at
        // /materials/asphalt/color.
        const std::string at = std::string("/") + section + "/" + it.key();
        if (!it.value().is_object()) throw ContentError(kFile, at, "expected an object");
        // Must run before the fields: it appends the entry that the field callbacks then fill
        // through back().
        start(it.key());
        for (auto f = it.value().begin(); f != it.value().end(); ++f) {
            try {
                // Thrown as BadValue so that the catch below adds the path, just as it does for a
                // value that fails to decode.
                if (!field(f.key(), f.value())) throw BadValue("unknown key");
            } catch (const BadValue& e) {
                throw ContentError(kFile, at + "/" + f.key(), e.what());
            }
        }
    }
}

Material::Pattern DecodePattern(const Value& v) {
    static const char* names[] = {"solid", "stripes", "checker", "grid",     "noise",
                                  "waves", "lanes",   "kerbs",   "chevrons", "planks"};
    const std::string name = Decode<std::string>(v);
    // The index becomes the enum value, so the names must stay in the order of Material::Pattern:
    // "grid" is at index 3 and Grid is 3. A new pattern needs its name here, a higher loop bound
    // and a place in the message.
    for (int i = 0; i < 10; ++i)
        if (name == names[i]) return static_cast<Material::Pattern>(i);
    throw BadValue("unknown pattern '" + name +
                   "' (solid, stripes, checker, grid, noise, waves, lanes, kerbs, chevrons, planks)");
}

Material::Relief DecodeRelief(const Value& v) {
    const std::string name = Decode<std::string>(v);
    if (name == "smooth") return Material::Relief::Smooth;
    if (name == "foliage") return Material::Relief::Foliage;
    if (name == "rock") return Material::Relief::Rock;
    throw BadValue("unknown relief '" + name + "' (smooth, foliage, rock)");
}

void Load(Palette& p) {
    const Value doc = ContentLoader::ParseFile(Resources::contentRoot() / kFile, kFile);
    if (!doc.is_object())
        throw ContentError(kFile, "", "expected an object with \"materials\" and \"skies\"");
    // ReadEntries skips a section it can't find, so without this check a misspelt "materials"
    // would load as an empty palette with no error.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "materials" && it.key() != "skies")
            throw ContentError(kFile, "/" + it.key(), "unknown key");
    // Filled locally, so a throw partway leaves the palette's existing entries untouched.
    std::deque<Material> materials;
    std::deque<SkyMaterial> skies;
    ReadEntries(
        doc, "materials", [&](const std::string& name) { materials.push_back(Material{name}); },
        [&](const std::string& key, const Value& v) {
            Material& m = materials.back();
            if (key == "color")
                m.color = Decode<Vec4>(v);
            else if (key == "pattern")
                m.pattern = DecodePattern(v);
            else if (key == "patternColor")
                m.patternColor = Decode<Vec4>(v);
            else if (key == "patternScale")
                m.patternScale = Decode<float>(v);
            else if (key == "emission")
                m.emission = Decode<float>(v);
            else if (key == "shininess")
                m.shininess = Decode<float>(v);
            else if (key == "scroll")
                m.scroll = Decode<Vec2>(v);
            else if (key == "relief")
                m.relief = DecodeRelief(v);
            else
                return false;
            return true;
        });
    ReadEntries(
        doc, "skies", [&](const std::string& name) { skies.push_back(SkyMaterial{name}); },
        [&](const std::string& key, const Value& v) {
            SkyMaterial& s = skies.back();
            if (key == "top")
                s.top = Decode<Vec4>(v);
            else if (key == "horizon")
                s.horizon = Decode<Vec4>(v);
            else if (key == "bottom")
                s.bottom = Decode<Vec4>(v);
            else if (key == "sunColor")
                s.sunColor = Decode<Vec4>(v);
            else if (key == "sunDirection")
                s.sunDirection = Decode<Vec3>(v);
            else if (key == "fogColor")
                s.fogColor = Decode<Vec4>(v);
            else if (key == "stars")
                s.stars = Decode<bool>(v);
            else
                return false;
            return true;
        });
    // A MaterialName holds only the text and may mean either a material or a sky, so one name must
    // not stand for both.
    for (const SkyMaterial& s : skies)
        for (const Material& m : materials)
            if (m.name == s.name)
                throw ContentError(kFile, "/skies/" + s.name, "a material has the same name");
    // Replaces the old entries, which ends the life of what earlier Find and FindSky results point
    // to.
    p.materials = std::move(materials);
    p.skies = std::move(skies);
}

Palette& Current() {
    Palette& p = Storage();
    if (!p.loaded || p.root != Resources::contentRoot()) {
        // Cleared first so that if Load throws, the next call reads the file again, even when the
        // root has meanwhile gone back to the old one.
        p.loaded = false;
        Load(p);
        p.root = Resources::contentRoot();
        p.loaded = true;
    }
    return p;
}

} // namespace

// Searches linearly and returns null for an unknown name. The pointer refers into the palette, so
// it holds only until a reload; look the name up again rather than keeping it.
const Material* Materials::Find(std::string_view name) {
    for (const Material& m : Current().materials)
        if (m.name == name) return &m;
    return nullptr;
}

const SkyMaterial* Materials::FindSky(std::string_view name) {
    for (const SkyMaterial& s : Current().skies)
        if (s.name == name) return &s;
    return nullptr;
}

// Built in code and not taken from the palette, so it is there even when the file fails to load,
// and its reference outlives reloads.
const Material& Materials::Missing() {
    static const Material missing{"missing", {1, 0, 1, 1}, Material::Pattern::Checker, {0, 0, 0, 1}, 2, 0.5f,
                                  0,         {0, 0}};
    return missing;
}

std::vector<std::string> Materials::Names() {
    std::vector<std::string> names;
    for (const Material& m : Current().materials)
        names.push_back(m.name);
    return names;
}

std::vector<std::string> Materials::SkyNames() {
    std::vector<std::string> names;
    for (const SkyMaterial& s : Current().skies)
        names.push_back(s.name);
    return names;
}

MaterialName Codec<MaterialName>::Decode(const Value& v) {
    if (v.is_null()) return {};
    const std::string name = Codec<std::string>::Decode(v);
    // Null and empty text both mean no material and pass without touching the palette; any other
    // name must be a known material or sky.
    if (!name.empty() && !Materials::Find(name) && !Materials::FindSky(name))
        throw BadValue("unknown material '" + name + "' (not in " + std::string(kFile) + ")");
    return MaterialName(name);
}

} // namespace engine
