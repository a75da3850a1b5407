#include "PhysicsFixture.h"

#include "physics/MeshCollider.h"

namespace physics_test {
namespace {

using engine::GameObject;

class Robustness : public PhysicsTest {};

TEST_F(Robustness, SixtyMetresASecondDoesNotTunnelThroughThinGeometry) {
    using Shape = engine::ShapeRenderer::Shape;
    enum class Mover { Ball, Box };
    struct Case {
        Mover mover;
        Shape wall;
        Vec3 wallSize;
    };
    const Case cases[] = {
        {Mover::Ball, Shape::Box, {6, 6, 0.1f}},
        {Mover::Box, Shape::Box, {6, 6, 0.1f}},
        {Mover::Ball, Shape::Ramp, {6, 0.3f, 6}}, // hit from below, through its thin slope
        {Mover::Box, Shape::Plane, {6, 1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wall) * 10 + static_cast<int>(c.mover));
        const bool flat = c.wall != Shape::Box; // ramp and plane lie flat: come up from below
        GameObject& wall = Object("Wall", {0, 0, 0});
        auto* mesh = wall.AddComponent<physics::MeshCollider>();
        mesh->shape = c.wall;
        mesh->size = c.wallSize;
        const Vec3 start = flat ? Vec3(0, -10, 0) : Vec3(0, 0, -10);
        const Vec3 velocity = flat ? Vec3(0, 60, 0) : Vec3(0, 0, 60);
        GameObject& mover = c.mover == Mover::Ball ? Ball("Mover", start, 0.2f, 1, false)
                                                   : BodyBox("Mover", start, Vec3(0.3f), 1, false);
        Body(mover).SetVelocity(velocity);
        Step(30);
        const Vec3 at = mover.transform().position();
        EXPECT_LT(flat ? at.y : at.z, 0.2f) << "went through to " << at.x << ", " << at.y << ", " << at.z;
        engine->Destroy(wall);
        engine->Destroy(mover);
        Step(1);
    }
}

// A body with continuous collision off is only tested where each step leaves it: at 60 m/s the
// ball steps a metre at a time and passes the thin wall, as the setting says it may.
TEST_F(Robustness, WithoutContinuousCollisionAFastBodyMayPassThinGeometry) {
    StaticBox("Wall", {0, 0, 0}, {6, 6, 0.1f});
    GameObject& ball = Ball("Ball", {0, 0, -10}, 0.2f, 1, false);
    Body(ball).continuousCollision = false;
    Body(ball).SetVelocity({0, 0, 60});
    Step(30);
    EXPECT_GT(ball.transform().position().z, 10.0f);
}

TEST_F(Robustness, AStackOfBoxesStandsAndFallsAsleep) {
    Ground();
    for (int i = 0; i < 6; ++i)
        BodyBox("Box" + std::to_string(i), {0, 0.5f + static_cast<float>(i), 0}, {1, 1, 1}, 10);
    StepSeconds(5);
    for (int i = 0; i < 6; ++i) {
        GameObject& box = Find("Box" + std::to_string(i));
        const Vec3 at = box.transform().position();
        EXPECT_NEAR(at.y, 0.5f + static_cast<float>(i), 0.05f) << i;
        EXPECT_LT(std::abs(at.x) + std::abs(at.z), 0.05f) << i;
        EXPECT_TRUE(Body(box).IsSleeping()) << i;
    }
}

} // namespace
} // namespace physics_test
