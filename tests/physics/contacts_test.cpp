/*
 * Drives bodies into triggers and solid colliders at the fixed step and checks which callbacks
 * each side hears, how often and with what contact data. A recorder sits on the objects of
 * interest, and its react hook runs inside the callback, which is where the tests read positions
 * or change the scene. Each test places its objects, sets velocities, steps the world and only
 * then reads the recorded events. Tests that loop over several cases destroy their objects and
 * step once more, so that one round leaves nothing for the next to touch.
 */
#include "PhysicsFixture.h"

#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"

#include <algorithm>

namespace physics_test {
namespace {

using engine::GameObject;
using physics::ForceMode;

class Triggers : public PhysicsTest {};
class Collisions : public PhysicsTest {};

TEST_F(Triggers, ABodyDrivenThroughGetsOneEnterStaysWhileInsideAndOneExitOnBothSides) {
    enum class Mover { Dynamic, KinematicMove, KinematicTeleport };
    for (Mover mover : {Mover::Dynamic, Mover::KinematicMove, Mover::KinematicTeleport}) {
        SCOPED_TRACE(static_cast<int>(mover));
        GameObject& gate = StaticBox("Gate", {0, 0, 0}, {2, 2, 2}, true);
        GameObject& ball = Ball("Ball", {-5, 0, 0}, 0.5f, 1, false);
        Recorder& onGate = Record(gate);
        Recorder& onBall = Record(ball);
        // Filled in during the callbacks, so they hold the ball's x at the moment of entering and
        // leaving rather than at the end of the run.
        float enteredAt = 0, leftAt = 0;
        onBall.react = [&](const std::string& what, physics::Collider&) {
            if (what == "TriggerEnter") enteredAt = ball.transform().position().x;
            if (what == "TriggerExit") leftAt = ball.transform().position().x;
        };
        // At 5 m/s and 0.02 s a step the dynamic ball covers 0.1 m a step, the same pace as the
        // kinematic movers below, so one set of expectations fits all three.
        physics::Rigidbody& body = Body(ball);
        if (mover == Mover::Dynamic)
            body.SetVelocity({5, 0, 0});
        else
            body.isKinematic = true;
        for (int i = 1; i <= 200; ++i) {
            // The ball touches the gate at step 35 (x = -1.5), parts from it at step 65 (x = 1.5)
            // and ends at x = 15, far enough for the exit to be due.
            const Vec3 next{-5 + 0.1f * static_cast<float>(i), 0, 0};
            if (mover == Mover::KinematicMove) body.MovePosition(next);
            if (mover == Mover::KinematicTeleport) ball.transform().SetPosition(next);
            Step(1);
        }
        for (Recorder* r : {&onGate, &onBall}) {
            EXPECT_EQ(r->Count("TriggerEnter"), 1);
            EXPECT_EQ(r->Count("TriggerExit"), 1);
            EXPECT_GE(r->Count("TriggerStay"), 25); // ~3 m inside at 0.1 m a step
            EXPECT_EQ(r->Count("CollisionEnter"), 0);
        }
        EXPECT_EQ(onGate.events.front().other, "Ball");
        EXPECT_EQ(onBall.events.front().other, "Gate");
        // They meet where the volumes touch: the ball's surface at the gate's face (-1), and part at +1.
        EXPECT_NEAR(enteredAt, -1.5f, 0.25f);
        // The 0.25 m of slack is two and a half steps of travel between the geometric event and
        // its callback.
        EXPECT_NEAR(leftAt, 1.5f, 0.25f);
        engine->Destroy(gate);
        engine->Destroy(ball);
        Step(1);
    }
}

// A trigger on a kinematic body that stands still (a bottle waiting by the road) sleeps between
// the steps it moves in: what it touched when placed stays touched, anything that moves still
// meets it, and it meets static geometry again as soon as it moves.
TEST_F(Triggers, ATriggerOnAStillKinematicBodyKeepsWhatItTouchesAndMeetsWhatMoves) {
    GameObject& zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject& bottle = Object("Bottle", {0, 0, 0});
    bottle.AddComponent<physics::Rigidbody>()->isKinematic = true;
    auto* capsule = bottle.AddComponent<physics::CapsuleCollider>();
    capsule->isTrigger = true;
    Recorder& onZone = Record(zone);
    Recorder& onBottle = Record(bottle);
    // The ball sent through later crosses the zone as well, so the zone's events are counted by
    // the other object's name to keep the two apart.
    auto zoneMet = [&](const std::string& what) {
        return std::count_if(onZone.events.begin(), onZone.events.end(),
                             [&](const auto& e) { return e.what == what && e.other == "Bottle"; });
    };
    Step(50);
    EXPECT_EQ(zoneMet("TriggerEnter"), 1) << "placed inside: met at once";
    EXPECT_EQ(onBottle.Count("TriggerEnter"), 1);
    EXPECT_EQ(onBottle.Count("TriggerExit"), 0) << "still: what it touched stays touched";
    EXPECT_GE(onBottle.Count("TriggerStay"), 40);

    // 100 steps of 0.1 m take the ball from -5 to 5, through the bottle and out of the zone, whose
    // face is at 2. The bottle's two enters are then the zone's and the ball's, and its single
    // exit is the ball's.
    GameObject& ball = Ball("Ball", {-5, 0, 0}, 0.5f, 1, false);
    Body(ball).SetVelocity({5, 0, 0});
    Step(100);
    EXPECT_EQ(onBottle.Count("TriggerEnter"), 2) << "a body rolled through it";
    EXPECT_EQ(onBottle.Count("TriggerExit"), 1);
    engine->Destroy(ball);
    Step(1);

    // 40 moves of 0.25 m end at x = 10, well outside the zone, which gives the bottle its second
    // exit.
    for (int i = 1; i <= 40; ++i) {
        Body(bottle).MovePosition({0.25f * static_cast<float>(i), 0, 0});
        Step(1);
    }
    Step(5);
    EXPECT_EQ(zoneMet("TriggerExit"), 1) << "moved out of the zone";
    EXPECT_EQ(onBottle.Count("TriggerExit"), 2);
    // Set on the transform instead of through MovePosition: a teleport must make the still bottle
    // meet static geometry again too.
    bottle.transform().SetPosition({0, 0, 0});
    Step(5);
    EXPECT_EQ(zoneMet("TriggerEnter"), 2) << "put back into it";
}

TEST_F(Triggers, TakenAwayInsideTheCallbackTheyDeliverOneExitAndNothingDangles) {
    enum class Action { DisableCollider, HideGate, DestroyGate, DestroyCollider, DestroyBall };
    for (Action action : {Action::DisableCollider, Action::HideGate, Action::DestroyGate,
                          Action::DestroyCollider, Action::DestroyBall}) {
        SCOPED_TRACE(static_cast<int>(action));
        GameObject& gate = StaticBox("Gate", {0, 0, 0}, {2, 2, 2}, true);
        GameObject& ball = Ball("Ball", {-3, 0, 0}, 0.5f, 1, false);
        Recorder& onGate = Record(gate);
        Recorder& onBall = Record(ball);
        std::vector<std::string> ballEvents, gateEvents; // outlive a destroyed recorder
        // The removal happens only on the enter. The exit that follows is noted and returns early,
        // so the action is not repeated on something already gone.
        onBall.react = [&](const std::string& what, physics::Collider& other) {
            ballEvents.push_back(what);
            if (what != "TriggerEnter") return;
            switch (action) {
            case Action::DisableCollider:
                other.enabled = false;
                break;
            case Action::HideGate:
                other.gameObject().SetActive(false);
                break;
            case Action::DestroyGate:
                engine->Destroy(other.gameObject());
                break;
            case Action::DestroyCollider:
                engine->Destroy(other);
                break;
            case Action::DestroyBall:
                engine->Destroy(ball);
                break;
            }
        };
        onGate.react = [&](const std::string& what, physics::Collider&) { gateEvents.push_back(what); };
        Body(ball).SetVelocity({5, 0, 0});
        // The ball travels 10 m, from -3 to 7, so it would have crossed the whole gate had nothing
        // been taken away.
        Step(100);

        const bool ballStays = action != Action::DestroyBall;
        if (ballStays) {
            // Stays are noted as well, so the exact list also shows that no TriggerStay comes
            // after a removal made inside the enter. The exit is due even when the gate itself was
            // destroyed.
            EXPECT_EQ(ballEvents, (std::vector<std::string>{"TriggerEnter", "TriggerExit"}));
        }
        // The gate's side hears an exit for its enter whenever it is still there to hear it.
        const bool gateHears = action == Action::DisableCollider || action == Action::DestroyBall;
        if (gateHears) {
            EXPECT_EQ(std::count(gateEvents.begin(), gateEvents.end(), "TriggerEnter"), 1);
            EXPECT_EQ(std::count(gateEvents.begin(), gateEvents.end(), "TriggerExit"), 1);
        }
        // A pair left in the world here would still refer to a collider that has been switched off
        // or destroyed.
        EXPECT_EQ(world().contactPairCount(), 0u);
        // The action may have destroyed either object, so they are looked up again by path instead
        // of through the references above.
        for (const char* path : {"Gate", "Ball"})
            if (GameObject* o = engine->FindPath(path)) engine->Destroy(*o);
        Step(1);
    }
}

TEST_F(Triggers, ChildCollidersReportToTheirObjectAndTheBodysObject) {
    GameObject& gate = StaticBox("Gate", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& car = Object("Car", {-3, 0, 0});
    GameObject& bumper = Object("Bumper", {-3, 0, 1}, &car);
    bumper.AddComponent<physics::BoxCollider>()->size = Vec3(0.5f);
    // The body is added after the child's collider, so it has to take over a collider that already
    // exists below it.
    auto* body = car.AddComponent<physics::Rigidbody>();
    body->useGravity = false;
    Recorder& onCar = Record(car);
    Recorder& onBumper = Record(bumper);
    Recorder& onGate = Record(gate);
    body->SetVelocity({5, 0, 0});
    // 30 steps of 0.1 m bring the car to x = 0. The bumper's front face starts at -2.75 and
    // reaches the gate's face at -1 after about 18 steps, so it is still inside at the end.
    Step(30);
    ASSERT_EQ(onCar.Count("TriggerEnter"), 1);
    ASSERT_EQ(onBumper.Count("TriggerEnter"), 1);
    EXPECT_EQ(onCar.events.front().other, "Gate");
    ASSERT_EQ(onGate.Count("TriggerEnter"), 1);
    // The gate is told of the collider's own object, not of the car that carries the body.
    EXPECT_EQ(onGate.events.front().other, "Bumper");
    EXPECT_EQ(bumper.GetComponent<physics::BoxCollider>()->attachedRigidbody(), body);
}

TEST_F(Triggers, StaticGeometryAndStaticTriggersNeverPair) {
    Ground();
    // The pad spans y = -0.1 to 0.1 and so overlaps the ground's top at 0. With no body on either
    // side, that overlap must not produce a pair.
    GameObject& pad = StaticBox("Pad", {0, 0, 0}, {4, 0.2f, 4}, true); // lies half in the ground
    Recorder& onPad = Record(pad);
    Step(20);
    EXPECT_TRUE(onPad.events.empty());
    EXPECT_EQ(world().contactPairCount(), 0u);
}

TEST_F(Triggers, ARigidbodyAddedToATriggerInsideTheCallbackFliesOff) {
    // A bottle: a static capsule trigger that the car turns into a body and kicks upwards.
    GameObject& bottle = Object("Bottle", {0, 0.5f, 0});
    bottle.AddComponent<physics::CapsuleCollider>()->isTrigger = true;
    GameObject& car = BodyBox("Car", {-3, 0.5f, 0}, {1, 1, 1}, 1, false);
    Recorder& onCar = Record(car);
    onCar.react = [&](const std::string& what, physics::Collider& other) {
        if (what != "TriggerEnter") return;
        // The cast holds because the bottle's capsule is the only trigger in this scene.
        static_cast<physics::CapsuleCollider&>(other).isTrigger = false;
        auto* kicked = other.gameObject().AddComponent<physics::Rigidbody>();
        kicked->AddForce({0, 25, 0}, ForceMode::VelocityChange);
    };
    Body(car).SetVelocity({5, 0, 0});
    // The car's front face starts 2.5 m from the bottle's axis, so they meet within 25 steps. The
    // 15 steps left (0.3 s) at 25 m/s lift the bottle about 7 m, clear of the 5 m asked for.
    Step(40);
    ASSERT_EQ(onCar.Count("TriggerEnter"), 1);
    physics::Rigidbody* kicked = bottle.GetComponent<physics::Rigidbody>();
    ASSERT_NE(kicked, nullptr);
    EXPECT_GT(bottle.transform().position().y, 5);
    EXPECT_EQ(bottle.GetComponent<physics::CapsuleCollider>()->attachedRigidbody(), kicked);
}

TEST_F(Collisions, ALandingBallReportsContactNormalAndImpactSpeedToBothSides) {
    GameObject& ground = Ground();
    GameObject& ball = Ball("Ball", {0, 2, 0}, 0.5f);
    Recorder& onGround = Record(ground);
    Recorder& onBall = Record(ball);
    StepSeconds(2);
    ASSERT_EQ(onBall.Count("CollisionEnter"), 1);
    ASSERT_EQ(onGround.Count("CollisionEnter"), 1);
    // Falling 1.5 m takes about 0.55 s, or 28 of the 100 steps, which leaves ample time on the
    // ground for stays.
    EXPECT_GT(onBall.Count("CollisionStay"), 20);

    const physics::Collision& hit = onBall.events.front().collision;
    EXPECT_EQ(onBall.events.front().what, "CollisionEnter");
    EXPECT_EQ(&hit.collider(), ground.GetComponent<physics::BoxCollider>());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.normal().y, 1, 1e-3f); // from the ground towards the ball
    EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.05f);
    // The ball's centre drops from 2 to 0.5 before it touches, so it lands at sqrt(2 * 9.81 *
    // 1.5), about 5.4 m/s. The tolerance exceeds the 0.2 m/s that gravity adds in one step.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f),
                0.3f); // the ground's velocity minus the ball's
    // Valid indices run from 0 to contactCount() - 1, so the count itself is the first one
    // refused.
    EXPECT_THROW(hit.GetContact(hit.contactCount()), engine::IndexOutOfRange);

    // The ground hears the same impact mirrored: the normal and the relative velocity change sign,
    // and the other side now has a body.
    const physics::Collision& felt = onGround.events.front().collision;
    EXPECT_EQ(felt.rigidbody(), &Body(ball));
    EXPECT_NEAR(felt.normal().y, -1, 1e-3f);
    EXPECT_LT(felt.relativeVelocity.y, -5);

    ball.transform().SetPosition({0, 10, 0});
    Step(2);
    EXPECT_EQ(onBall.Count("CollisionExit"), 1);
    EXPECT_EQ(onGround.Count("CollisionExit"), 1);
}

TEST_F(Collisions, IgnoredLayerPairsPassThroughEachOther) {
    Ground();
    GameObject& ball = Ball("Ball", {0, 2, 0}, 0.5f);
    ball.SetLayer(13);
    physics::Physics::IgnoreLayerCollision(13, 0);
    // Set as (13, 0) and read back as (0, 13): the order of the two layers does not matter.
    EXPECT_TRUE(physics::Physics::GetIgnoreLayerCollision(0, 13));
    // 1.5 s of free fall is about 11 m, so an unhindered ball ends near y = -9, while one that was
    // stopped would rest at 0.5.
    StepSeconds(1.5);
    EXPECT_LT(ball.transform().position().y, -2);
}

TEST_F(Collisions, AFloorTurnedIntoATriggerLetsWhatRestsOnItFall) {
    GameObject& roof = StaticBox("Roof", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& box = BodyBox("Box", {0, 0.5f, 0}, {1, 1, 1});
    Recorder& onBox = Record(box);
    Step(10);
    ASSERT_EQ(onBox.Count("CollisionEnter"), 1);
    // Changed while the box rests on it, so the solid contact has to end and a trigger contact
    // begin without either object being moved by the test.
    roof.GetComponent<physics::BoxCollider>()->isTrigger = true;
    StepSeconds(1);
    EXPECT_EQ(onBox.Count("CollisionExit"), 1);
    EXPECT_EQ(onBox.Count("TriggerEnter"), 1);
    EXPECT_LT(box.transform().position().y, -1);
}

} // namespace
} // namespace physics_test
