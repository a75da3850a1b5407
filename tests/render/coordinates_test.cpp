#include "render/Coordinates.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;
using engine::Vec4;

// Where an engine world point lands on screen (NDC) for a camera, and whether it is in front.
struct Projected {
    Vec3 ndc;
    float w;
};
Projected Project(const engine::Mat4& viewProjection, const Vec3& world) {
    const Vec4 clip = viewProjection * Vec4(world, 1);
    return {Vec3(clip) / clip.w, clip.w};
}

struct Case {
    const char* what;
    Vec3 cameraEuler; // engine degrees
    Vec3 offset;      // from the camera: in its own axes (+X right, +Y up, +Z ahead), or in world axes
    bool world;
    float ndcX, ndcY; // expected screen side: -1 left/below, 0 centre, +1 right/above
};

TEST(Coordinates, EngineDirectionsLandWhereAPlayerExpectsThem) {
    const Case cases[] = {
        {"ahead is the centre", {0, 0, 0}, {0, 0, 10}, false, 0, 0},
        {"right is right", {0, 0, 0}, {3, 0, 10}, false, 1, 0},
        {"up is up", {0, 0, 0}, {0, 3, 10}, false, 0, 1},
        {"left and below", {0, 0, 0}, {-3, -3, 10}, false, -1, -1},
        {"yawed 90: its own right is still right", {0, 90, 0}, {3, 0, 10}, false, 1, 0},
        {"pitched down 30: its own up is still up", {30, 0, 0}, {0, 3, 10}, false, 0, 1},
        {"yawed 90 it faces world +X, with world -Z on its right", {0, 90, 0}, {10, 0, -3}, true, 1, 0},
        {"rolled 180 the world's right is on the left", {0, 0, 180}, {3, 0, 10}, true, -1, 0},
        {"rolled 180 the sky is below", {0, 0, 180}, {0, 3, 10}, true, 0, -1},
    };
    const Vec3 cameraPosition(5, 2, -7);
    for (const Case& c : cases) {
        const engine::Quat rotation = engine::EulerToQuat(c.cameraEuler);
        const engine::Mat4 vp = render::ProjectionMatrix(60, 16.0f / 9.0f, 0.3f, 1000) *
                                render::ViewMatrix(cameraPosition, rotation);
        const Projected p = Project(vp, cameraPosition + (c.world ? c.offset : rotation * c.offset));
        EXPECT_GT(p.w, 0) << c.what;
        EXPECT_GT(p.ndc.z, -1) << c.what;
        EXPECT_LT(p.ndc.z, 1) << c.what;
        auto side = [](float v) { return std::abs(v) < 1e-4f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
        EXPECT_EQ(side(p.ndc.x), c.ndcX) << c.what;
        EXPECT_EQ(side(p.ndc.y), c.ndcY) << c.what;
    }
}

TEST(Coordinates, BehindTheCameraAndPastTheFarClipAreOutside) {
    const engine::Mat4 vp =
        render::ProjectionMatrix(60, 1, 0.3f, 100) * render::ViewMatrix({0, 0, 0}, {1, 0, 0, 0});
    EXPECT_LT(Project(vp, {0, 0, -5}).w, 0);
    EXPECT_GT(Project(vp, {0, 0, 150}).ndc.z, 1);
    EXPECT_LT(Project(vp, {0, 0, 99}).ndc.z, 1);
}

TEST(Coordinates, SurfacesFacingTheCameraWindTheWayTheRendererCulls) {
    // Meshes wind so that cross(b - a, c - a) is their outward normal; this one faces the camera.
    const engine::Mat4 vp =
        render::ProjectionMatrix(60, 1, 0.3f, 100) * render::ViewMatrix({0, 0, 0}, {1, 0, 0, 0});
    const Vec3 a(0, 0, 10), b(0, 1, 10), c(1, 0, 10);
    ASSERT_LT(glm::dot(glm::cross(b - a, c - a), Vec3(0, 0, 1)), 0);
    const Vec3 pa = Project(vp, a).ndc, pb = Project(vp, b).ndc, pc = Project(vp, c).ndc;
    const float signedArea = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
    EXPECT_EQ(signedArea < 0, render::kFrontFaceClockwise); // negative: clockwise on screen
}

TEST(Coordinates, NormalMatrixUndoesNonUniformScale) {
    const engine::Mat4 model = glm::scale(engine::Mat4(1), Vec3(4, 1, 1));
    // The slope of a squashed 45° face: its normal must tilt toward X less after stretching X.
    const Vec3 n = glm::normalize(render::NormalMatrix(model) * Vec3(1, 1, 0));
    const Vec3 tangent = Vec3(model * Vec4(1, -1, 0, 0));
    EXPECT_NEAR(glm::dot(n, tangent), 0, 1e-5f);
}

} // namespace
