/*
 * Checks the arithmetic of rigid bodies over fixed steps of 0.02 s, where each expected number
 * follows from a hand-written rule. A test builds boxes through the fixture, sets velocities,
 * flags or forces on the body, advances the world by whole steps and reads the body back. Forces
 * given as a velocity change or impulse are also read or judged before a step runs, so those calls
 * have to act at once. Loops that share one world either space their boxes apart or destroy each
 * box before the next.
 */
#include "PhysicsFixture.h"

#include <cmath>

namespace physics_test {
namespace {

using physics::ForceMode;
using physics::RigidbodyConstraints;

// GoogleTest builds a new fixture object for each test, so bodies left in one test cannot touch
// those of another.
class RigidbodyRules : public PhysicsTest {};

TEST_F(RigidbodyRules, DragScalesVelocityEachStepByOneMinusDragTimesStep) {
    struct Case {
        float drag;
        float perStep; // factor per 0.02 s step
    };
    for (const Case c : {Case{0, 1}, Case{1, 0.98f}, Case{15, 0.7f}, Case{60, 0}}) {
        // Boxes stand at x = 0, 10, 150 and 600 and move at most 1 in five steps, so they never
        // meet. The name carries the drag, and the second loop must build the same string to find
        // the box.
        engine::GameObject& o =
            BodyBox("Box" + std::to_string(c.drag), {c.drag * 10, 5, 0}, {1, 1, 1}, 1, false);
        Body(o).drag = c.drag;
        Body(o).angularDrag = c.drag;
        Body(o).SetVelocity({10, 0, 0});
        Body(o).SetAngularVelocity({0, 2, 0});
    }
    Step(5);
    for (const Case c : {Case{0, 1}, Case{1, 0.98f}, Case{15, 0.7f}, Case{60, 0}}) {
        physics::Rigidbody& body = Body(Find("Box" + std::to_string(c.drag)));
        // Drag compounds: for 15 the factor is 0.7^5 = 0.168, leaving 1.68 of the initial 10.
        const float expected = std::pow(c.perStep, 5.0f);
        EXPECT_NEAR(body.velocity().x, 10 * expected, 1e-3f) << "drag " << c.drag;
        EXPECT_NEAR(body.angularVelocity().y, 2 * expected, 1e-3f) << "drag " << c.drag;
    }
}

TEST_F(RigidbodyRules, KinematicKeepsItsVelocityAndResumesWithIt) {
    physics::Rigidbody& body = Body(BodyBox("Box", {0, 5, 0}, {1, 1, 1}, 1, false));
    body.SetVelocity({5, 0, 0});
    Step(1);
    body.isKinematic = true;
    const Vec3 parked = body.position();
    Step(10);
    EXPECT_EQ(body.position(), parked);
    EXPECT_NEAR(body.velocity().x, 5, 1e-4f);

    body.isKinematic = false;
    Step(10);
    EXPECT_NEAR(body.position().x - parked.x, 5 * 10 * 0.02f, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 5, 1e-4f);
}

TEST_F(RigidbodyRules, ConstraintsFreezeTheNamedAxesOnlyAndReplaceEachOther) {
    struct Case {
        RigidbodyConstraints constraints;
        Vec3 moving;  // 1 where velocity may be non-zero after a push
        Vec3 turning; // 1 where angular velocity may be non-zero
    };
    const Case cases[] = {
        {RigidbodyConstraints::None, {1, 1, 1}, {1, 1, 1}},
        {RigidbodyConstraints::FreezePositionY, {1, 0, 1}, {1, 1, 1}},
        {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, {0, 1, 0}, {1, 1, 1}},
        {RigidbodyConstraints::FreezeRotation, {1, 1, 1}, {0, 0, 0}},
        {RigidbodyConstraints::FreezeRotationY, {1, 1, 1}, {1, 0, 1}},
        {RigidbodyConstraints::FreezeAll, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::GameObject& o = BodyBox("Box", {0, 50, 0}, {1, 1, 1});
        physics::Rigidbody& body = Body(o);
        // Setting everything first shows that assignment overwrites: if flags were added up, the
        // None case would stay frozen.
        body.constraints = RigidbodyConstraints::FreezeAll; // replaced by the case's set
        body.constraints = c.constraints;
        Step(1);
        const Vec3 start = body.position();
        // A free x axis covers about 3 * 0.06 = 0.18 in the three steps, far above the 1e-4
        // threshold below. Comparing two booleans also fails a free axis that stays still.
        body.AddForce({3, 3, 3}, ForceMode::VelocityChange);
        body.AddTorque({2, 2, 2}, ForceMode::VelocityChange);
        Step(3);
        const Vec3 moved = body.position() - start, turn = body.angularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(std::abs(moved[axis]) > 1e-4f, c.moving[axis] != 0)
                << static_cast<int>(c.constraints) << " axis " << axis;
            EXPECT_EQ(std::abs(turn[axis]) > 1e-4f, c.turning[axis] != 0)
                << static_cast<int>(c.constraints) << " axis " << axis;
        }
        engine->Destroy(o);
        Step(1);
    }
}

TEST_F(RigidbodyRules, ForceModesChangeVelocityByTheirRule) {
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step, for 10 units on a 2 kg body
    };
    const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                          {ForceMode::Acceleration, 10 * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2},
                          {ForceMode::VelocityChange, 10}};
    for (const Case& c : cases) {
        // Boxes of earlier cases stay in the world and keep moving, so each mode gets its own
        // multiple of 5 along x.
        physics::Rigidbody& body =
            Body(BodyBox("Box", {static_cast<float>(c.mode) * 5, 5, 0}, {1, 1, 1}, 2, false));
        body.AddForce({10, 0, 0}, c.mode);
        Step(1);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << "mode " << static_cast<int>(c.mode);
        Step(1); // a force lasts one step; the changes stay
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyRules, ExplosionFallsOffWithDistanceAndLiftsWithTheUpwardsModifier) {
    const Vec3 centre{0, 10, 0};
    // Reads the velocity before any step, so only the explosion shows in it. With mass 1 the
    // impulse equals the velocity. The box is destroyed so that the next one starts alone.
    auto push = [&](const Vec3& at, float upwards) {
        physics::Rigidbody& body = Body(BodyBox("Box", at, {0.5f, 0.5f, 0.5f}, 1, false));
        body.AddExplosionForce(100, centre, 4, upwards, ForceMode::Impulse);
        const Vec3 v = body.velocity();
        engine->Destroy(body.gameObject());
        Step(1);
        return v;
    };
    const Vec3 near = push(centre + Vec3(1, 0, 0), 0), far = push(centre + Vec3(3, 0, 0), 0);
    // Distance runs to the body's position: 1 of 4 leaves 75. Measured to the near face, 0.25
    // closer, it would be 81.25.
    EXPECT_NEAR(near.x, 100 * (1 - 1.0f / 4), 1e-3f);
    EXPECT_NEAR(far.x, 100 * (1 - 3.0f / 4), 1e-3f);
    EXPECT_FLOAT_EQ(near.y, 0);
    EXPECT_EQ(push(centre + Vec3(5, 0, 0), 0), Vec3(0)); // beyond the radius
    const Vec3 lifted = push(centre + Vec3(1, 0, 0), 1);
    EXPECT_GT(lifted.y, 0);
    // The modifier turns the direction only. Taking the falloff from a centre lowered by 1 would
    // use a distance of 1.41 and give about 64.6 instead of 75.
    EXPECT_NEAR(glm::length(lifted), near.x, 1e-3f); // the same push, aimed upwards
}

TEST_F(RigidbodyRules, BodiesSleepAtRestAndWakeWhenPushed) {
    Ground();
    physics::Rigidbody& body = Body(BodyBox("Box", {0, 0.5f, 0}, {1, 1, 1}));
    StepSeconds(3);
    EXPECT_TRUE(body.IsSleeping());
    body.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    // Asked before the next step, so the push itself has to wake the body.
    EXPECT_FALSE(body.IsSleeping());
    Step(5);
    // Five steps at 5 a second could raise the box by 0.5 at most, so asking for 0.1 leaves room
    // for gravity.
    EXPECT_GT(body.position().y, 0.6f);
}

} // namespace
} // namespace physics_test
