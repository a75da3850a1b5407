#include "render/MeshBuilder.h"
#include "render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace {

using engine::Vec3;
using render::MeshShape;

// Signed volume by the divergence theorem: positive only when every face winds outward.
double Volume(const render::MeshData& m) {
    double v = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3& a = m.vertices[m.indices[i]].position;
        const Vec3& b = m.vertices[m.indices[i + 1]].position;
        const Vec3& c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// Directed edges by position: in a closed, consistently wound surface each edge a→b is matched
// by exactly one b→a. Returns the number of unmatched edges.
int OpenEdges(const render::MeshData& m) {
    using P = std::tuple<long, long, long>;
    auto key = [](const Vec3& p) {
        return P{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
    };
    std::map<std::pair<P, P>, int> edges;
    for (std::size_t i = 0; i < m.indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            const P a = key(m.vertices[m.indices[i + e]].position),
                    b = key(m.vertices[m.indices[i + (e + 1) % 3]].position);
            if (a != b) ++edges[{a, b}];
        }
    int open = 0;
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        open += std::abs(count - (reverse == edges.end() ? 0 : reverse->second));
    }
    return open;
}

struct Case {
    MeshShape shape;
    float param;
    double volume; // of the smooth shape; tessellation makes the mesh a little smaller
    Vec3 extent;   // half size along each axis
    bool closed;
};

// Every level of detail: a coarser mesh seen from afar must keep the full one's size and leave
// no gap in its surface.
TEST(MeshBuilder, EveryShapeIsAClosedOutwardSurfaceOfTheDocumentedSize) {
    constexpr double pi = std::numbers::pi;
    // Rounded unit cube, radius r on every axis: box, slabs, quarter cylinders and corner balls.
    constexpr double r = 0.2;
    constexpr double roundedBox = (1 - 2 * r) * (1 - 2 * r) * (1 - 2 * r) + 6 * (1 - 2 * r) * (1 - 2 * r) * r +
                                  3 * pi * r * r * (1 - 2 * r) + 4.0 / 3.0 * pi * r * r * r;
    const Case cases[] = {
        {MeshShape::Box, 0, 1.0, {0.5f, 0.5f, 0.5f}, true},
        {MeshShape::Ramp, 0, 0.5, {0.5f, 0.5f, 0.5f}, true},
        {MeshShape::Cylinder, 0, pi / 4, {0.5f, 0.5f, 0.5f}, true},
        {MeshShape::Sphere, 0, pi / 6, {0.5f, 0.5f, 0.5f}, true},
        {MeshShape::Capsule, 3, pi / 6 + pi / 4 * 2, {0.5f, 1.5f, 0.5f}, true},
        // Torus: ring radius R = 0.5 - r, tube r = 0.25·0.5; volume 2π²Rr².
        {MeshShape::Torus, 0.25f, 2 * pi * pi * 0.375 * 0.125 * 0.125, {0.5f, 0.125f, 0.5f}, true},
        {MeshShape::Plane, 0, 0, {0.5f, 0, 0.5f}, false},
        {MeshShape::RoundedBox, render::RoundingParam(Vec3(static_cast<float>(r))), roundedBox,
         {0.5f, 0.5f, 0.5f}, true},
    };
    // How much smaller than the smooth shape each level may be.
    constexpr double kShrink[render::kDetailLevels] = {0.04, 0.15, 0.3};
    for (int detail = 0; detail < render::kDetailLevels; ++detail)
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(c.shape) << ", detail " << detail);
        const render::MeshData m = render::BuildMesh(c.shape, c.param, detail);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        Vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hi[axis], c.extent[axis], 1e-4f);
            EXPECT_NEAR(lo[axis], -c.extent[axis], 1e-4f);
        }
        for (std::size_t i = 0; i < m.indices.size(); i += 3) { // vertex normals agree with the winding
            const auto& a = m.vertices[m.indices[i]];
            const Vec3 n = glm::cross(m.vertices[m.indices[i + 1]].position - a.position,
                                      m.vertices[m.indices[i + 2]].position - a.position);
            EXPECT_GT(glm::dot(n, a.normal), 0) << "triangle " << i / 3;
        }
        if (c.closed) {
            EXPECT_EQ(OpenEdges(m), 0);
            EXPECT_LT(Volume(m), c.volume * 1.01);
            EXPECT_GT(Volume(m), c.volume * (1 - kShrink[detail]));
        }
    }
}

// The coarser levels are what makes them worth having: fewer triangles for round shapes.
TEST(MeshBuilder, CoarserDetailsHaveFewerTriangles) {
    for (MeshShape shape : {MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Torus,
                            MeshShape::RoundedBox, MeshShape::Foliage}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const float param = shape == MeshShape::Capsule ? 2.0f : shape == MeshShape::Torus ? 0.3f : 0.0f;
        std::size_t previous = 0;
        for (int detail = 0; detail < render::kDetailLevels; ++detail) {
            const std::size_t triangles = render::BuildMesh(shape, param, detail).indices.size() / 3;
            if (detail > 0) {
                EXPECT_LE(triangles, previous) << "detail " << detail;
            }
            previous = triangles;
        }
        EXPECT_LT(2 * previous, render::BuildMesh(shape, param, 0).indices.size() / 3)
            << "the coarsest level has over half the full mesh's triangles";
    }
}

// Crowns of leaves and rocks keep within the ball their shape stands for, close up like it, and
// do not look like it: their outline swells and dents.
TEST(MeshBuilder, LeafAndRockOutlinesAreClosedIrregularAndWithinTheirBall) {
    constexpr double ball = std::numbers::pi / 6;
    for (int detail = 0; detail < render::kDetailLevels; ++detail)
    for (MeshShape shape : {MeshShape::Foliage, MeshShape::Boulder}) {
        SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << ", detail " << detail);
        const render::MeshData m = render::BuildMesh(shape, 0, detail);
        float nearest = 1, farthest = 0;
        for (const auto& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
            nearest = std::min(nearest, glm::length(v.position));
            farthest = std::max(farthest, glm::length(v.position));
        }
        EXPECT_LE(farthest, 0.5f + 1e-4f);
        EXPECT_GT(farthest - nearest, 0.06f) << "a round ball's outline";
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& a = m.vertices[m.indices[i]];
            const Vec3 n = glm::cross(m.vertices[m.indices[i + 1]].position - a.position,
                                      m.vertices[m.indices[i + 2]].position - a.position);
            EXPECT_GT(glm::dot(n, a.normal), 0) << "triangle " << i / 3;
        }
        EXPECT_EQ(OpenEdges(m), 0);
        EXPECT_GT(Volume(m), 0.4 * ball);
        EXPECT_LT(Volume(m), ball);
    }
}

TEST(MeshBuilder, RampSlopeRisesTowardPlusZ) {
    const render::MeshData m = render::BuildMesh(MeshShape::Ramp);
    for (const auto& v : m.vertices) {
        if (v.position.y > 0.49f) { // the top edge is the back edge
            EXPECT_NEAR(v.position.z, 0.5f, 1e-5f);
        }
    }
}

TEST(MeshBuilder, ProportionsAreCachedToHundredths) {
    EXPECT_EQ(render::MeshLibrary::QuantizeParam(MeshShape::Torus, 0.301f),
              render::MeshLibrary::QuantizeParam(MeshShape::Torus, 0.299f));
    EXPECT_NE(render::MeshLibrary::QuantizeParam(MeshShape::Capsule, 2.0f),
              render::MeshLibrary::QuantizeParam(MeshShape::Capsule, 2.1f));
    // Shapes without a proportion share one mesh whatever they are given.
    EXPECT_EQ(render::MeshLibrary::QuantizeParam(MeshShape::Box, 7), 0);
    EXPECT_EQ(render::MeshLibrary::QuantizeParam(MeshShape::Torus, std::nanf("")), 0);
}

} // namespace
