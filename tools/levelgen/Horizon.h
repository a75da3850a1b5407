#pragma once

#include "Shapes.h"

#include <string>

// The land around a level's own ground, out to the horizon, so that the world never ends in an
// edge against the sky: around a level over water a shore rises from the water's edge to fields
// that run on into the haze; around a level on the ground its ground runs on. One set per
// environment, shown as the level's dressing is (EnvironmentDressing). Drawn only: nothing here
// is solid, and no car reaches it.
namespace levelgen::horizon {

inline constexpr float kFar = 3000;  // metres of land beyond the level's ground
inline constexpr float kShore = 36;  // metres from the water's edge up to the land
inline constexpr float kRise = 2;    // metres the shore climbs

struct Lands {
    const char* name;
    const char* shore;
    const char* land;
};
// Sunny, mountain, city, night: the order EnvironmentDressing shows its children in.
inline constexpr Lands kLands[] = {
    {"Sunny", "sand", "grass"}, {"Mountain", "dirt", "dirt"}, {"City", "concrete", "concrete"}, {"Night", "sand", "grass"}};

// The four strips of a frame around the rectangle lo..hi (x and z), `inset` metres out from it,
// `width` wide, their tops at `top`.
inline void Frame(Node& parent, const std::string& name, const std::string& material, const Vec3& lo,
                  const Vec3& hi, float inset, float width, float top) {
    const float thick = 2, y = top - thick / 2;
    const float x0 = lo.x - inset - width, x1 = hi.x + inset + width;
    const Vec3 across{x1 - x0, thick, width};
    const Vec3 along{width, thick, hi.z - lo.z + 2 * inset};
    const engine::Quat flat(1, 0, 0, 0);
    parent.Child(Block(name + "North", "box", material, {(x0 + x1) / 2, y, hi.z + inset + width / 2}, flat, across, false));
    parent.Child(Block(name + "South", "box", material, {(x0 + x1) / 2, y, lo.z - inset - width / 2}, flat, across, false));
    parent.Child(Block(name + "East", "box", material, {hi.x + inset + width / 2, y, (lo.z + hi.z) / 2}, flat, along, false));
    parent.Child(Block(name + "West", "box", material, {lo.x - inset - width / 2, y, (lo.z + hi.z) / 2}, flat, along, false));
}

// A shore on each side of the water lo..hi: a slope rising away from the water, from just under
// its surface at `water` to kRise above it.
inline void Shore(Node& parent, const std::string& material, const Vec3& lo, const Vec3& hi, float water) {
    const float bottom = water - 0.5f, height = kRise + 0.5f, y = bottom + height / 2;
    const float spanX = hi.x - lo.x + 2 * kShore, spanZ = hi.z - lo.z + 2 * kShore;
    const float cx = (lo.x + hi.x) / 2, cz = (lo.z + hi.z) / 2;
    auto yaw = [](float degrees) { return engine::EulerToQuat({0, degrees, 0}); };
    parent.Child(Block("ShoreNorth", "ramp", material, {cx, y, hi.z + kShore / 2}, yaw(0), {spanX, height, kShore}, false));
    parent.Child(Block("ShoreSouth", "ramp", material, {cx, y, lo.z - kShore / 2}, yaw(180), {spanX, height, kShore}, false));
    parent.Child(Block("ShoreEast", "ramp", material, {hi.x + kShore / 2, y, cz}, yaw(90), {spanZ, height, kShore}, false));
    parent.Child(Block("ShoreWest", "ramp", material, {lo.x - kShore / 2, y, cz}, yaw(270), {spanZ, height, kShore}, false));
}

// `lo`..`hi`: the level's ground (or water) in x and z; `groundY`: the top of its ground; over
// water the water's surface lies `waterAbove` higher.
inline Node Surroundings(const Vec3& lo, const Vec3& hi, float groundY, bool overWater, float waterAbove,
                         int fallbackEnvironment) {
    Node all("Surroundings");
    all.Add(J{{"type", "EnvironmentDressing"}, {"fallback", fallbackEnvironment}});
    for (const Lands& lands : kLands) {
        Node n(lands.name);
        if (overWater) {
            const float water = groundY + waterAbove;
            Shore(n, lands.shore, lo, hi, water);
            Frame(n, "Land", lands.land, lo, hi, kShore, kFar, water + kRise);
        } else {
            Frame(n, "Land", lands.land, lo, hi, 0, kFar, groundY);
        }
        all.Child(n);
    }
    return all;
}

} // namespace levelgen::horizon
