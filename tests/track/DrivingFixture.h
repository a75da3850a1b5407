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

namespace driving_test {

using engine::Vec3;

// Stands in for the gameplay controller: the level-run flags and the HUD the driving parts use.
class TestRun final : public engine::Behaviour, public track::DrivingHost {
public:
    bool win = false, gameover = false;
    int currentVehicle = 0;
    engine::Ref<track::VehicleStandardInput> vsi;
    engine::Ref<engine::GameObject> vehicleObj, nosbtn, boosterparticle, MotionBlur;
    engine::Ref<engine::ui::Button> NosButton, NosButton1, RaceButton;
    engine::Ref<engine::ui::Image> Nosbar, Nosbar1;
    engine::Ref<engine::AudioSource> NitroSound;
    engine::Ref<engine::ui::Text> Speedtxt;

    void Awake() override { camera::LevelRunHost::Publish(this); }
    bool levelWon() const override { return win; }
    bool levelLost() const override { return gameover; }
    int vehicleIndex() const override { return currentVehicle; }
    track::DrivingHud hud() override {
        return {.vsi = &vsi,
                .vehicleObj = &vehicleObj,
                .nosbtn = &nosbtn,
                .NosButton = &NosButton,
                .NosButton1 = &NosButton1,
                .RaceButton = &RaceButton,
                .Nosbar = &Nosbar,
                .Nosbar1 = &Nosbar1,
                .boosterparticle = &boosterparticle,
                .NitroSound = &NitroSound,
                .MotionBlur = &MotionBlur,
                .Speedtxt = &Speedtxt};
    }

    static inline const engine::TypeInfo<TestRun> type{
        "DrivingTestRun", engine::Fields{{"vsi", &TestRun::vsi},
                                         {"vehicleObj", &TestRun::vehicleObj},
                                         {"nosbtn", &TestRun::nosbtn},
                                         {"NosButton", &TestRun::NosButton},
                                         {"NosButton1", &TestRun::NosButton1},
                                         {"RaceButton", &TestRun::RaceButton},
                                         {"Nosbar", &TestRun::Nosbar},
                                         {"Nosbar1", &TestRun::Nosbar1},
                                         {"boosterparticle", &TestRun::boosterparticle},
                                         {"NitroSound", &TestRun::NitroSound},
                                         {"MotionBlur", &TestRun::MotionBlur},
                                         {"Speedtxt", &TestRun::Speedtxt}}};
};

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
