#pragma once

#include "Figures.h"

#include <cmath>
#include <string>
#include <vector>

// Pavements with passers-by along a city road in the air: on the straight, level stretches of
// the full road (not bridges, slaloms, slopes or jumps, whose widths or heights change) a strip
// of pavement lies flush with the road on each side, and people stand on it facing the road.
// They stand beyond the road's edge, out of every line a car drives to the finish; a car that
// runs wide onto the pavement meets them, and they go limp. The strip only ever widens the road.
namespace levelgen {

struct PavementStretch {
    Vec3 from, to; // along the road's centre, on its surface
    float roadWidth;
};

inline constexpr float kPavementWidth = 2.5f;
inline constexpr float kPavementMinLength = 25.0f;
inline constexpr float kPavementMinRoad = 10.0f; // narrower pieces are bridges and slalom lanes
inline constexpr int kPavementPeople = 6;
inline constexpr float kPavementClearOfStart = 60.0f; // the start's furniture and cut scenes stand there

// The stretches of `route` (points at driving height, 0.5 m above the surface) that get a
// pavement: level, of one full width, long enough, clear of the start and not the last (the
// finish).
inline std::vector<PavementStretch> PavementStretches(const std::vector<Vec3>& route,
                                                      const std::vector<float>& widths) {
    std::vector<PavementStretch> out;
    auto nearStart = [&](const Vec3& p) {
        return std::hypot(p.x - route.front().x, p.z - route.front().z) < kPavementClearOfStart;
    };
    for (std::size_t i = 1; i + 2 < route.size(); ++i) {
        const Vec3 a = route[i] - Vec3(0, 0.5f, 0), b = route[i + 1] - Vec3(0, 0.5f, 0);
        if (nearStart(a) || nearStart(b)) continue;
        const float length = std::hypot(b.x - a.x, b.z - a.z);
        if (std::abs(a.y - b.y) > 0.01f || length < kPavementMinLength) continue;
        if (std::abs(widths.at(i) - widths.at(i + 1)) > 0.01f || widths.at(i) < kPavementMinRoad) continue;
        out.push_back({a, b, widths.at(i)});
    }
    return out;
}

// The pavements and their people, as the child "Pavements" of the object at `parentPath`.
inline Node Pavements(const std::string& parentPath, const std::vector<Vec3>& route,
                      const std::vector<float>& widths) {
    const std::string base = parentPath + "/Pavements";
    Node node("Pavements");
    int placed = 0, strip = 0;
    for (const PavementStretch& s : PavementStretches(route, widths)) {
        const Vec3 along = glm::normalize(Vec3(s.to.x - s.from.x, 0, s.to.z - s.from.z));
        const Vec3 right(along.z, 0, -along.x);
        const float yaw = engine::YawOf(along);
        const float length = std::hypot(s.to.x - s.from.x, s.to.z - s.from.z);
        const Vec3 mid = (s.from + s.to) * 0.5f;
        const float offset = s.roadWidth / 2.0f + kPavementWidth / 2.0f;
        for (const float side : {-1.0f, 1.0f})
            node.Child(Block("Pavement" + std::to_string(++strip), "box", "concrete",
                             mid + right * (side * offset) - Vec3(0, 0.5f, 0), engine::EulerToQuat({0, yaw, 0}),
                             {kPavementWidth, 1.0f, length}));
        if (placed >= kPavementPeople) continue;
        const float side = placed % 2 == 0 ? 1.0f : -1.0f;
        const Vec3 spot = s.from + (s.to - s.from) * 0.4f + right * (side * offset);
        const std::string name = "Pedestrian" + std::to_string(placed);
        node.Child(Pedestrian(name, base,
                              kPasserbyLooks[static_cast<std::size_t>(placed) % kPasserbyLooks.size()], spot,
                              engine::YawOf(-right * side)));
        ++placed;
    }
    return node;
}

} // namespace levelgen
