// Pedestrians along the free-drive roads: struck by the player's vehicle a figure goes limp (its
// limbs become bodies hanging from each other) and is gone 4 s later.
#include "GameplayFixture.h"

#include "physics/CharacterJoint.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "track/PlayerVehicle.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace gameplay_test {
namespace {

using engine::Vec3;

class Pedestrians : public GameplayTest {
protected:
    void SetUp() override {
        Play(1, 0, -1);
        StepSeconds(1);
    }
    static std::vector<physics::Rigidbody*> Limbs(engine::GameObject& figure) {
        return figure.GetComponentsInChildren<physics::Rigidbody>(true);
    }
    static std::vector<physics::Collider*> Parts(engine::GameObject& figure) {
        std::vector<physics::Collider*> parts;
        for (physics::Collider* c : figure.GetComponentsInChildren<physics::Collider>(true))
            if (&c->gameObject() != &figure) parts.push_back(c);
        return parts;
    }
};

TEST_F(Pedestrians, StandAlongTheRoadsAnimatedAsOneCapsule) {
    const std::vector<engine::GameObject*> people = engine->FindGameObjectsWithTag("Public");
    ASSERT_GE(people.size(), 4u);
    for (engine::GameObject* person : people) {
        SCOPED_TRACE(person->name);
        EXPECT_EQ(Limbs(*person).size(), 10u);
        for (physics::Rigidbody* limb : Limbs(*person))
            EXPECT_TRUE(limb->isKinematic);
        for (physics::Collider* part : Parts(*person))
            EXPECT_FALSE(part->enabled);
        EXPECT_EQ(person->GetComponentsInChildren<physics::CharacterJoint>(true).size(), 9u);
    }
}

// Hit at 15 m/s: the figure goes limp and flies on ahead of the vehicle, limbs still joined; the
// vehicle keeps most of its speed, the next pedestrian is not touched, and 4 s later the figure
// is gone.
TEST_F(Pedestrians, AHitAt15MetresASecondLeavesALimpRagdollThatGoes4SecondsLater) {
    const std::vector<engine::GameObject*> people = engine->FindGameObjectsWithTag("Public");
    ASSERT_GE(people.size(), 2u);
    engine::GameObject& person = *people[0];
    engine::GameObject& other = *people[1];
    const engine::Ref<engine::GameObject> struck = &person;
    const Vec3 at = person.transform().position();
    const engine::Transform& otherHips = *other.transform().Find("Body/Hips");
    const Vec3 otherAt = otherHips.position();
    // Across the road towards the figure, 8 m short of it.
    const Vec3 facing =
        glm::normalize(Vec3(person.transform().forward().x, 0, person.transform().forward().z));
    const Vec3 start = at + facing * 8.0f + Vec3(0, 1, 0);
    track::TeleportPlayerVehicle(*engine, start, {0, engine::YawOf(-facing), 0});
    Step();
    physics::Rigidbody& car = *gm().vehicleObj->GetComponent<physics::Rigidbody>();
    car.SetVelocity(-facing * 15.0f);

    for (int i = 0; i < 60 && person.CompareTag("Public"); ++i)
        Step();
    ASSERT_EQ(person.tag(), "Untagged") << "the vehicle reached the pedestrian";
    EXPECT_EQ(person.GetComponent<physics::Rigidbody>(), nullptr) << "only the limbs take the hit";
    for (physics::Rigidbody* limb : Limbs(person))
        EXPECT_FALSE(limb->isKinematic);
    for (physics::Collider* part : Parts(person))
        EXPECT_TRUE(part->enabled);
    EXPECT_GT(glm::length(car.velocity()), 12.0f) << "a person does not stop a car";

    engine::GameObject& hips = person.transform().Find("Body/Hips")->gameObject();
    engine::GameObject& chest = person.transform().Find("Body/Hips/Chest")->gameObject();
    const float spine = glm::distance(chest.transform().position(), hips.transform().position());
    StepSeconds(1.5);
    EXPECT_GT(glm::distance(hips.transform().position(), at), 2.0f) << "thrown along by the hit";
    EXPECT_LT(hips.transform().position().y, at.y + 0.9f) << "down, not standing";
    EXPECT_NEAR(glm::distance(chest.transform().position(), hips.transform().position()), spine, 0.15f)
        << "the limbs stay joined";
    EXPECT_EQ(other.tag(), "Public");
    EXPECT_LT(glm::distance(otherHips.position(), otherAt), 1e-3f) << "nothing else is pushed";

    StepSeconds(2.6);
    EXPECT_FALSE(struck) << "gone 4 s after the hit";
}

// Once a limp figure has come to rest its limbs sleep at once (the physics engine's own rule would
// keep them simulated two seconds longer, past the moment the figure goes); until then they move.
TEST_F(Pedestrians, AStruckFigureSleepsOnceItLiesStill) {
    engine::GameObject& person = *engine->FindGameObjectsWithTag("Public").at(0);
    const Vec3 facing =
        glm::normalize(Vec3(person.transform().forward().x, 0, person.transform().forward().z));
    track::TeleportPlayerVehicle(*engine, person.transform().position() + facing * 8.0f + Vec3(0, 1, 0),
                                 {0, engine::YawOf(-facing), 0});
    Step();
    gm().vehicleObj->GetComponent<physics::Rigidbody>()->SetVelocity(-facing * 15.0f);
    for (int i = 0; i < 60 && person.CompareTag("Public"); ++i)
        Step();
    ASSERT_EQ(person.tag(), "Untagged");
    StepSeconds(0.1);
    track::TeleportPlayerVehicle(*engine, person.transform().position() + Vec3(0, 1, 60), {0, 0, 0});

    const std::vector<physics::Rigidbody*> limbs = Limbs(person);
    auto asleep = [&] {
        return std::all_of(limbs.begin(), limbs.end(), [](physics::Rigidbody* l) { return l->IsSleeping(); });
    };
    EXPECT_FALSE(asleep()) << "thrown, it moves";
    double seconds = 0.1;
    for (; seconds < 3.5 && !asleep(); seconds += frameTime)
        Step();
    EXPECT_TRUE(asleep()) << "at rest before it goes";
    EXPECT_LT(seconds, 3.0);
    for (physics::Rigidbody* limb : limbs) {
        EXPECT_FALSE(limb->isKinematic) << "asleep, not frozen: a car that comes back wakes it";
        EXPECT_LT(glm::length(limb->velocity()), 1e-3f);
    }
}

} // namespace
} // namespace gameplay_test
