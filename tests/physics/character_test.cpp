#include "PhysicsFixture.h"

#include "physics/CapsuleCollider.h"
#include "physics/CharacterJoint.h"
#include "physics/CharacterMotor.h"
#include "physics/Physics.h"

#include <functional>

namespace physics_test {
namespace {

using engine::GameObject;

class Walking : public PhysicsTest {
protected:
    // A walking figure as the game builds one: a kinematic capsule body that the motor moves.
    GameObject& Walker(const Vec3& feet) {
        GameObject& o = Object("Walker", feet);
        auto* capsule = o.AddComponent<physics::CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        capsule->center = Vec3(0, 0.9f, 0);
        auto* body = o.AddComponent<physics::Rigidbody>();
        body->isKinematic = true;
        o.AddComponent<physics::CharacterMotor>();
        return o;
    }
    // Walks at `velocity` for `seconds`, one fixed step per frame as the game does.
    void Walk(GameObject& walker, const Vec3& velocity, double seconds) {
        auto* motor = walker.GetComponent<physics::CharacterMotor>();
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            motor->Move(velocity, 0.02f);
            Step();
        }
    }
    GameObject& Slab(const std::string& name, const Vec3& centre, const Vec3& size, float pitch = 0,
                     float yaw = 0) {
        GameObject& o = StaticBox(name, centre, size);
        o.transform().SetEulerAngles({pitch, yaw, 0});
        return o;
    }
};

// From the feet at the origin, walking +z at 4 m/s for 1.5 s unless the case says otherwise.
TEST_F(Walking, TheCapsuleWalksClimbsStepsAndSlopesAndStopsAtWallsAndSteepGround) {
    struct Case {
        const char* name;
        std::function<void()> build;
        Vec3 velocity;
        double seconds;
        Vec3 expected; // feet at the end
        float tolerance;
        bool grounded;
    };
    const float rise = std::tan(glm::radians(20.0f));
    const Case cases[] = {
        {"level ground: its full speed", [this] { Ground(); }, {0, 0, 4}, 1.5, {0, 0, 6}, 0.05f, true},
        {"a kerb 0.3 m high is stepped onto",
         [this] {
             Ground();
             Slab("Kerb", {0, 0.15f, 5}, {4, 0.3f, 4});
         },
         {0, 0, 4},
         1.5,
         {0, 0.3f, 6},
         0.06f,
         true},
        {"a wall 0.6 m high stops it a radius short",
         [this] {
             Ground();
             Slab("Wall", {0, 0.3f, 5}, {4, 0.6f, 4});
         },
         {0, 0, 4},
         1.5,
         {0, 0, 3 - 0.35f},
         0.05f,
         true},
        {"a 20 degree slope is walked up",
         [this] {
             Ground();
             // A ramp rising along +z from z = 1.
             const float a = glm::radians(20.0f);
             Slab("Ramp", {0, 2.5f * std::tan(a) - 0.5f * std::cos(a), 3.5f + 0.5f * std::sin(a)},
                  {4, 1, 5.0f / std::cos(a)}, -20);
         },
         {0, 0, 4},
         1.0,
         {0, 3 * rise, 4},
         0.25f,
         true},
        {"a 60 degree slope is a wall",
         [this] {
             Ground();
             Slab("Cliff", {0, 0, 4}, {4, 1, 8}, -60);
         },
         {0, 0, 4},
         1.5,
         {0, 0, 3.0f},
         0.5f,
         true},
        {"off a ledge it falls to the floor below",
         [this] {
             Slab("Ledge", {0, -0.5f, -2}, {4, 1, 6});
             Slab("Floor", {0, -3.5f, 10}, {4, 1, 20});
         },
         {0, 0, 3},
         1.5,
         {0, -3, 4.5f},
         0.1f,
         true},
        {"a wall across its way at 45 degrees turns the walk along it",
         [this] {
             Ground();
             Slab("Slanted", {0, 1, 3}, {8, 2, 0.5f}, 0, 45);
         },
         {0, 0, 4},
         1.5,
         {-1.92f, 0, 4.07f},
         0.35f,
         true},
        {"nothing under it: it falls with gravity", [] {}, {0, 0, 0}, 1.0, {0, -5.0f, 0}, 0.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSceneText(R"({"objects": []})");
        c.build();
        GameObject& walker = Walker({0, 0.02f, 0});
        Step(); // the first step settles it on what is under it
        Walk(walker, c.velocity, c.seconds);
        const Vec3 feet = walker.transform().position();
        EXPECT_NEAR(feet.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(feet.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(feet.z, c.expected.z, c.tolerance);
        EXPECT_EQ(walker.GetComponent<physics::CharacterMotor>()->isGrounded(), c.grounded);
    }
}

// The figure's own kinematic body enters triggers as it walks, and pushes a loose box aside
// rather than passing through it.
TEST_F(Walking, TheWalkingBodyMeetsTriggersAndPushesWhatMoves) {
    Ground();
    GameObject& gate = StaticBox("Gate", {0, 1, 3}, {2, 2, 0.5f}, true);
    Recorder& seen = Record(gate);
    GameObject& walker = Walker({0, 0.02f, 0});
    Step();
    Walk(walker, {0, 0, 3}, 1.5);
    EXPECT_EQ(seen.Count("TriggerEnter"), 1);
    EXPECT_NEAR(walker.transform().position().z, 4.5f, 0.05f) << "a trigger does not stop it";
}

// A ragdoll's limbs hang from each other: a joined body keeps its distance to what holds it,
// swings rather than falls, and falls free once the holding body is gone.
TEST_F(Walking, AJointHoldsABodyToAnotherUntilEitherGoes) {
    GameObject& holder = BodyBox("Holder", {0, 10, 0}, Vec3(0.2f));
    Body(holder).isKinematic = true;
    GameObject& limb = BodyBox("Limb", {1, 10, 0}, {0.2f, 0.2f, 0.2f});
    auto* joint = limb.AddComponent<physics::CharacterJoint>();
    joint->connectedBody = &Body(holder);
    joint->anchor = Vec3(-1, 0, 0); // at the holder's centre
    float lowest = 10, farthest = 0;
    for (int i = 0; i < 50; ++i) {
        Step();
        const Vec3 p = limb.transform().position();
        lowest = std::min(lowest, p.y);
        farthest = std::max(farthest, glm::distance(p, holder.transform().position()));
    }
    EXPECT_TRUE(joint->built());
    EXPECT_LT(farthest, 1.15f) << "the joint gives a little at speed but holds";
    EXPECT_GT(lowest, 8.85f) << "it swings under the holder rather than falling";
    EXPECT_LT(lowest, 9.2f);

    engine->Destroy(holder);
    Step();
    EXPECT_FALSE(joint->built());
    const float before = limb.transform().position().y;
    StepSeconds(1.0);
    EXPECT_LT(limb.transform().position().y, before - 3.0f) << "nothing holds it any more";
}

// A limited joint keeps the body inside its cone: an arm held out sideways with a 30 degree swing
// droops to about 30 degrees and no further, where a free one swings down under its holder.
TEST_F(Walking, ALimitedJointStopsTheSwingAtItsCone) {
    for (const float limit : {0.0f, 30.0f}) {
        SCOPED_TRACE("swing limit " + std::to_string(limit));
        GameObject& holder = BodyBox("Holder", {0, 10, 0}, Vec3(0.2f));
        Body(holder).isKinematic = true;
        GameObject& arm = BodyBox("Arm", {0.5f, 10, 0}, {1.0f, 0.15f, 0.15f});
        auto* joint = arm.AddComponent<physics::CharacterJoint>();
        joint->connectedBody = &Body(holder);
        joint->anchor = Vec3(-0.5f, 0, 0); // the arm's end, at the holder's centre
        joint->swingLimit = limit;
        joint->twistLimit = 10;
        float lowest = 10;
        for (int i = 0; i < 120; ++i) {
            Step();
            lowest = std::min(lowest, arm.transform().position().y);
        }
        EXPECT_TRUE(joint->built());
        const float deepest = glm::degrees(std::asin(std::clamp((10 - lowest) / 0.5f, 0.0f, 1.0f)));
        if (limit > 0) {
            EXPECT_GT(deepest, 20) << "it droops under its weight";
            EXPECT_LT(deepest, 38) << "but not past its cone";
        } else {
            EXPECT_GT(deepest, 80) << "a free joint lets it hang";
        }
        engine->Destroy(arm);
        engine->Destroy(holder);
        Step();
    }
}

} // namespace
} // namespace physics_test
