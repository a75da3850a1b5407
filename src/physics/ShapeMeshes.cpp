/*
 * Generates triangle meshes for the basic shapes and estimates how much of its size box each one
 * fills. BuildShapeMesh lays out points around a unit shape, joins them by index and scales the
 * points at the end; the capsule and torus adjust that last scale because a plain stretch would
 * distort them. Round shapes with an axis go through Lathe, which Pill feeds with the rings of a
 * capsule or sphere.
 */
#include "physics/ShapeMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace physics {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 24;

// Splits along the a–c diagonal, so the corners must be given in order around the face; their
// direction carries over to both triangles.
void Quad(ShapeMesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.triangles.insert(m.triangles.end(), {a, b, c, a, c, d});
}

// Rings around Y, bottom to top, each `ring(r)` = (radius, height); closed with a point at each end.
template <class Ring> void Lathe(ShapeMesh& m, int rings, Ring ring, float bottom, float top) {
    // Indices start after the points already in the mesh, so a lathe can be appended to other
    // geometry.
    const auto first = static_cast<std::uint32_t>(m.points.size());
    for (int r = 0; r < rings; ++r) {
        const auto [radius, y] = ring(r);
        for (int s = 0; s < kSegments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kSegments;
            m.points.emplace_back(radius * std::sin(a), y, radius * std::cos(a));
        }
    }
    // The segment wraps, so 24 means 0 again and the seam reuses the first points instead of
    // doubling them.
    auto at = [first](int r, int s) {
        return first + static_cast<std::uint32_t>(r * kSegments + s % kSegments);
    };
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < kSegments; ++s)
            Quad(m, at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
    // Both end points come after the rings, so a mesh has rings × 24 + 2 points: 50 for the
    // cylinder. There the end points lie level with the rings and the fans are flat.
    const auto low = static_cast<std::uint32_t>(m.points.size()), high = low + 1;
    m.points.emplace_back(0, bottom, 0);
    m.points.emplace_back(0, top, 0);
    for (int s = 0; s < kSegments; ++s) {
        m.triangles.insert(m.triangles.end(), {low, at(0, s + 1), at(0, s)});
        m.triangles.insert(m.triangles.end(), {high, at(rings - 1, s), at(rings - 1, s + 1)});
    }
}

// A capsule of diameter 1 and total height `height` (a sphere at 1); rings never sit on the
// equator, so the two halves part cleanly around the straight middle.
void Pill(ShapeMesh& m, float height) {
    // Must stay even: with 10 rings the middle two sit about 8 degrees below and above the
    // equator, while an odd count would put one on it. The poles are left to Lathe's end points.
    constexpr int kRings = 10;
    const float r = 0.5f, half = std::max(0.0f, height / 2 - r);
    Lathe(
        m, kRings,
        [&](int ring) {
            const float t = kPi * static_cast<float>(ring + 1) / (kRings + 1) - kPi / 2;
            return std::pair{r * std::cos(t), r * std::sin(t) + (t < 0 ? -half : half)};
        },
        -half - r, half + r);
}
} // namespace

ShapeMesh BuildShapeMesh(Shape shape, const engine::Vec3& size) {
    ShapeMesh m;
    const float h = 0.5f;
    engine::Vec3 stretch = size; // the unit shape below is scaled by this at the end
    switch (shape) {
    case Shape::Box:
        // The bits of i pick the sides: bit 0 is x, bit 1 is y, bit 2 is z, so corner 5 is (h, -h,
        // h).
        for (int i = 0; i < 8; ++i)
            m.points.emplace_back(i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h);
        Quad(m, 0, 2, 3, 1);
        Quad(m, 4, 5, 7, 6);
        Quad(m, 0, 1, 5, 4);
        Quad(m, 2, 6, 7, 3);
        Quad(m, 0, 4, 6, 2);
        Quad(m, 1, 3, 7, 5);
        break;
    case Shape::Ramp: // base at y = 0, rising from the back (-z) to its full height at the front (+z)
        m.points = {{-h, 0, -h}, {h, 0, -h}, {-h, 0, h}, {h, 0, h}, {-h, 1, h}, {h, 1, h}};
        Quad(m, 0, 4, 5, 1);
        Quad(m, 2, 3, 5, 4);
        Quad(m, 0, 1, 3, 2);
        // The two triangular sides, first at +x, then at -x.
        m.triangles.insert(m.triangles.end(), {1, 5, 3, 0, 2, 4});
        break;
    case Shape::Cylinder:
        Lathe(
            m, 2,
            [h](int ring) {
                return std::pair{h, ring == 0 ? -h : h};
            },
            -h, h);
        break;
    case Shape::Sphere:
        Pill(m, 1);
        break;
    case Shape::Capsule: // diameter size.x, full height size.y
        // The pill is built in units of its diameter and then scaled evenly, which keeps the caps
        // round: size.x 0.5 and size.y 2 give height 4, times 0.5 is 2. A height below the
        // diameter gives a sphere, and size.z is not used.
        Pill(m, size.x > 0 ? std::max(1.0f, size.y / size.x) : 1.0f);
        stretch = {size.x, size.x, size.x};
        break;
    case Shape::Torus: { // outer diameter size.x (and z), tube thickness size.y
        // The tube radius stops at the outer radius, where the hole closes. Outer diameter 1 and
        // thickness 0.2 put the ring between 0.3 and 0.5 from the axis.
        const float outer = std::max(size.x, 1e-3f) / 2, tube = std::clamp(size.y / 2, 1e-3f, outer);
        constexpr int kTube = 12;
        for (int i = 0; i < kSegments; ++i)
            for (int j = 0; j < kTube; ++j) {
                const float a = 2 * kPi * static_cast<float>(i) / kSegments,
                            b = 2 * kPi * static_cast<float>(j) / kTube;
                const float r = outer - tube + tube * std::cos(b);
                m.points.emplace_back(r * std::sin(a), tube * std::sin(b), r * std::cos(a));
            }
        // Both indices wrap, because the torus closes around the ring as well as around the tube.
        auto at = [](int i, int j) {
            return static_cast<std::uint32_t>((i % kSegments) * kTube + j % kTube);
        };
        for (int i = 0; i < kSegments; ++i)
            for (int j = 0; j < kTube; ++j)
                Quad(m, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
        // The ring was laid out round from size.x, so z needs only the ratio: size.x 2 and size.z
        // 1 give 0.5.
        stretch = {1, 1, size.z / std::max(size.x, 1e-3f)}; // metres already; z may squash it
        break;
    }
    case Shape::Plane:
        m.points = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
        Quad(m, 0, 1, 2, 3);
        break;
    }
    for (engine::Vec3& p : m.points)
        p *= stretch;
    return m;
}

// Returns a share of the size box, not a volume: a cylinder fills π/4, about 0.785, and a sphere
// π/6, about 0.524.
float ShapeFill(Shape shape, const engine::Vec3& size) {
    switch (shape) {
    case Shape::Box:
        return 1;
    case Shape::Ramp:
        return 0.5f;
    case Shape::Cylinder:
        return kPi / 4;
    case Shape::Sphere:
        return kPi / 6;
    case Shape::Capsule:
        // A fixed estimate of about 0.67 for every proportion; it is exact for a capsule roughly
        // 2.2 times as tall as wide.
        return kPi / 4 * 0.85f;
    case Shape::Torus:
        return size.x > 0 ? std::clamp(size.y / size.x, 0.0f, 1.0f) : 0.0f;
    case Shape::Plane:
        // A plane has no thickness, yet its share stays above zero.
        return 1e-3f;
    }
    // Reached by a value that no case names; it counts as a full box.
    return 1;
}

} // namespace physics
