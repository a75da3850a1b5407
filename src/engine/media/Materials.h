#pragma once

#include "engine/core/Math.h"
#include "engine/core/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Surfaces are named palettes, not textures: a base colour with an optional procedural pattern
// the renderer draws in its one shader set.
struct Material {
    // Lanes, kerbs and chevrons are laid out on the top face of a shape that runs along its z:
    // road markings (edge lines and a dashed centre), red-and-white kerb blocks along both edges,
    // and arrows pointing up a ramp. Planks are boards across the shape's x.
    enum class Pattern {
        Solid = 0,
        Stripes = 1,
        Checker = 2,
        Grid = 3,
        Noise = 4,
        Waves = 5,
        Lanes = 6,
        Kerbs = 7,
        Chevrons = 8,
        Planks = 9
    };

    // The outline a round shape takes in this material: a ball of leaves is lumpy, a rock is
    // irregular and faceted; the collider stays the shape's.
    enum class Relief { Smooth = 0, Foliage = 1, Rock = 2 };

    std::string name;
    Vec4 color{1, 1, 1, 1};
    Pattern pattern = Pattern::Solid;
    Vec4 patternColor{0, 0, 0, 1};
    float patternScale = 1; // pattern repeats per metre
    float emission = 0;     // 0..1: glows without light (neon)
    float shininess = 0.2f; // 0..1
    Vec2 scroll{0, 0};      // pattern movement, repeats per second (water)
    Relief relief = Relief::Smooth;
};

// A sky: a vertical gradient, the sun, and the fog colour that matches it.
struct SkyMaterial {
    std::string name;
    Vec4 top{0.25f, 0.45f, 0.85f, 1};
    Vec4 horizon{0.75f, 0.85f, 0.95f, 1};
    Vec4 bottom{0.45f, 0.45f, 0.42f, 1};
    Vec4 sunColor{1, 0.96f, 0.84f, 1};
    Vec3 sunDirection{0.3f, -0.8f, 0.5f}; // the way the light travels
    Vec4 fogColor{0.75f, 0.85f, 0.95f, 1};
    bool stars = false;
};

// The palette of content/config/materials.json, read on first use (and again when the content
// folder changes). A faulty file throws ContentError naming the place.
//   {"materials": {"asphalt": {"color": [r,g,b,a], "pattern": "noise", "patternColor": [..],
//                  "patternScale": 2, "emission": 0, "shininess": 0.1, "scroll": [u, v],
//                  "relief": "smooth" | "foliage" | "rock"}, ...},
//    "skies": {"sky_day": {"top": [..], "horizon": [..], "bottom": [..], "sunColor": [..],
//              "sunDirection": [x,y,z], "fogColor": [..], "stars": false}, ...}}
class Materials {
public:
    static const Material* Find(std::string_view name);
    static const SkyMaterial* FindSky(std::string_view name);
    // What the renderer draws for a name the palette lacks: loud magenta.
    static const Material& Missing();
    static std::vector<std::string> Names();
    static std::vector<std::string> SkyNames();
};

// A material or sky name checked against the palette when content is read.
class MaterialName {
public:
    MaterialName() = default;
    MaterialName(std::string name) : name_(std::move(name)) {} // NOLINT(google-explicit-constructor)
    MaterialName(const char* name) : name_(name) {}            // NOLINT(google-explicit-constructor)
    const std::string& str() const { return name_; }
    bool empty() const { return name_.empty(); }
    friend bool operator==(const MaterialName& a, const MaterialName& b) { return a.name_ == b.name_; }

private:
    std::string name_;
};

template <> struct Codec<MaterialName> {
    static MaterialName Decode(const Value& v);
    static Value Encode(const MaterialName& m) { return m.str(); }
};

} // namespace engine
