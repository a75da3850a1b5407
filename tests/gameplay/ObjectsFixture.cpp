/*
 * Builds a small level as JSON text and drives the car through it. Scene joins the fixed objects
 * with whatever a test adds, often trigger boxes from TriggerAt, and Load turns the text into a
 * running scene with the sleeping controller installed as the run's host. After that, Roll and
 * RollInto push the car along +z into those boxes. The constructor and destructor put back static
 * state that would otherwise carry over from one test to the next.
 */
#include "ObjectsFixture.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "state/GlobalConstant.h"
#include "track/TrackObjects.h"
#include "track/VehicleNitro1.h"
#include "track/reset.h"

namespace objects_test {

namespace {

// With playOnAwake off the source stays silent until something plays it, so a test can tell that a
// sound was triggered.
std::string Sound(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "AudioSource", "playOnAwake": false}]})";
}
// An object that starts inactive, so that finding it active later shows that the code under test
// switched it on.
std::string Hidden(const std::string& name) { return R"({"name": ")" + name + R"(", "active": false})"; }

// Components refer to other objects by path, such as "Car/Flame1" or "Hud/NosObj/Nos0", so
// renaming or moving an object here means changing each path that names it. `extra` lands directly
// after the last root object, which is why it must begin with a comma when it is not empty.
std::string Scene(const std::string& extra) {
    // The road is 600 long and centred at z = 250, so it runs from -50 to 550 with its top at y =
    // 0. The car starts at z = 0, which leaves 550 ahead of it for triggers.
    return R"({"objects": [
  {"name": "Ground", "transform": {"position": [0, -0.5, 250]},
   "components": [{"type": "BoxCollider", "size": [60, 1, 600]}]},
  {"name": "Car", "tag": "Player", "transform": {"position": [0, 0.9, 0]},
   "components": [
     {"type": "ObjectsTestProbe"},
     {"type": "moneyadd"},
     {"type": "Rigidbody", "mass": 1200},
     {"type": "BoxCollider", "size": [1.8, 0.6, 4], "center": [0, 0.3, 0]},
     {"type": "VehicleController", "maxSpeedForward": 30, "maxSpeedReverse": 8,
      "wheels": [{"position": [-0.8, 0, 1.3], "front": true}, {"position": [0.8, 0, 1.3], "front": true},
                 {"position": [-0.8, 0, -1.3]}, {"position": [0.8, 0, -1.3]}]},
     {"type": "VehicleNitro1", "Car1AfterBurner1": "Car/Flame1", "Car1AfterBurner2": "Car/Flame2",
      "nitroparticles": "Car/NitroFx"},
     {"type": "reset"}],
   "children": [{"name": "Balloon", "active": false, "components": [{"type": "Animator"}]},
                {"name": "Pivot", "transform": {"position": [0, 1, 0]}},
                {"name": "Celebration", "active": false},
                {"name": "Flame1", "active": false}, {"name": "Flame2", "active": false},
                {"name": "NitroFx", "active": false}]},
  {"name": "Input", "components": [{"type": "VehicleStandardInput", "target": "Car"}]},
  {"name": "Rig", "transform": {"position": [0, 4, -8]},
   "components": [{"type": "CameraFollow", "target": "Car/Pivot", "targetFixedPosition": "Car/Pivot"},
                  {"type": "AudioSource", "playOnAwake": false}],
   "children": [{"name": "DrivingCamera", "components": [{"type": "Camera", "fieldOfView": 60}],
                 "children": [{"name": "MotionBlur", "components": [{"type": "Camera"}]},
                              {"name": "SpeedEffect"}, {"name": "StuntEffect"}]}]},
  {"name": "Hud", "children": [
     {"name": "Panel"}, )" +
           Hidden("PreComplete") + ", " + Hidden("Fade") + ", " + Hidden("ModeText0") + ", " +
           Hidden("ModeText1") + ", " + Hidden("ModeText2") + ", " + Hidden("OneMore") + ", " +
           Hidden("WatchAd") + ", " + Hidden("Parkingcam") + ", " + Hidden("CoinsAnim") + ", " +
           Hidden("SaveText") + ", " + Hidden("NewCarOffer") + R"(,
     {"name": "Heart0"}, {"name": "Heart1"}, {"name": "Heart2"}, {"name": "Giftpack"}, {"name": "GiftPanel"},
     {"name": "Timer", "active": false, "components": [{"type": "TimerCountDown", "totalTime": 100}]},
     {"name": "Picture", "components": [{"type": "Image", "sprite": "car_0"}]},
     {"name": "NosObj", "children": [{"name": "Nos0", "components": [{"type": "Button"}], "children": [{"name": "Glow"}]}]},
     {"name": "Nos1", "components": [{"type": "Button"}, {"type": "Image"}], "children": [{"name": "Glow"}]},
     {"name": "Race", "components": [{"type": "Button"}]},
     {"name": "Bar", "components": [{"type": "Image"}]}, {"name": "Bar1", "components": [{"type": "Image"}]},
     {"name": "Booster", "active": false}, {"name": "Speed", "components": [{"type": "Text"}]},
     )" + Sound("Ring") +
           ", " + Sound("Hurdle") + ", " + Sound("StuntGate") + ", " + Sound("Bottles") + ", " +
           Sound("CarHit") + ", " + Sound("PublicHit") + ", " + Sound("Nitro") + ", " + Sound("CheckPoint") +
           R"(]},
  {"name": "Spots", "children": [
     {"name": "VehiclePos", "children": [
        {"name": "0", "transform": {"position": [5, 2, 5], "rotation": [0, 90, 0]}},
        {"name": "1", "transform": {"position": [-5, 3, 7], "rotation": [0, 45, 0]}}]},
     {"name": "ParkingPos", "children": [
        {"name": "0", "transform": {"position": [8, 1, 8], "rotation": [0, 270, 0]}},
        {"name": "1", "transform": {"position": [9, 1, 9], "rotation": [0, 180, 0]}}]},
     {"name": "Final"}]},
  {"name": "RaceObjects", "children": [{"name": "R0"}, {"name": "R1"},
     {"name": "R2", "transform": {"position": [1, 2, 3]}}]},
  {"name": "GameManager", "active": false, "components": [{"type": "GameManager",
     "vehicleObj": "Car", "vsi": "Input", "maincam": "Rig", "MotionBlur": "Rig/DrivingCamera/MotionBlur",
     "gameplayPanel": "Hud/Panel", "PreComplete": "Hud/PreComplete", "FadeinImag": "Hud/Fade",
     "ModeText": ["Hud/ModeText0", "Hud/ModeText1", "Hud/ModeText2"], "OnemoreChance": "Hud/OneMore",
     "WatchVideoAdPanel": "Hud/WatchAd", "Parkingcam": "Hud/Parkingcam",
     "Hearts": ["Hud/Heart0", "Hud/Heart1", "Hud/Heart2"], "CoinsAimation": "Hud/CoinsAnim",
     "Sounds": ["Hud/Ring", "Hud/Hurdle", "Hud/StuntGate"], "bottlesounds": "Hud/Bottles",
     "CarhitSound": "Hud/CarHit", "Publichitsound": "Hud/PublicHit", "NitroSound": "Hud/Nitro",
     "CheckPointSound": "Hud/CheckPoint", "skyboxes": ["sky_day", "sky_cloudy", "sky_sunset", "sky_night"],
     "timerobj": "Hud/Timer", "SaveText": "Hud/SaveText", "Giftpack": "Hud/Giftpack", "GiftPanel": "Hud/GiftPanel",
     "Newcarwatchvideoad": "Hud/NewCarOffer", "orignal": "Hud/Picture",
     "carsprite": ["car_1", "car_4", "car_5", "car_11", "car_20", "car_22", "car_24", "car_25", "car_33"],
     "vehiclePos": "Spots/VehiclePos", "ParkingvehiclePos": "Spots/ParkingPos", "FinalVehiclePosition": "Spots/Final",
     "MultiplayerObj": ["RaceObjects/R0", "RaceObjects/R1", "RaceObjects/R2"],
     "nosbtn": "Hud/NosObj", "NosButton": "Hud/NosObj/Nos0", "NosButton1": "Hud/Nos1", "RaceButton": "Hud/Race",
     "Nosbar": "Hud/Bar", "Nosbar1": "Hud/Bar1", "boosterparticle": "Hud/Booster", "Speedtxt": "Hud/Speed",
     "playerRig": "Car"}]})" +
           extra + "\n]}";
}

} // namespace

// The result begins with a comma, so several can be joined and passed to Load as they are. `extra`
// follows the box collider in the component list and needs its own leading comma, whereas
// `children` fills an empty list and must start without one. At 12 wide the box is far wider than
// the 1.8 car, so a car rolling straight ahead cannot miss it.
std::string TriggerAt(const std::string& name, const std::string& tag, float z, const std::string& extra,
                      const std::string& children) {
    return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": [0, 1, )" +
           std::to_string(z) +
           R"(]}, "components": [{"type": "BoxCollider", "isTrigger": true, "size": [12, 3, 1]})" + extra +
           R"(], "children": [)" + children + "]}";
}

// The reset has to come first, because parkingchance is one of the statics it covers and is then
// given its run value. The other flags are set here so that no test depends on what an earlier one
// left.
ObjectsTest::ObjectsTest() {
    state::GlobalConstant::ResetToInitial();
    state::GlobalConstant::parkingchance = 2; // as every level run starts
    track::reset::firsttime = false;
    track::kidsmode = false;
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

// A test may end in slow motion or paused; without restoring the scale, the next test's steps
// would run at that speed.
ObjectsTest::~ObjectsTest() {
    state::GlobalConstant::ResetToInitial();
    track::VehicleNitro1::NitroClicked = false;
    engine::Time::SetTimeScale(1);
}

void ObjectsTest::Load(const std::string& extra) {
    // A scene name per load: the fixture registers a name once, with the text it first had.
    LoadSceneText(Scene(extra), "Objects" + std::to_string(++loads_));
    // The controller is inactive and does not register itself, so it is found by path and
    // installed by hand. Both registrations come before the first Step, so that components looking
    // for the run's host in that frame find this one.
    auto* controller = Find("/GameManager").GetComponent<gameplay::GameManager>();
    gameplay::GameManager::instance = controller;
    camera::LevelRunHost::Publish(controller);
    Step();
}

// The whole velocity is replaced, so any sideways or falling motion is dropped. It is set once and
// not held: 10 for 2 s covers about 20 only if nothing slows the car.
void ObjectsTest::Roll(float speed, double seconds) {
    body().SetVelocity({0, 0, speed});
    StepSeconds(seconds);
}

// Stops on the frame in which the entry count changes, so the caller sees the effects of that
// entry before much else has happened. With 2 entries before, it ends at 3, or at 4 if two volumes
// are entered in the same frame.
void ObjectsTest::RollInto(float speed) {
    const Probe& probe = *car().GetComponent<Probe>();
    // Taken before the car moves, so entries from earlier rolls do not end the wait at once.
    const int before = probe.entered;
    body().SetVelocity({0, 0, speed});
    for (int frame = 0; frame < 180 && probe.entered == before; ++frame)
        Step();
    // A failed ASSERT leaves only this helper; the calling test carries on unless it checks for
    // the failure.
    ASSERT_GT(probe.entered, before) << "the car entered no volume";
}

} // namespace objects_test
