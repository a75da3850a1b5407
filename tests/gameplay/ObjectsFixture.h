#pragma once

#include "engine/core/TypeInfo.h"
#include "gameplay/GameManager.h"
#include "physics/Rigidbody.h"
#include "testkit/EngineFixture.h"
#include "track/VehicleStandardInput.h"
#include "track/moneyadd.h"

#include <string>
#include <vector>

namespace objects_test {

using engine::Vec3;

// Stands in for the panel a coin shower pays into: records every credit.
class CashCounter final : public engine::Behaviour {
public:
    std::vector<float> credits;
    void AddCashUpdate(float amount) { credits.push_back(amount); }
    float total() const {
        float t = 0;
        for (float c : credits)
            t += c;
        return t;
    }
    static inline const engine::TypeInfo<CashCounter> type{
        "ObjectsTestCashCounter", {}, engine::Operations{{"AddCashUpdate", &CashCounter::AddCashUpdate}}};
};

// On the test's car: how many volumes it has entered.
class Probe final : public engine::Behaviour {
public:
    int entered = 0;
    void OnTriggerEnter(physics::Collider&) override { ++entered; }
    static inline const engine::TypeInfo<Probe> type{"ObjectsTestProbe"};
};

// A trigger box across the road at `z`, tagged `tag`, with optional extra components and
// children (JSON text, comma-led).
std::string TriggerAt(const std::string& name, const std::string& tag, float z, const std::string& extra = "",
                      const std::string& children = "");

// A level in miniature for the track objects: flat road, the player's car on it with the
// dispatcher and the save-point recorder, the vehicle input, the follow camera rig with the
// driving camera, the HUD and panels, start spots, and the gameplay controller as the run's
// host. The controller is kept asleep (its level set-up needs the full screen); the fixture
// makes it the run's instance itself. `extra` adds root objects (comma-led JSON).
class ObjectsTest : public testkit::EngineTest {
public:
    ObjectsTest();
    ~ObjectsTest() override;

    using testkit::EngineTest::Find;
    using testkit::EngineTest::Step;
    using testkit::EngineTest::StepSeconds;

    void Load(const std::string& extra = "");
    // Sets the car rolling straight ahead at `speed` and steps `seconds`.
    void Roll(float speed, double seconds);
    // Sets the car rolling and steps until it has entered the next volume (at most 3 s).
    void RollInto(float speed);

    gameplay::GameManager& gm() { return *gameplay::GameManager::instance; }
    engine::GameObject& car() { return Find("/Car"); }
    physics::Rigidbody& body() { return *car().GetComponent<physics::Rigidbody>(); }
    track::moneyadd& dispatcher() { return *car().GetComponent<track::moneyadd>(); }
    bool shown(const std::string& path) { return Find(path).activeSelf(); }

private:
    int loads_ = 0;
};

} // namespace objects_test
