#include "PhysicsFixture.h"

#include "physics/CapsuleBoxCollision.h"
#include "physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace physics_test {
namespace {

using physics::CapsuleBoxContact;
using physics::CapsuleBoxContacts;

// Distance from the segment a-b to the box, by sampling the segment finely.
float SampledDistance(const btVector3& a, const btVector3& b, const btVector3& half, int samples) {
    float best = 1e30f;
    for (int i = 0; i <= samples; ++i) {
        const btVector3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(samples));
        const btVector3 q(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                          std::clamp(p.z(), -half.z(), half.z()));
        best = std::min(best, (p - q).length());
    }
    return best;
}

TEST(CapsuleBoxContacts, NearestPointMatchesAFineSearchOverRandomPoses) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1), size(0.05f, 40);
    int checked = 0, touching = 0;
    for (int n = 0; n < 3000; ++n) {
        const btVector3 half(size(random), size(random) * 0.1f, size(random));
        const btVector3 middle(unit(random) * (half.x() + 2), unit(random) * (half.y() + 2), unit(random) * (half.z() + 2));
        const btVector3 along = btVector3(unit(random), unit(random), unit(random)).normalized() * (0.2f + 2 * std::abs(unit(random)));
        const btVector3 a = middle - along, b = middle + along;
        const float radius = 0.25f;
        CapsuleBoxContact c[3];
        const int count = CapsuleBoxContacts(a, b, radius, half, 1e6f, c);
        const float sampled = SampledDistance(a, b, half, 20000);
        if (count < 0) {
            EXPECT_LT(sampled, 1e-3f) << "said touching at pose " << n;
            ++touching;
            continue;
        }
        ASSERT_GE(count, 1) << "pose " << n;
        ++checked;
        // Exact: never further than any sampled point, and within the sampling step of the best.
        EXPECT_LE(c[0].distance, sampled + 1e-4f) << "pose " << n;
        EXPECT_GE(c[0].distance, sampled - 2 * along.length() / 20000 - 1e-4f) << "pose " << n;
        for (int i = 0; i < count; ++i) {
            // Each contact is consistent: the box point plus the normal times the distance is
            // the segment point, and the box point is on the box.
            const btVector3 onSegment = a + (b - a) * c[i].onSegment;
            const btVector3 onBox(c[i].onBox[0], c[i].onBox[1], c[i].onBox[2]);
            const btVector3 normal(c[i].normal[0], c[i].normal[1], c[i].normal[2]);
            EXPECT_NEAR(normal.length(), 1, 1e-4f);
            EXPECT_LT((onBox + normal * c[i].distance - onSegment).length(), 1e-3f) << "pose " << n;
            for (int k = 0; k < 3; ++k)
                EXPECT_LE(std::abs(onBox[k]), half[k] + 1e-4f);
            EXPECT_GE(c[i].distance, c[0].distance - 1e-5f) << "the nearest comes first";
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(touching, 50) << "the poses include segments through the box";
}

TEST(CapsuleBoxContacts, LyingOnAFaceRestsOnBothEndsAndOutOfReachGivesNone) {
    const btVector3 half(5, 0.5f, 5);
    CapsuleBoxContact c[3];
    // Lying 0.25 above the top face (touching, for radius 0.25), along x.
    ASSERT_EQ(CapsuleBoxContacts({-0.25f, 0.75f, 1}, {0.25f, 0.75f, 1}, 0.25f, half, 0.02f, c), 2);
    EXPECT_FLOAT_EQ(std::min(c[0].onSegment, c[1].onSegment), 0);
    EXPECT_FLOAT_EQ(std::max(c[0].onSegment, c[1].onSegment), 1);
    for (const CapsuleBoxContact& contact : {c[0], c[1]}) {
        EXPECT_NEAR(contact.distance, 0.25f, 1e-5f);
        EXPECT_NEAR(contact.normal[1], 1, 1e-5f);
    }
    // Standing on its cap: one contact, under the lower end.
    ASSERT_EQ(CapsuleBoxContacts({0, 0.75f, 0}, {0, 1.25f, 0}, 0.25f, half, 0.02f, c), 1);
    EXPECT_FLOAT_EQ(c[0].onSegment, 0);
    // Half a metre above the face with a 2 cm reach: nothing.
    EXPECT_EQ(CapsuleBoxContacts({-0.25f, 1.25f, 0}, {0.25f, 1.25f, 0}, 0.25f, half, 0.02f, c), 0);
    // The core through the box: left to the general test.
    EXPECT_EQ(CapsuleBoxContacts({0, -1, 0}, {0, 1, 0}, 0.25f, half, 0.02f, c), -1);
}

class CapsuleBoxWorld : public PhysicsTest {
protected:
    engine::GameObject& Capsule(const std::string& name, const Vec3& at, const engine::Quat& rotation, bool body) {
        engine::GameObject& o = Object(name, at);
        o.transform().SetRotation(rotation);
        auto* capsule = o.AddComponent<physics::CapsuleCollider>();
        capsule->radius = 0.25f;
        capsule->height = 1.0f;
        if (body) {
            auto* rb = o.AddComponent<physics::Rigidbody>();
            rb->mass = 1;
            rb->angularDrag = 0.05f;
        }
        return o;
    }
};

// Both orders of the pair (the dynamic side may be the capsule or the box) and a box that is
// one part of a body of several end up resting where they should, without sinking or flying.
TEST_F(CapsuleBoxWorld, CapsulesAndBoxesRestOnEachOtherInEveryOrder) {
    Ground();
    const engine::Quat lying = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
    engine::GameObject& lyingCapsule = Capsule("Lying", {0, 1, 0}, lying, true);
    engine::GameObject& upright = Capsule("Upright", {5, 0.6f, 0}, engine::Quat(1, 0, 0, 0), true);
    // A static capsule with a box dropped on it, and one with a two-box body dropped on it.
    Capsule("Post", {-5, 0.25f, 0}, lying, false);
    engine::GameObject& box = BodyBox("Box", {-5, 1.2f, 0}, {0.4f, 0.4f, 0.4f});
    Capsule("Post2", {-10, 0.25f, 0}, glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)), false);
    engine::GameObject& pair = BodyBox("Pair", {-10, 1.2f, 0}, {0.4f, 0.2f, 0.4f});
    engine::GameObject& second = Object("Second", {-10, 1.4f, 0}, &pair);
    second.AddComponent<physics::BoxCollider>()->size = Vec3(0.4f, 0.2f, 0.4f);
    Step(250); // 5 s

    EXPECT_NEAR(lyingCapsule.transform().position().y, 0.25f, 0.02f) << "lying on the ground";
    EXPECT_NEAR(std::abs((lyingCapsule.transform().rotation() * engine::kUp).y), 0, 0.02f) << "still level";
    EXPECT_NEAR(upright.transform().position().y, 0.5f, 0.02f) << "standing on its lower cap";
    EXPECT_NEAR(box.transform().position().y, 0.7f, 0.03f) << "box on the static capsule's top";
    EXPECT_NEAR(pair.transform().position().y, 0.6f, 0.03f) << "the two-box body on the capsule";
    for (engine::GameObject* o : {&lyingCapsule, &upright, &box, &pair})
        EXPECT_TRUE(Body(*o).IsSleeping()) << o->name << " came to rest";
}

// A capsule rolling along a face at speed keeps its height and slows only by its drag.
TEST_F(CapsuleBoxWorld, ARollingCapsuleStaysOnTheSurface) {
    Ground();
    engine::GameObject& roller = Capsule("Roller", {0, 0.25f, 0}, glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)), true);
    Body(roller).angularDrag = 0;
    Body(roller).SetVelocity({0, 0, 8});
    Body(roller).SetAngularVelocity({32, 0, 0});
    float lowest = 1, highest = 0;
    for (int i = 0; i < 100; ++i) {
        Step(1);
        lowest = std::min(lowest, roller.transform().position().y);
        highest = std::max(highest, roller.transform().position().y);
    }
    EXPECT_GT(lowest, 0.23f);
    EXPECT_LT(highest, 0.27f);
    EXPECT_NEAR(roller.transform().position().z, 16, 0.5f) << "rolled 2 s at 8 m/s";
}

} // namespace
} // namespace physics_test
