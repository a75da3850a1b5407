/*
 * Checks what rays and overlap spheres find, and that colliders follow changes made to transforms,
 * layers and components. The query tests build a small scene and ask at once, without a step in
 * between, so a query has to see colliders made since the last step. The later tests change
 * objects after they were built, then step or synchronise, and use rays to learn where the physics
 * world now has them. Expected distances are worked out from the box faces, so moving or resizing
 * an object means changing its numbers too.
 */
#include "PhysicsFixture.h"

#include "physics/MeshCollider.h"
#include "physics/Physics.h"

#include <algorithm>
#include <functional>

namespace physics_test {
namespace {

using engine::GameObject;
using physics::Physics;
using physics::QueryTriggers;

class Queries : public PhysicsTest {
protected:
    // Along +x from the origin: a trigger at 3, a box at 5 (layer 0), a box at 10 on layer 13.
    void Row() {
        // On a layer of its own so that a mask can leave the ground out: spheres centred at y =
        // 0.5 with a radius above 0.5 would otherwise always include it.
        Ground().SetLayer(9);
        StaticBox("Gate", {3, 0.5f, 0}, {1, 1, 1}, true);
        StaticBox("Near", {5, 0.5f, 0}, {1, 1, 1});
        StaticBox("Far", {10, 0.5f, 0}, {1, 1, 1}).SetLayer(13);
    }
    // Half the height of the boxes, so a ray along +x meets their faces squarely and stays above
    // the ground.
    static constexpr Vec3 kFrom{0, 0.5f, 0};
};

TEST_F(Queries, RaycastFindsTheNearestColliderItMayHit) {
    Row();
    struct Case {
        const char* name;
        unsigned mask;
        QueryTriggers triggers;
        float maxDistance;
        const char* expected; // nullptr: no hit
        float distance;
    };
    // The boxes are 1 m wide, so their near faces lie half a metre before their centres: 3 gives
    // 2.5, 5 gives 4.5 and 10 gives 9.5. The ray of length 4 fails because, with the trigger
    // ignored, the first face is at 4.5.
    const Case cases[] = {
        {"triggers count by default", Physics::kDefaultRaycastLayers, QueryTriggers::Collide, 100, "Gate",
         2.5f},
        {"triggers ignored", Physics::kDefaultRaycastLayers, QueryTriggers::Ignore, 100, "Near", 4.5f},
        {"layer 13 only", 1u << 13, QueryTriggers::Collide, 100, "Far", 9.5f},
        {"too short", Physics::kDefaultRaycastLayers, QueryTriggers::Ignore, 4, nullptr, 0},
        {"unbounded", Physics::kAllLayers, QueryTriggers::Ignore, Physics::kInfinity, "Near", 4.5f},
    };
    for (const Case& c : cases) {
        physics::RaycastHit hit;
        const bool found = Physics::Raycast(kFrom, {1, 0, 0}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        if (!found) continue;
        EXPECT_EQ(hit.gameObject().name, c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        // The ray starts at x = 0 and runs along +x, so the hit's x equals its distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f) << c.name;
    }
    // A direction of zero length counts as a miss.
    EXPECT_FALSE(Physics::Raycast(kFrom, {0, 0, 0}));
    EXPECT_TRUE(Physics::Raycast(kFrom, {0, -1, 0}, 1, 1u << 9));
}

TEST_F(Queries, RaycastAllListsEveryColliderNearestFirst) {
    Row();
    const auto hits = Physics::RaycastAll(kFrom, {1, 0, 0}, 100, Physics::kAllLayers);
    std::vector<std::string> names;
    for (const auto& h : hits)
        names.push_back(h.gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Gate", "Near", "Far"}));
    // The array's size is the limit on the hits. With the trigger ignored, Near and Far fill it
    // exactly.
    physics::RaycastHit two[2];
    EXPECT_EQ(
        Physics::RaycastNonAlloc(kFrom, {1, 0, 0}, two, 100, Physics::kAllLayers, QueryTriggers::Ignore), 2);
    EXPECT_EQ(two[1].gameObject().name, "Far");
}

TEST_F(Queries, OverlapSphereFindsCollidersTouchingIt) {
    Row();
    // Sorted by name, so the comparisons do not depend on the order in which the colliders are
    // found.
    auto names = [](const std::vector<physics::Collider*>& found) {
        std::vector<std::string> out;
        for (auto* c : found)
            out.push_back(c->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    const unsigned noGround = ~(1u << 9);
    // The sphere reaches down to y = -0.5 and so into the ground. The gate's face at 3.5 is 1.5 m
    // away, out of reach.
    EXPECT_EQ(names(Physics::OverlapSphere({5, 0.5f, 0}, 1)), (std::vector<std::string>{"Ground", "Near"}));
    // From x = 4 both the gate's face at 3.5 and the near box's at 4.5 are 0.5 m away, within the
    // radius of 1.2.
    EXPECT_EQ(names(Physics::OverlapSphere({4, 0.5f, 0}, 1.2f, noGround)),
              (std::vector<std::string>{"Gate", "Near"}));
    EXPECT_EQ(names(Physics::OverlapSphere({4, 0.5f, 0}, 1.2f, noGround, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Near"}));
    EXPECT_EQ(names(Physics::OverlapSphere({5, 0.5f, 0}, 7, noGround)),
              (std::vector<std::string>{"Far", "Gate", "Near"}));
    // The lowest point of the sphere is at y = 2, a metre above the tops of the boxes.
    EXPECT_TRUE(Physics::OverlapSphere({5, 3, 0}, 1).empty());
}

TEST_F(Queries, PartsOfABodyAreFoundOneByOne) {
    GameObject& cart = Object("Cart", {0, 5, 0});
    Object("Front", {0, 5, 2}, &cart).AddComponent<physics::BoxCollider>();
    Object("Back", {0, 5, -2}, &cart).AddComponent<physics::BoxCollider>();
    // The one body on the parent joins both child colliders, yet a query must still name the child
    // that was hit.
    cart.AddComponent<physics::Rigidbody>()->useGravity = false;
    physics::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, -2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject().name, "Back");
    // The hit's transform is that of the body's object, while its gameObject is that of the
    // collider.
    EXPECT_EQ(&hit.transform(), &cart.transform());
    // The sphere reaches back to z = 2.4 and the front box ends at 2.5, so only that part is
    // touched.
    const auto found = Physics::OverlapSphere({0, 5, 2.6f}, 0.2f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name, "Front");
}

TEST_F(Queries, ColliderShapesMatchTheirDrawnSize) {
    using Shape = engine::ShapeRenderer::Shape;
    struct Case {
        Shape shape;
        Vec3 size;
        Vec3 from, direction;
        // A negative distance marks a ray that must miss, as through the hole of the torus.
        float distance; // to the surface
    };
    // Most shapes are centred on the object, so a box 2 m high has its top at 1, 4 m below a ray
    // from y = 5. The ramp instead stands on y = 0 and rises to 1 along its 4 m: at z = -1 it is a
    // quarter of the way up, 0.25, hence 4.75. The torus is 4 m across with a tube 1 m thick, so
    // its ring's crest is at z = 1.5, y = 0.5.
    const Case cases[] = {
        {Shape::Box, {2, 2, 2}, {0, 5, 0}, {0, -1, 0}, 4},
        {Shape::Ramp, {2, 1, 4}, {0, 5, 1.99f}, {0, -1, 0}, 4}, // the high end at the front
        {Shape::Ramp, {2, 1, 4}, {0, 5, -1.0f}, {0, -1, 0}, 4.75f},
        {Shape::Cylinder, {2, 3, 2}, {5, 0, 0}, {-1, 0, 0}, 4},
        {Shape::Sphere, {2, 2, 2}, {0, 5, 0}, {0, -1, 0}, 4},
        {Shape::Capsule, {1, 3, 1}, {0, 5, 0}, {0, -1, 0}, 3.5f},
        {Shape::Torus, {4, 1, 4}, {0, 5, 0}, {0, -1, 0}, -1}, // the hole
        {Shape::Torus, {4, 1, 4}, {0, 5, 1.5f}, {0, -1, 0}, 4.5f},
        {Shape::Plane, {4, 1, 4}, {0, 5, 0}, {0, -1, 0}, 5},
    };
    for (const Case& c : cases) {
        GameObject& o = Object("Shape", {0, 0, 0});
        auto* mesh = o.AddComponent<physics::MeshCollider>();
        mesh->shape = c.shape;
        mesh->size = c.size;
        physics::RaycastHit hit;
        const bool found = Physics::Raycast(c.from, c.direction, hit, 20);
        EXPECT_EQ(found, c.distance >= 0) << "shape " << static_cast<int>(c.shape);
        if (found) {
            EXPECT_NEAR(hit.distance, c.distance, 0.06f) << "shape " << static_cast<int>(c.shape);
        }
        // The shapes share the origin, so each has to be gone before the next ray is cast.
        engine->Destroy(o);
        Step(1);
    }
}

TEST_F(Queries, RaysMeetLargeBoxesExactlyFarFromTheirCentre) {
    Ground();
    GameObject& deck = StaticBox("Deck", {800, 20, -600}, {300, 2, 300});
    deck.transform().SetRotation(engine::EulerToQuat({0, 30, 10}));
    Step(1);
    struct Case {
        Vec3 from, direction;
        float maxDistance;
        const char* expected; // nullptr: no hit
        float distance;
        Vec3 normal;
    };
    // The deck is tilted, so its expected normal is taken from its transform and not from world
    // up.
    const Vec3 up{0, 1, 0}, deckUp = deck.transform().up();
    // In the deck's own axes, y = 1 is half its thickness, and 120 and -130 lie inside its half
    // width of 150.
    const Vec3 onDeck = deck.transform().TransformPoint({120, 1, -130}); // on its top face
    // The ground's edges are 2000 m out. The slanted ray from 1999 drops 0.6 m at 0.8 per metre,
    // so it is 0.75 m long and lands at x = 1999.45, just inside the edge. The ray from y = -0.5
    // starts within the box and must not report the face it leaves through.
    const Case cases[] = {
        {{0, 1, 0}, {0, -1, 0}, 1.3f, "Ground", 1, up},
        {{300, 1, 0}, {0, -1, 0}, 1.3f, "Ground", 1, up}, // a wheel ray 300 m out
        {{-1900, 0.5f, 1900}, {0, -1, 0}, 0.6f, "Ground", 0.5f, up},
        {{1999, 0.6f, -1200}, {0.6f, -0.8f, 0}, 1, "Ground", 0.75f, up},
        {{2001, -0.2f, 0}, {-1, 0, 0}, 5, "Ground", 1, {1, 0, 0}}, // its side
        {{10, -0.5f, 10}, {0, -1, 0}, 5, nullptr, 0, up},          // from inside
        {onDeck + deckUp * 2.0f, -deckUp, 3, "Deck", 2, deckUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y << ", " << c.from.z);
        physics::RaycastHit hit;
        const bool found = Physics::Raycast(c.from, c.direction, hit, c.maxDistance);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject().name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // For unit normals this allows an angle of about 0.8 degrees.
        EXPECT_GT(glm::dot(hit.normal, c.normal), 0.9999f);
    }
}

class TransformSync : public PhysicsTest {};

TEST_F(TransformSync, MovingABodysTransformTeleportsItAndKeepsItsVelocity) {
    GameObject& ball = Ball("Ball", {0, 5, 0}, 0.5f, 1, false);
    Body(ball).SetVelocity({1, 0, 0});
    Step(5);
    ball.transform().SetPosition({20, 5, 0});
    Step(1);
    // The step after the teleport still moves the ball by 1 m/s * 0.02 s. Were the jump taken for
    // motion, the velocity checked next would be far larger.
    EXPECT_NEAR(ball.transform().position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(Body(ball).velocity().x, 1, 1e-5f);
    EXPECT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, 10));
}

TEST_F(TransformSync, MovingStaticGeometryMovesItsCollider) {
    GameObject& wall = StaticBox("Wall", {0, 0, 0}, {1, 1, 1});
    wall.transform().SetPosition({10, 0, 0});
    // Hands the moved transform to the physics world without a step, so the rays below see the
    // wall in its new place.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
    EXPECT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, 10));
}

// The world keeps a list of static geometry and what it last saw of each entry; the list is
// reordered when a static leaves or is rebuilt, and a static is looked at only when its transform
// or layer tells it of a change. Whatever changes after a static was built must still reach rays
// (and so Bullet's bounds) at the next step. Each case has its own lane along z.
TEST_F(TransformSync, StaticGeometryChangedAfterItWasBuiltIsSeenAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<GameObject&(float lane)> build; // returns the box the rays look for
        // Runs after one step has taken in what build made, and is followed by exactly one more
        // step before the rays.
        std::function<void(GameObject& box)> change;
        float x;   // where the box is afterwards (it starts at x = 0)
        int layer; // the box's layer afterwards
    };
    // Shared by several cases, some of which call it and go on to alter the box they get.
    auto box = [this](float lane) -> GameObject& { return StaticBox("Box", {0, 0, lane}, {1, 1, 1}); };
    const Case cases[] = {
        {"moved", box,
         [](GameObject& b) { b.transform().SetPosition(b.transform().position() + Vec3(5, 0, 0)); }, 5, 0},
        {"moved by its parent",
         [this](float lane) -> GameObject& {
             // The box keeps its place relative to the holder, so only the parent's movement
             // changes where it is in the world.
             GameObject& holder = Object("Holder", {0, 0, lane});
             GameObject& b = Object("Box", {0, 0, lane}, &holder);
             b.AddComponent<physics::BoxCollider>();
             return b;
         },
         [](GameObject& b) {
             b.transform().parent()->Translate({5, 0, 0});
         },
         5, 0},
        {"moved after a static built before it left",
         [this](float lane) -> GameObject& {
             // Built before the box so that its leaving makes the box change places in the list.
             // At x = -20 it is out of the way of the rays.
             GameObject& first = StaticBox("First", {-20, 0, lane}, {1, 1, 1});
             GameObject& b = StaticBox("Box", {0, 0, lane}, {1, 1, 1});
             Step(1);
             first.SetActive(false); // the last static built takes its place in the list
             return b;
         },
         [](GameObject& b) {
             b.transform().Translate({5, 0, 0});
         },
         5, 0},
        {"moved after it was rebuilt",
         [&](float lane) -> GameObject& {
             GameObject& b = box(lane);
             Step(1);
             // Resized after a step, so the collider is rebuilt when the world already knows it.
             b.GetComponent<physics::BoxCollider>()->size = Vec3(1.5f);
             return b;
         },
         [](GameObject& b) {
             b.transform().Translate({5, 0, 0});
         },
         5, 0},
        {"switched off and on, then moved",
         [&](float lane) -> GameObject& {
             GameObject& b = box(lane);
             Step(1);
             // The step after each switch makes the world drop the box and take it in again,
             // unlike the case below, where both happen between two steps.
             b.GetComponent<physics::BoxCollider>()->enabled = false;
             Step(1);
             b.GetComponent<physics::BoxCollider>()->enabled = true;
             return b;
         },
         [](GameObject& b) {
             b.transform().Translate({5, 0, 0});
         },
         5, 0},
        {"moved, switched off and on again before the step", box,
         [](GameObject& b) {
             b.transform().Translate({5, 0, 0});
             b.GetComponent<physics::BoxCollider>()->enabled = false;
             b.GetComponent<physics::BoxCollider>()->enabled = true;
         },
         5, 0},
        {"one of its two colliders taken away, then moved",
         [&](float lane) -> GameObject& {
             GameObject& b = box(lane);
             // The smaller second collider is the one left once change disables the first, and it
             // must still follow the move and be hit at x = 5.
             b.AddComponent<physics::BoxCollider>()->size = Vec3(0.5f);
             return b;
         },
         [](GameObject& b) {
             b.GetComponent<physics::BoxCollider>()->enabled = false; // the first of the two
             b.transform().Translate({5, 0, 0});
         },
         5, 0},
        {"put on a layer the rays skip", box, [](GameObject& b) { b.SetLayer(13); }, 0, 13},
        {"put on a layer and moved", box,
         [](GameObject& b) {
             b.SetLayer(13);
             b.transform().Translate({5, 0, 0});
         },
         5, 13},
    };
    // Every layer except 13.
    const unsigned skip13 = ~(1u << 13);
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases leave their boxes in place. With lanes 10 m apart, a vertical ray in one
        // lane cannot meet a box of another.
        lane += 10;
        GameObject& b = c.build(lane);
        Step(1);
        c.change(b);
        Step(1);
        physics::RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.x, 5, lane}, {0, -1, 0}, hit, 10)) << "where it is now";
        EXPECT_EQ(&hit.gameObject(), &b);
        // The same ray without layer 13 must miss exactly when the box was put on that layer.
        EXPECT_EQ(Physics::Raycast({c.x, 5, lane}, {0, -1, 0}, 10, skip13), c.layer != 13) << "its layer";
        // A box that stayed at x = 0 is still where it was, so the check for an empty old place
        // applies only to moved ones.
        if (c.x != 0) {
            EXPECT_FALSE(Physics::Raycast({0, 5, lane}, {0, -1, 0}, 10)) << "where it was";
        }
    }
}

TEST_F(TransformSync, AColliderMovedUnderABodyBecomesPartOfIt) {
    Ground();
    GameObject& crate = BodyBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
    GameObject& lid = StaticBox("Lid", {5, 3, 0}, {1, 0.2f, 1});
    lid.transform().SetParent(&crate.transform(), false);
    // Half the crate (0.5) plus half the lid (0.1) puts the lid flat on top of the crate, at a
    // world height of 1.1.
    lid.transform().SetLocalPosition({0, 0.6f, 0});
    Step(2);
    EXPECT_EQ(lid.GetComponent<physics::BoxCollider>()->attachedRigidbody(), &Body(crate));
    Body(crate).AddForce({0, 5, 0}, physics::ForceMode::VelocityChange);
    // In 0.2 s the crate rises about 1 m less 0.2 m lost to gravity, which takes the lid from 1.1
    // to about 1.9.
    Step(10);
    EXPECT_GT(lid.transform().position().y, 1.5f);
}

TEST_F(TransformSync, TheAutomaticCentreOfMassWeighsThePartsByVolume) {
    GameObject& dumbbell = Object("Dumbbell", {0, 5, 0});
    Object("Small", {0, 5, 0}, &dumbbell).AddComponent<physics::BoxCollider>();
    Object("Large", {3, 5, 0}, &dumbbell).AddComponent<physics::BoxCollider>()->size = Vec3(2);
    auto* body = dumbbell.AddComponent<physics::Rigidbody>();
    body->useGravity = false;
    Step(1);
    // The small box has a volume of 1 at x = 0 and the large one 2 * 2 * 2 = 8 at x = 3, so the
    // centre is (1 * 0 + 8 * 3) / 9, about 2.67.
    EXPECT_NEAR(body->worldCenterOfMass().x, 8.0f * 3 / 9, 1e-4f);
    // Assigning a centre switches the automatic one off. It is given in the body's own space,
    // which equals world x here because the object stands at x = 0 without rotation.
    body->centerOfMass = Vec3(1, 0, 0);
    Step(1);
    EXPECT_NEAR(body->worldCenterOfMass().x, 1, 1e-4f);
    EXPECT_FALSE(body->automaticCenterOfMass);
}

} // namespace
} // namespace physics_test
