#pragma once

#include "camera/CameraFollow.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "testkit/EngineFixture.h"
#include "track/DriverControls.h"
#include "track/DrivingHost.h"
#include "track/VehicleAids.h"
#include "track/VehicleNitro1.h"
#include "track/VehicleStandardInput.h"

#include <string>
#include <vector>

namespace driving_test {

using engine::Vec3;

// Stands in for the gameplay controller: the level-run flags and the HUD the driving parts use
// are its track::DrivingHost fields; the run's operations the driving parts ask for are recorded.
class TestRun final : public engine::Behaviour, public track::DrivingHost {
public:
    std::vector<std::string> asked;

    void Awake() override { camera::LevelRunHost::Publish(this); }
    void MissionComplete() override { asked.emplace_back("MissionComplete"); }
    void MissionFail() override { asked.emplace_back("MissionFail"); }
    void OnVehicle() override { asked.emplace_back("OnVehicle"); }
    void AddLevelTime(float) override { asked.emplace_back("AddLevelTime"); }
    void Newplayer() override { asked.emplace_back("Newplayer"); }
    void Newplayer1() override { asked.emplace_back("Newplayer1"); }
    void Result() override { asked.emplace_back("Result"); }
    void ResetVehicle() override { asked.emplace_back("ResetVehicle"); }
    void watchvideoadtonewcar() override { asked.emplace_back("watchvideoadtonewcar"); }
    void Pause() override { asked.emplace_back("Pause"); }
    void Resume() override { asked.emplace_back("Resume"); }
    engine::Component& component() override { return *this; }

    // Defined below the class: a field of the base needs the complete class to be published.
    static const engine::TypeInfo<TestRun> type;
};

#define DRIVING_TEST_FIELD(name)                                                                             \
    { #name, static_cast<decltype(TestRun::name) TestRun::*>(&TestRun::name) }
inline const engine::TypeInfo<TestRun> TestRun::type{
    "DrivingTestRun",
    engine::Fields{DRIVING_TEST_FIELD(vsi), DRIVING_TEST_FIELD(vehicleObj), DRIVING_TEST_FIELD(nosbtn),
                   DRIVING_TEST_FIELD(NosButton), DRIVING_TEST_FIELD(NosButton1), DRIVING_TEST_FIELD(RaceButton),
                   DRIVING_TEST_FIELD(Nosbar), DRIVING_TEST_FIELD(Nosbar1), DRIVING_TEST_FIELD(boosterparticle),
                   DRIVING_TEST_FIELD(NitroSound), DRIVING_TEST_FIELD(MotionBlur), DRIVING_TEST_FIELD(Speedtxt)}};
#undef DRIVING_TEST_FIELD

// A level in miniature: flat ground, a car on it, the vehicle input aimed at the car, the follow
// camera and the HUD. `extra` adds objects (zones, pads) to the scene's roots, `carExtra`
// components to the car, and `carPose` replaces the car's transform.
inline constexpr const char* kCarOnTheGround = R"({"position": [0, 0.9, 0]})";
std::string DrivingScene(const std::string& extra = "", const std::string& carExtra = "",
                         const std::string& carPose = kCarOnTheGround);

class DrivingTest : public testkit::EngineTest {
protected:
    DrivingTest();
    ~DrivingTest() override;

    void Load(const std::string& extra = "", const std::string& carExtra = "",
              const std::string& carPose = kCarOnTheGround);
    track::DriverControls& controls() { return engine->GetService<track::DriverControls>(); }
    engine::GameObject& carObject() { return Find("/Car"); }
    physics::VehicleController& car() { return *carObject().GetComponent<physics::VehicleController>(); }
    physics::Rigidbody& body() { return *carObject().GetComponent<physics::Rigidbody>(); }
    track::VehicleStandardInput& input() {
        return *Find("/Input").GetComponent<track::VehicleStandardInput>();
    }
    TestRun& run() { return *Find("/Hud").GetComponent<TestRun>(); }
    camera::CameraFollow& rig() { return *Find("/Rig").GetComponent<camera::CameraFollow>(); }
    float bar() { return run().Nosbar->fillAmount; }
    // Holds the accelerator until the car reaches `speed` m/s (or `seconds` pass); true when it did.
    bool DriveUpTo(float speed, double seconds = 10);
    // Runs frames until `steps` more fixed steps have run (a frame at 60 fps may hold none).
    void StepFixed(int steps = 1);
    // Runs frames until game time reaches `seconds` (since the engine started).
    void StepUntil(double seconds);
    // A fresh engine, as a new process would have: game time from 0, controls at rest.
    void RestartEngine();

private:
    int loads_ = 0;
};

} // namespace driving_test
