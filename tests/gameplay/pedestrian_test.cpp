// Pedestrians along the free-drive roads and on the pavements of the city's career roads: struck by
// the player's vehicle a figure goes limp (its limbs become bodies hanging from each other) and is
// gone 4 s later.
#include "GameplayFixture.h"

#include "physics/CharacterJoint.h"
#include "gameplay/LevelRoute.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "track/PlayerVehicle.h"
#include "track/Props.h"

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

// Horizontal distance from `p` to the road's edge along the level's route (negative on the road).
float BeyondTheRoad(const gameplay::LevelRoute& route, const Vec3& p) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < route.points.size(); ++i) {
        const glm::vec2 a(route.points[i].x, route.points[i].z), b(route.points[i + 1].x, route.points[i + 1].z);
        const glm::vec2 ab = b - a, q(p.x, p.z);
        const float t = glm::dot(ab, ab) > 1e-6f ? std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
        best = std::min(best, glm::distance(q, a + ab * t) - std::max(route.widths[i], route.widths[i + 1]) / 2);
    }
    return best;
}

// Every career level in the city: its people stand on a pavement beside the road, clear of the
// road itself (a car on the road never touches them), animated as one capsule; the same level in
// another environment shows none.
TEST_F(GameplayTest, CityCareerRoadsHavePeopleOnTheirPavementsAndNoneOnTheRoad) {
    int levelsWithPeople = 0;
    for (int level = 0; level < 60; ++level) {
        SCOPED_TRACE("career level " + std::to_string(level));
        Play(0, 2, level);
        Step();
        const auto* route = engine->FindObjectOfType<gameplay::LevelRoute>();
        ASSERT_NE(route, nullptr);
        int people = 0;
        for (engine::GameObject* person : engine->FindGameObjectsWithTag("Public")) {
            if (!person->GetComponent<track::Characterragedill>() || !person->activeInHierarchy()) continue;
            ++people;
            const Vec3 feet = person->transform().position();
            EXPECT_GT(BeyondTheRoad(*route, feet), 0.9f) << person->name << " stands on the road";
            physics::RaycastHit ground;
            ASSERT_TRUE(physics::Physics::Raycast(feet + Vec3(0, 1, 0), {0, -1, 0}, ground, 2.0f,
                                                  physics::Physics::kDefaultRaycastLayers,
                                                  physics::QueryTriggers::Ignore))
                << person->name << " stands on nothing";
            EXPECT_EQ(ground.gameObject().name.rfind("Pavement", 0), 0u) << ground.gameObject().name;
            EXPECT_NEAR(ground.point.y, feet.y, 0.05f);
            for (physics::Rigidbody* limb : person->GetComponentsInChildren<physics::Rigidbody>(true))
                EXPECT_TRUE(limb->isKinematic);
        }
        if (people > 0) ++levelsWithPeople;
    }
    EXPECT_GE(levelsWithPeople, 50);

    Play(0, 0, 3);
    Step();
    for (engine::GameObject* person : engine->FindGameObjectsWithTag("Public"))
        EXPECT_FALSE(person->GetComponent<track::Characterragedill>() && person->activeInHierarchy())
            << "sunny fields have no pavements";
}

} // namespace
} // namespace gameplay_test
