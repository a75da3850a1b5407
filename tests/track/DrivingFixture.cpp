/*
 * Builds a small driving level as JSON text and gives the driving tests their ways to load it, run
 * it and restart the engine. A test calls Load first, since the accessors look objects up in the
 * loaded scene, then steps by speed, fixed steps or game time. The game flags, the input platform
 * and NitroClicked are static and outlive the engine, so the destructor puts them back for the
 * next test.
 */
#include "DrivingFixture.h"

#include "engine/core/Random.h"
#include "state/GlobalConstant.h"

namespace driving_test {

std::string DrivingScene(const std::string& extra, const std::string& carExtra, const std::string& carPose) {
    // extra and carExtra are pasted behind an existing array element, so each must be empty or
    // begin with a comma, while carPose is a complete JSON object. Values such as Hud/Nos1 and
    // Car/Flame1 are paths to objects in this same text and must change with their names. The
    // ground box is 1 high and centred at y = -0.5, which puts its top at 0; along z it runs from
    // -50 to 750.
    return R"({"objects": [
  {"name": "Hud", "components": [{"type": "DrivingTestRun", "vsi": "Input", "vehicleObj": "Car",
      "nosbtn": "Hud/NosObj", "NosButton": "Hud/NosObj/Nos0", "NosButton1": "Hud/Nos1", "RaceButton": "Hud/Race",
      "Nosbar": "Hud/Bar", "Nosbar1": "Hud/Bar1", "boosterparticle": "Hud/Booster",
      "NitroSound": "Hud/NitroSound", "MotionBlur": "Hud/MotionBlur", "Speedtxt": "Hud/Speed"}],
   "children": [
     {"name": "NosObj", "children": [
        {"name": "Nos0", "components": [{"type": "Button"}], "children": [{"name": "Glow"}]}]},
     {"name": "Nos1", "components": [{"type": "Button"}, {"type": "Image"}], "children": [{"name": "Glow"}]},
     {"name": "Race", "components": [{"type": "Button"}]},
     {"name": "Bar", "components": [{"type": "Image"}]},
     {"name": "Bar1", "components": [{"type": "Image"}]},
     {"name": "Booster", "active": false},
     {"name": "NitroSound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
     {"name": "MotionBlur", "components": [{"type": "Camera", "fieldOfView": 60}]},
     {"name": "Speed", "components": [{"type": "Text"}]}]},
  {"name": "Ground", "transform": {"position": [0, -0.5, 350]},
   "components": [{"type": "BoxCollider", "size": [100, 1, 800]}]},
  {"name": "Car", "tag": "Player", "transform": )" +
           carPose + R"(,
   "components": [
     {"type": "Rigidbody", "mass": 1200},
     {"type": "BoxCollider", "size": [1.8, 0.6, 4], "center": [0, 0.3, 0]},
     {"type": "VehicleController", "maxSpeedForward": 30, "maxSpeedReverse": 8,
      "wheels": [{"position": [-0.8, 0, 1.3], "front": true}, {"position": [0.8, 0, 1.3], "front": true},
                 {"position": [-0.8, 0, -1.3]}, {"position": [0.8, 0, -1.3]}]},
     {"type": "VehicleAids"},
     {"type": "VehicleNitro1", "startLook": 60, "EndLook": 80, "Car1AfterBurner1": "Car/Flame1",
      "Car1AfterBurner2": "Car/Flame2", "nitroparticles": "Car/NitroFx"})" +
           carExtra + R"(],
   "children": [{"name": "Parachute"}, {"name": "Pivot", "transform": {"position": [0, 1, 0]}},
                {"name": "Flame1", "active": false}, {"name": "Flame2", "active": false},
                {"name": "NitroFx", "active": false}]},
  {"name": "Rig", "transform": {"position": [0, 4, -8]},
   "components": [{"type": "CameraFollow", "target": "Car/Pivot",
                   "smoothFollowSettings": {"distance": 5.75, "height": 3}}],
   "children": [{"name": "DrivingCamera", "components": [{"type": "Camera"}]}]},
  {"name": "Input", "components": [{"type": "VehicleStandardInput", "target": "Car"}]})" +
           extra + "\n]}";
}

DrivingTest::DrivingTest() {
    state::GlobalConstant::ResetToInitial();
    track::SetInputPlatform(track::InputPlatform::Phone);
}

DrivingTest::~DrivingTest() {
    state::GlobalConstant::ResetToInitial();
    track::SetInputPlatform(track::InputPlatform::Phone);
    track::VehicleNitro1::NitroClicked = false;
}

void DrivingTest::Load(const std::string& extra, const std::string& carExtra, const std::string& carPose) {
    // A scene name per load: the test kit builds a name's scene from the text it first saw.
    LoadSceneText(DrivingScene(extra, carExtra, carPose), "Driving" + std::to_string(++loads_));
    Step(); // settle onto the wheels' first contact
}

bool DrivingTest::DriveUpTo(float speed, double seconds) {
    // The throttle stays held after the return, whether or not the speed was reached, so a test
    // that wants the car to coast must release it.
    controls().Set(track::DriverControls::Control::Throttle, 1);
    for (double t = 0; t < seconds; t += frameTime) {
        Step();
        if (car().m_speed >= speed) return true;
    }
    return false;
}

void DrivingTest::StepFixed(int steps) {
    // Counts a fixed step as 0.02 s: from a fixedTime of 1.00, two steps wait for 1.04. The 1e-9
    // keeps a rounding error in that sum from costing one more step.
    const double until = engine->time().fixedTime + steps * 0.02;
    while (engine->time().fixedTime < until - 1e-9)
        Step();
}

void DrivingTest::StepUntil(double seconds) {
    // The limit is a point in game time, not a duration, so nothing runs if that time has already
    // passed.
    while (engine->time().time < seconds - 1e-9)
        Step();
}

// The settings store and the input platform are kept, so saved values survive the restart. The new
// engine has no scene, so Load must be called again before the car or the HUD is used.
void DrivingTest::RestartEngine() {
    // The old engine goes before the cache and the static flags are reset, so its shutdown cannot
    // change them afterwards.
    engine.reset();
    engine::Resources::ClearCache();
    state::GlobalConstant::ResetToInitial();
    track::VehicleNitro1::NitroClicked = false;
    engine::Random::Seed(1234);
    engine = std::make_unique<engine::Engine>();
    // Unlike the handler set by the base class, this one fails the test at once, so TakeErrors
    // cannot collect errors after a restart.
    engine->SetErrorHandler([](const std::string& where, const std::exception& e) {
        ADD_FAILURE() << "unexpected engine error: " << where << ": " << e.what();
    });
}

} // namespace driving_test
