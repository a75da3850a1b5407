// Props along the road: the coin shower, explosives, pickups, pedestrians, the finish celebration.
#include "ObjectsFixture.h"

#include "engine/media/ShapeRenderer.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "state/GlobalConstant.h"
#include "track/CashCollectionControll.h"
#include "track/Props.h"

namespace objects_test {
namespace {

using G = state::GlobalConstant;

// Builds a hidden shower with its coins as children. Counter is both the place the coins fly to
// and the pack that is credited, so the test can read each payment from it.
std::string Shower(int coins, float total) {
    std::string children;
    // Coin i rests at x = i, a place of its own, so the test can later tell whether each coin went
    // back to where it started.
    for (int i = 0; i < coins; ++i)
        children += std::string(i ? ", " : "") + R"({"name": "Coin)" + std::to_string(i) +
                    R"(", "active": false, "transform": {"position": [)" + std::to_string(i) +
                    R"(, 2, 0]}, "components": [{"type": "SaveCoinStartingPos"}]})";
    return R"(, {"name": "Counter", "transform": {"position": [0, 10, 0]}, "components": [{"type": "ObjectsTestCashCounter"}]},
       {"name": "From", "transform": {"position": [0, 0, 5]}},
       {"name": "Shower", "active": false, "components": [{"type": "AudioSource", "playOnAwake": false},
          {"type": "CashCollectionControll", "totalCash": )" +
           std::to_string(total) +
           R"(, "TargetPosition": "Counter", "StartingPosition": "From", "Pack": "Counter"}],
        "children": [)" +
           children + "]}";
}

TEST_F(ObjectsTest, CoinShowerPaysItsTotalInEqualSharesOncePerShowing) {
    Load(Shower(10, 500));
    auto& counter = *Find("/Counter").GetComponent<CashCounter>();
    // Showing the object is what starts a payment; there is no other call.
    Find("/Shower").SetActive(true);
    StepSeconds(0.2);
    EXPECT_TRUE(counter.credits.empty()) << "coins are still flying out";
    StepSeconds(3);
    // One credit for each coin, 500 / 10 = 50. The count is asserted first, since the loop after
    // it would pass on an empty list.
    ASSERT_EQ(counter.credits.size(), 10u);
    for (float c : counter.credits)
        EXPECT_FLOAT_EQ(c, 50);
    EXPECT_FALSE(shown("/Shower"));
    // The coins must be hidden and back at their resting places, ready for the next showing.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const engine::Transform& coin = Find("/Shower/Coin" + std::to_string(i)).transform();
        EXPECT_FALSE(coin.gameObject().activeSelf());
        EXPECT_NEAR(glm::distance(coin.localPosition(), Vec3(static_cast<float>(i), 2, 0)), 0, 1e-4f);
    }
    StepSeconds(3);
    EXPECT_FLOAT_EQ(counter.total(), 500) << "nothing more once it is over";
    // A second showing pays the full total once more, from 500 to 1000.
    Find("/Shower").SetActive(true); // shown again: a second payment
    StepSeconds(3.5);
    EXPECT_FLOAT_EQ(counter.total(), 1000);
}

// A loose box with a rigid body; only its place along the road and its mass vary.
std::string Crate(const char* name, float x, float z, float mass = 1) {
    return R"(, {"name": ")" + std::string(name) + R"(", "transform": {"position": [)" + std::to_string(x) +
           ", 0.5, " + std::to_string(z) + R"(]}, "components": [{"type": "Rigidbody", "mass": )" +
           std::to_string(mass) + R"(}, {"type": "BoxCollider"}]})";
}

TEST_F(ObjectsTest, ExplosionPushesNearBodiesAwayAndLeavesFarOnes) {
    // The blast sits at x 0 with radius 5, so the crate at x 2 is inside and the one at x 12 well
    // outside. All of it is at z 40, away from the car.
    Load(Crate("Near", 2, 40) + Crate("Far", 12, 40) + R"(, {"name": "Blast", "active": false,
        "transform": {"position": [0, 0.5, 40]}, "components": [{"type": "ExplosionForce", "radius": 5, "power": 400}]})");
    // The car is held so that it cannot disturb the crates.
    body().isKinematic = true;
    Step(10); // the crates settle
    // Positions are taken after settling, so what is measured afterwards comes from the blast and
    // not from the drop onto the road.
    const Vec3 near0 = Find("/Near").transform().position(), far0 = Find("/Far").transform().position();
    Find("/Blast").SetActive(true);
    StepSeconds(0.5);
    const Vec3 near1 = Find("/Near").transform().position(), far1 = Find("/Far").transform().position();
    EXPECT_GT(near1.x - near0.x, 0.5f) << "pushed away from the blast";
    EXPECT_NEAR(glm::distance(far1, far0), 0, 1e-3f);
}

TEST_F(ObjectsTest, BarrelExplodesOnlyWhenHitFasterThanTen) {
    // One speed on each side of the limit of 10. The slower car must leave the barrel whole.
    for (float speed : {9.0f, 11.5f}) {
        SCOPED_TRACE(speed);
        Load(R"(, {"name": "Barrel", "transform": {"position": [0, 1, 6]},
            "components": [{"type": "BoxCollider", "size": [3, 2, 1]}, {"type": "ShapeRenderer"},
                           {"type": "ExplosiveObject", "explosionObject": "Boom"}]},
           {"name": "Boom", "active": false})");
        // The barrel stands at z 6, and even at speed 9 the car gets there within the second that
        // follows.
        body().SetVelocity({0, 0, speed});
        StepSeconds(1.0);
        const bool blown = speed > 10;
        EXPECT_EQ(shown("/Boom"), blown);
        // On a hard hit the barrel first turns invisible, while the object itself is still there.
        // It is removed at some point in the 5 s stepped next.
        EXPECT_EQ(Find("/Barrel").GetComponent<engine::ShapeRenderer>()->enabled, !blown);
        StepSeconds(5);
        EXPECT_EQ(engine->FindPath("/Barrel") == nullptr, blown);
    }
}

TEST_F(ObjectsTest, PickupsGoWhenThePlayerTakesThemAndStayForOthers) {
    // Left open on purpose: each use adds its type number and the closing brace.
    const std::string pickup = R"(, {"type": "PickableObject", "ObjectType": )";
    Load(TriggerAt("Coin", "Untagged", 8, pickup + "3}") + TriggerAt("Pins", "Untagged", 16, pickup + "7}") +
         R"(, {"name": "Bot", "tag": "AI", "transform": {"position": [20, 0.5, 0]},
             "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]})" +
         TriggerAt("Other", "Untagged", 8, pickup + "4}"));
    // TriggerAt takes only a z position, so this pickup is moved to x 20 afterwards, into the
    // computer car's lane.
    Find("/Other").transform().SetPosition({20, 1, 8});
    Find("/Bot").GetComponent<physics::Rigidbody>()->SetVelocity({0, 0, 12});
    // Both cars run at 12 for 2 s, about 24 units, which takes the player past z 16 and the
    // computer car past z 8.
    Roll(12, 2.0);
    EXPECT_EQ(engine->FindPath("/Coin"), nullptr);
    EXPECT_NE(engine->FindPath("/Pins"), nullptr) << "pins stay";
    EXPECT_NE(engine->FindPath("/Other"), nullptr) << "a computer car takes nothing";
}

TEST_F(ObjectsTest, PedestrianHitGoesLimpAndIsClearedAway) {
    Load(R"(, {"name": "Walker", "tag": "Public", "transform": {"position": [0, 1, 8]},
         "components": [{"type": "CapsuleCollider", "isTrigger": true, "radius": 0.6, "height": 2},
                        {"type": "Characterragedill", "player": "Walker/Body"}],
         "children": [{"name": "Body", "children": [{"name": "Arm",
             "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [0.2, 0.6, 0.2]}]}]}]})");
    // Before the hit the limb is kinematic and its collider is off, so the ragdoll takes no part
    // in the physics.
    EXPECT_TRUE(Find("/Walker/Body/Arm").GetComponent<physics::Rigidbody>()->isKinematic)
        << "animated until hit";
    EXPECT_FALSE(Find("/Walker/Body/Arm").GetComponent<physics::BoxCollider>()->enabled);
    RollInto(12);
    // Losing the tag keeps the same figure from being hit twice.
    EXPECT_TRUE(Find("/Walker").CompareTag("Untagged"));
    EXPECT_FALSE(Find("/Walker/Body/Arm").GetComponent<physics::Rigidbody>()->isKinematic);
    EXPECT_TRUE(Find("/Walker").GetComponent<physics::CapsuleCollider>()->isTrigger)
        << "the limbs take the hit: the figure's own capsule is no projectile and no post";
    // The root gets no body of its own when there is a ragdoll, unlike the plain prop further
    // down.
    EXPECT_EQ(Find("/Walker").GetComponent<physics::Rigidbody>(), nullptr);
    StepSeconds(4.1);
    EXPECT_EQ(engine->FindPath("/Walker"), nullptr);

    // A "Public" prop without a ragdoll is knocked away along the world's forward axis.
    Load(R"(, {"name": "Sign", "tag": "Public", "transform": {"position": [0, 1, 8]},
         "components": [{"type": "CapsuleCollider", "isTrigger": true, "radius": 0.6, "height": 2}]})");
    RollInto(12);
    // The sign was loaded without a rigid body, so the one found here was added by the hit. Its
    // forward speed is far above the car's 12, and its capsule has turned solid.
    physics::Rigidbody* sign = Find("/Sign").GetComponent<physics::Rigidbody>();
    ASSERT_NE(sign, nullptr);
    EXPECT_GT(sign->velocity().z, 150.0f);
    EXPECT_FALSE(Find("/Sign").GetComponent<physics::CapsuleCollider>()->isTrigger);
}

TEST_F(ObjectsTest, WinCamerasTakeTurnsOverRuns) {
    // The component starts disabled and nothing in the test enables it, so the cameras and the
    // confetti appear only if the finish line switches it on.
    const std::string finish = R"(, {"type": "Confetti", "enabled": false, "Cam": ["C0", "C1", "C2"],
        "confetii": ["F0", "F1"]})";
    std::vector<int> shownCams;
    // Every run loads a new scene, so the turn has to be kept somewhere that outlives a load.
    for (int run = 0; run < 3; ++run) {
        Load(
            TriggerAt("Line", "FinishLine", 8, finish, R"({"name": "Stage"})") +
            R"(, {"name": "C0", "active": false}, {"name": "C1", "active": false}, {"name": "C2", "active": false},
                {"name": "F0", "active": false}, {"name": "F1", "active": false})");
        RollInto(12);
        StepSeconds(1.3);
        // Every visible camera is recorded, so two cameras in one run, or none, would also spoil
        // the expected list.
        for (int c = 0; c < 3; ++c)
            if (shown("/C" + std::to_string(c))) shownCams.push_back(c);
        EXPECT_TRUE(shown("/F0") && shown("/F1"));
    }
    // The first run shows camera 1 and not 0, the next one 2, and the third wraps round to 0.
    EXPECT_EQ(shownCams, (std::vector<int>{1, 2, 0}));
}

} // namespace
} // namespace objects_test
