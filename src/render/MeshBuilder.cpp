#include "render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace render {
namespace {

using engine::Vec3;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

class Builder {
public:
    MeshData mesh;

    std::uint32_t Add(const Vec3& p, const Vec3& n) {
        mesh.vertices.push_back({p, n});
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    // A triangle whose winding follows `outward`, whatever order the caller listed its corners in.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
        const auto& v = mesh.vertices;
        const Vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(n, outward) < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // A flat polygon (convex, corners in order) with its own normal: hard edges between faces.
    void Face(std::initializer_list<Vec3> corners) {
        const Vec3* c = corners.begin();
        const Vec3 n = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
        const std::uint32_t first = Add(c[0], n);
        for (std::size_t i = 1; i < corners.size(); ++i)
            Add(c[i], n);
        for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
            Triangle(first, first + i, first + i + 1, n);
    }
    // A grid of rows × (columns + 1) vertices from `point(u, v)` with smooth normals, joined into
    // quads; `point` returns the position and its outward normal.
    template <class F> void Grid(int rows, int columns, F point) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                auto [p, n] = point(static_cast<float>(r) / static_cast<float>(rows),
                                    static_cast<float>(c) / static_cast<float>(columns));
                Add(p, n);
            }
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const std::uint32_t i =
                    base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                const Vec3 n = mesh.vertices[i].normal + mesh.vertices[i + stride + 1].normal;
                if (!Degenerate(i, i + 1, i + stride + 1)) Triangle(i, i + 1, i + stride + 1, n);
                if (!Degenerate(i, i + stride + 1, i + stride)) Triangle(i, i + stride + 1, i + stride, n);
            }
    }

private:
    bool Degenerate(std::uint32_t a, std::uint32_t b, std::uint32_t c) const {
        const auto& v = mesh.vertices;
        return glm::length(glm::cross(v[b].position - v[a].position, v[c].position - v[a].position)) < 1e-9f;
    }
};

void Box(Builder& b) {
    const float h = 0.5f;
    b.Face({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});     // +Z
    b.Face({{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}}); // -Z
    b.Face({{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}});     // +X
    b.Face({{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}); // -X
    b.Face({{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}});     // +Y
    b.Face({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}); // -Y
}

// Face() takes its normal from its first three corners, so each face below lists them in the
// order that makes that normal point out of the wedge.
void Ramp(Builder& b) {
    const float h = 0.5f;
    b.Face({{-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}});   // slope, facing up and toward -Z
    b.Face({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});     // back, +Z
    b.Face({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}); // bottom
    b.Face({{h, -h, -h}, {h, h, h}, {h, -h, h}});                 // +X side
    b.Face({{-h, -h, -h}, {-h, -h, h}, {-h, h, h}});              // -X side
}

void Disc(Builder& b, float y, float radius, int segments, float facing) {
    const Vec3 n(0, facing, 0);
    const std::uint32_t centre = b.Add({0, y, 0}, n);
    for (int i = 0; i <= segments; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        b.Add({radius * std::sin(a), y, radius * std::cos(a)}, n);
    }
    for (int i = 0; i < segments; ++i)
        b.Triangle(centre, centre + 1 + static_cast<std::uint32_t>(i),
                   centre + 2 + static_cast<std::uint32_t>(i), n);
}

void Cylinder(Builder& b, int segments) {
    b.Grid(1, segments, [](float v, float u) {
        const float a = kTau * u;
        const Vec3 n(std::sin(a), 0, std::cos(a));
        return std::pair{Vec3(0.5f * n.x, v - 0.5f, 0.5f * n.z), n};
    });
    Disc(b, 0.5f, 0.5f, segments, 1);
    Disc(b, -0.5f, 0.5f, segments, -1);
}

// A sphere of diameter 1 whose two halves are pulled apart by `stretch` along Y (0: a sphere).
void Capsule(Builder& b, int rings, int segments, float stretch) {
    const int half = rings / 2;
    const int rows = stretch > 0 ? rings + 1 : rings;
    b.Grid(rows, segments, [=](float v, float u) {
        // Rows 0..half are the upper cap, the optional extra row is the straight part.
        int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        float lift = stretch / 2;
        if (stretch > 0 && row > half) {
            --row;
            lift = -lift;
        } else if (stretch <= 0) {
            lift = 0;
        }
        const float polar = std::numbers::pi_v<float> * static_cast<float>(row) / static_cast<float>(rings);
        const float a = kTau * u;
        const Vec3 n(std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a));
        return std::pair{0.5f * n + Vec3(0, lift, 0), n};
    });
}

void Torus(Builder& b, float tubeRatio, int ringSegments, int tubeSegments) {
    const float tube = 0.5f * std::clamp(tubeRatio, 0.01f, 1.0f);
    const float ring = 0.5f - tube;
    b.Grid(ringSegments, tubeSegments, [=](float v, float u) {
        const float a = kTau * v, t = kTau * u;
        const Vec3 radial(std::sin(a), 0, std::cos(a));
        const Vec3 n = std::cos(t) * radial + Vec3(0, std::sin(t), 0);
        return std::pair{ring * radial + tube * n, n};
    });
}

// Each face of the unit cube as a grid whose rows crowd into the rounded edges; every grid point
// is pulled onto the rounded surface: the nearest point of the inner box plus the radius along
// the way out of it. The radius differs per axis (a share of that side), so that once the box is
// scaled to its size every edge rounds by the same metres.
// `steps` per quarter round (1 or 2): two are enough for shading, one for a box seen small.
void RoundedBox(Builder& b, const Vec3& radius, int steps) {
    const Vec3 r = glm::clamp(radius, Vec3(0.02f), Vec3(0.5f));
    const int samples = 2 * steps + 2;
    std::array<std::array<float, 6>, 3> at{};
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k <= steps; ++k) {
            const float d = r[axis] * std::tan(std::numbers::pi_v<float> / 4 * static_cast<float>(steps - k) /
                                               static_cast<float>(steps));
            at[static_cast<std::size_t>(axis)][static_cast<std::size_t>(k)] = -0.5f + r[axis] - d;
            at[static_cast<std::size_t>(axis)][static_cast<std::size_t>(samples - 1 - k)] = 0.5f - r[axis] + d;
        }
    const int n = samples - 1;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            b.Grid(n, n, [&](float fr, float fc) {
                Vec3 p(0);
                p[axis] = 0.5f * side;
                p[u] = at[static_cast<std::size_t>(u)][static_cast<std::size_t>(std::lround(fr * static_cast<float>(n)))];
                p[v] = at[static_cast<std::size_t>(v)][static_cast<std::size_t>(std::lround(fc * static_cast<float>(n)))];
                const Vec3 inner = glm::clamp(p, Vec3(-0.5f) + r, Vec3(0.5f) - r);
                const Vec3 out = (p - inner) / r; // in units of each axis's radius
                const Vec3 dir = glm::length(out) > 1e-6f ? glm::normalize(out) : Vec3(0);
                return std::pair{inner + dir * r, glm::normalize(dir / r)};
            });
        }
}

Vec3 OnSphere(float polar, float azimuth) {
    return {std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth)};
}

// Lumps of leaves: bulges about a few fixed directions, more of them on the upper side.
float CrownRadius(const Vec3& n) {
    static const std::array<Vec3, 9> kLumps = {
        glm::normalize(Vec3(0, 1, 0)),       glm::normalize(Vec3(0.8f, 0.5f, 0.1f)),
        glm::normalize(Vec3(-0.6f, 0.55f, 0.6f)), glm::normalize(Vec3(-0.5f, 0.45f, -0.75f)),
        glm::normalize(Vec3(0.35f, 0.4f, -0.85f)), glm::normalize(Vec3(0.45f, 0.2f, 0.85f)),
        glm::normalize(Vec3(-0.95f, 0.05f, -0.1f)), glm::normalize(Vec3(0.9f, -0.2f, -0.4f)),
        glm::normalize(Vec3(0, -1, 0.2f))};
    float lumps = 0;
    for (const Vec3& d : kLumps)
        lumps = std::max(lumps, std::pow(std::max(0.0f, glm::dot(n, d)), 3.0f));
    return 0.5f * (0.8f + 0.2f * lumps);
}

void Foliage(Builder& b, int rings, int segments) {
    const float pi = std::numbers::pi_v<float>;
    auto at = [](float polar, float azimuth) {
        const Vec3 n = OnSphere(polar, azimuth);
        return n * CrownRadius(n);
    };
    b.Grid(rings, segments, [&](float v, float u) {
        const float polar = pi * v, azimuth = kTau * u;
        const Vec3 n = OnSphere(polar, azimuth);
        // The normal of the swollen surface, from its slopes along the two grid directions (the
        // sphere's own at the poles, where one of them vanishes).
        const float e = 1e-3f;
        const Vec3 alongPolar = at(polar + e, azimuth) - at(polar - e, azimuth);
        const Vec3 alongAzimuth = at(polar, azimuth + e) - at(polar, azimuth - e);
        Vec3 normal = glm::cross(alongAzimuth, alongPolar);
        normal = glm::length(normal) > 1e-9f ? glm::normalize(normal) : n;
        if (glm::dot(normal, n) < 0) normal = -normal;
        return std::pair{n * CrownRadius(n), normal};
    });
}

// A fixed pseudo-random 0..1 per grid corner, the same on every run.
float CornerNoise(int row, int column) {
    std::uint32_t h = static_cast<std::uint32_t>(row) * 374761393u + static_cast<std::uint32_t>(column) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// A coarse sphere with every corner pulled in by its own amount, each triangle with its own
// normal, so light breaks on hard facets.
void Boulder(Builder& b, int rings, int segments) {
    const float pi = std::numbers::pi_v<float>;
    auto corner = [&](int row, int column) {
        const int c = column % segments; // the seam closes on the same corners
        const bool pole = row == 0 || row == rings;
        const float pull = pole ? 0.8f : 0.68f + 0.32f * CornerNoise(row, c);
        return 0.5f * pull * OnSphere(pi * static_cast<float>(row) / static_cast<float>(rings),
                                      kTau * static_cast<float>(c) / static_cast<float>(segments));
    };
    auto facet = [&](const Vec3& p, const Vec3& q, const Vec3& r) {
        const Vec3 n = glm::cross(q - p, r - p);
        if (glm::length(n) < 1e-9f) return;
        if (glm::dot(n, p + q + r) < 0)
            b.Face({p, r, q});
        else
            b.Face({p, q, r});
    };
    for (int row = 0; row < rings; ++row)
        for (int column = 0; column < segments; ++column) {
            const Vec3 a = corner(row, column), c = corner(row, column + 1);
            const Vec3 d = corner(row + 1, column), e = corner(row + 1, column + 1);
            facet(a, c, e);
            facet(a, e, d);
        }
}

} // namespace

float RoundingParam(const Vec3& radius) {
    auto q = [](float share) { return static_cast<int>(std::clamp(std::lround(share * 40.0f), 1L, 20L)); };
    return static_cast<float>(q(radius.x) * 441 + q(radius.y) * 21 + q(radius.z));
}

Vec3 RoundingOf(float param) {
    const int packed = static_cast<int>(std::lround(param));
    if (packed <= 0) return Vec3(0.2f);
    return Vec3(static_cast<float>(packed / 441), static_cast<float>(packed / 21 % 21), static_cast<float>(packed % 21)) /
           40.0f;
}

int DetailForPixels(float pixels) { return pixels >= 48 ? 0 : pixels >= 12 ? 1 : 2; }

MeshData BuildMesh(MeshShape shape, float param, int detail) {
    const auto level = static_cast<std::size_t>(std::clamp(detail, 0, kDetailLevels - 1));
    // Segments around, and rings from pole to pole, per detail level. Multiples of four keep
    // the extremes of every level on the unit extent.
    constexpr std::array<int, kDetailLevels> kAround = {32, 16, 8};
    constexpr std::array<int, kDetailLevels> kBallAround = {24, 12, 8}, kBallRings = {16, 8, 6};
    constexpr std::array<int, kDetailLevels> kTubeAround = {16, 8, 8}, kRingAround = {32, 16, 12};
    constexpr std::array<int, kDetailLevels> kCrownAround = {20, 12, 8}, kCrownRings = {14, 8, 6};
    Builder b;
    switch (shape) {
    case MeshShape::Box:
        Box(b);
        break;
    case MeshShape::Ramp:
        Ramp(b);
        break;
    case MeshShape::Cylinder:
        Cylinder(b, kAround[level]);
        break;
    case MeshShape::Sphere:
        Capsule(b, kBallRings[level], kBallAround[level], 0);
        break;
    case MeshShape::Capsule:
        Capsule(b, kBallRings[level], kBallAround[level], std::max(param, 1.0f) - 1.0f);
        break;
    case MeshShape::Torus:
        Torus(b, param > 0 ? param : 0.3f, kRingAround[level], kTubeAround[level]);
        break;
    case MeshShape::Plane:
        b.Face({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
        break;
    case MeshShape::RoundedBox:
        RoundedBox(b, RoundingOf(param), level == 0 ? 2 : 1);
        break;
    case MeshShape::Foliage:
        Foliage(b, kCrownRings[level], kCrownAround[level]);
        break;
    case MeshShape::Boulder:
        Boulder(b, 6, 9);
        break;
    case MeshShape::Count:
        break;
    }
    return std::move(b.mesh);
}

} // namespace render
