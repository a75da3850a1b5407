/*
 * Builds the gameplay scene as a tree of nodes in memory and writes it out as one JSON document.
 * Generate runs the steps in order: levels first, because their start and finish frames place the
 * spots, arches, cameras and cut scenes, then vehicles and prefabs, then the scene, whose last
 * root is the controller. Objects refer to one another by slash-separated paths that repeat node
 * names given elsewhere, so a renamed or moved node needs its paths changed too. Level names,
 * start spots and finish spots are parallel lists: entry i in each belongs to the same level.
 */
#pragma once

#include "AdHelpers.h"
#include "Chain.h"
#include "Levels.h"
#include "MetaGame.h"
#include "Prefabs.h"
#include "SkipAhead.h"
#include "Story.h"
#include "SettingsPages.h"
#include "Ui.h"
#include "VehicleOffers.h"
#include "Vehicles.h"
#include "Widgets.h"

#include <cctype>
#include <filesystem>

// The gameplay scene: every object, panel, list and spot the gameplay controller and the
// components of the screen refer to, with the spots taken from the generated levels.
namespace levelgen {

// Names both the root node that BuildScene adds last and the target of the button bindings below,
// so the two stay together if it changes. Method strings such as "GameManager.Pause" name the
// component type instead and do not follow this constant.
inline const char* const kGameManager = "GameManager";
// Display cars of the free-drive offer, named after the vehicle each offers in turn.
inline const char* const kDisplayCars[] = {"Car5", "Car6", "Car23"};

// The view direction is at minus from, so the order of the arguments matters. The two points must
// not coincide, because a zero vector gives no direction to turn to.
inline engine::Quat Looking(const Vec3& from, const Vec3& at) {
    return engine::LookRotation(at - from, engine::kUp);
}

// Takes just the heading from the road frame and stands kSpawnLift above it, so that what is
// placed here starts clear of the surface. Things that should touch the road have to take the lift
// off again, as StartArch does.
inline Node Spot(const std::string& name, const Frame& road) {
    Node n(name);
    n.Pos(road.position + Vec3(0, kSpawnLift, 0)).Yaw(road.yaw);
    return n;
}

// Children are named "0", "1" and so on in the order of the frames, which keeps index i of the
// list tied to level i. An empty vector gives a list node without children. Pass lift as false for
// things that stand on the road itself, such as finishes, whose arch posts rise from their own
// origin.
inline Node SpotList(const std::string& name, const std::vector<Frame>& frames, bool lift = true) {
    Node list(name);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Node n(std::to_string(i));
        n.Pos(frames[i].position + Vec3(0, lift ? kSpawnLift : 0.0f, 0)).Yaw(frames[i].yaw);
        list.Child(n);
    }
    return list;
}

// Keeps the order of the levels, so the result lines up by index with Names and Finishes when they
// are called on the same list.
inline std::vector<Frame> Starts(const std::vector<LevelInfo>& levels) {
    std::vector<Frame> out;
    for (const LevelInfo& l : levels)
        out.push_back(l.start);
    return out;
}
inline std::vector<Frame> Finishes(const std::vector<LevelInfo>& levels) {
    std::vector<Frame> out;
    for (const LevelInfo& l : levels)
        out.push_back(l.finish);
    return out;
}

// The entries of extra are written after type and depth, so a key given there replaces the default
// as well as adding to it: passing fieldOfView adds a setting, passing depth would override the
// argument. The higher depths used in this scene belong to cameras that take over the view from
// the driving rig.
inline Node CameraObject(const std::string& name, const Vec3& pos, const engine::Quat& rot, float depth,
                         bool active, J extra = J::object()) {
    Node n(name);
    n.Pos(pos).Rot(rot).Active(active);
    J cam{{"type", "Camera"}, {"depth", depth}};
    for (auto& [k, v] : extra.items())
        cam[k] = v;
    n.Add(cam);
    return n;
}

// Play on awake is off, so the source stays silent until something starts it. Looping suits sounds
// that last as long as a state does, such as music or nitro; the default plays the clip once.
inline Node Sound(const std::string& name, const std::string& clip, bool loop = false, float volume = 1) {
    Node n(name);
    n.Add(J{
        {"type", "AudioSource"}, {"clip", clip}, {"playOnAwake", false}, {"loop", loop}, {"volume", volume}});
    return n;
}

// A cut scene: a mount for the vehicle, its own camera (which the shake moves), a set piece, and
// the animation events that push or shake.
inline Node Cutscene(const std::string& name, int k, const Frame& start) {
    // The cut scene is laid out from the lifted spawn point, while the pad and the lift platform
    // use start.position, since they have to be level with the road and not with the vehicle's
    // spawn height.
    const Vec3 spawn = start.position + Vec3(0, kSpawnLift, 0);
    // This points away from the road ahead, so subtracting it moves forward. In the launch, minus
    // back times 24 puts the eye 24 m ahead of the start; in the lift scene, plus back times 30
    // puts the mount 30 m behind it.
    const Vec3 back = -Dir(start.yaw); // behind the start
    const Vec3 side = RightOf(start.yaw);
    Node scene(name);
    scene.Active(false);
    Vec3 mount, eye, look;
    float mountYaw = start.yaw;
    J events = J::array();
    // Each branch has to set mount, eye and look, which have no starting values. BuildScene passes
    // 1, 2 and 3; the last branch takes whatever is neither 1 nor 2. The mount's yaw stays that of
    // the start unless a branch turns it, as the launch does by 90 degrees to face along its pad.
    if (k == 1) { // a launch along a pad beside the start, away from the track and its pickups
        mountYaw = start.yaw + 90.0f;
        mount = spawn + side * 30.0f;
        eye = spawn + side * 60.0f - back * 24.0f + Vec3(0, 6, 0);
        look = spawn + side * 60.0f;
        const Vec3 padCentre = start.position + side * 62.0f - Vec3(0, 0.5f, 0);
        // The pad is 72 m long and centred 62 m to the side, so it runs from 26 to 98 m from the
        // start and the mount at 30 m stands near its beginning. It is 1 m thick and centred half
        // a metre low, which puts its top level with the start.
        scene.Child(Block("Pad", "box", "asphalt_lines", padCentre, engine::EulerToQuat({0, mountYaw, 0}),
                          {14, 1, 72}));
        scene.Add(J{{"type", "CutScene2"}});
        // The target path assumes that the scene hangs under the root called Cutscenes, where
        // BuildScene puts it. The method string names the component added just above, so the event
        // and the component have to change together.
        events.push_back(J{{"time", 1.2}, {"target", "Cutscenes/" + name}, {"method", "CutScene2.Push"}});
    } else if (k == 2) { // a drop from high above
        // The vehicle hangs 60 m above the spawn while the eye is 52 m up, 22 m to the side and 18
        // m ahead. The look point is 4 m below the mount, at 56 m, so the camera looks slightly
        // upward at the vehicle before it falls.
        mount = spawn + Vec3(0, 60, 0);
        eye = spawn + side * 22.0f - back * 18.0f + Vec3(0, 52, 0);
        look = mount - Vec3(0, 4, 0);
    } else { // a lift that shakes as it sets the vehicle down
        mount = spawn + back * 30.0f;
        eye = spawn + back * 22.0f + side * 9.0f + Vec3(0, 3, 0);
        look = mount;
        // The platform is 0.6 m thick and its centre is 0.3 m below the start, so its top is at
        // the height of start.position. It lies 30 m behind the start, straight under the mount.
        scene.Child(Block("Lift", "box", "metal", start.position + back * 30.0f - Vec3(0, 0.3f, 0),
                          engine::EulerToQuat({0, start.yaw, 0}), {6, 0.6f, 8}));
        scene.Add(J{{"type", "CutScene3"}});
        scene.Add(J{{"type", "AudioSource"}, {"clip", "crash"}, {"playOnAwake", false}});
        events.push_back(J{{"time", 1.0}, {"target", "Cutscenes/" + name}, {"method", "CutScene3.Shake"}});
    }
    // The drop adds no events and so gets no Animator at all. The other two get a controller named
    // after k, such as "Cutscene1" for the launch, and their one event fires at 1.2 or 1.0 on that
    // animator's timeline.
    if (!events.empty())
        scene.Add(
            J{{"type", "Animator"}, {"controller", "Cutscene" + std::to_string(k)}, {"events", events}});
    // The controller finds this child by path, for example "Cutscenes/Career1/Mount", so its name
    // is fixed by the lists at the end of BuildScene.
    Node m("Mount");
    m.Pos(mount).Yaw(mountYaw);
    scene.Child(m);
    // The camera is active within an inactive scene, so switching the scene on is enough to bring
    // up its view. Depth 5 lies above the driving cameras, which use -1 and 1.
    Node camera = CameraObject("Camera", eye, Looking(eye, look), 5, true, J{{"fieldOfView", 55.0}});
    camera.Add(J{{"type", "CameraShake"}});
    scene.Child(camera);
    return scene;
}

// The node's origin is at spawn height and the arch is lowered by the same kSpawnLift, so the
// posts stand on the road. The start spot lists carry that lift too, so moving this object onto
// one of their spots keeps the arch on the ground.
inline Node StartArch(const std::string& name, const Frame& road, bool active) {
    Node n = Spot(name, road);
    n.Active(active);
    Node arch = Arch("checker_flag", "checkpoint", 16.0f, 7.0f);
    arch.Pos({0, -kSpawnLift, 0});
    n.Child(arch);
    return n;
}

inline Node Light(const std::string& name, const Vec3& euler, J colour, float intensity, bool active) {
    Node n(name);
    n.Rot(engine::EulerToQuat(euler)).Active(active);
    n.Add(J{{"type", "Light"}, {"lightType", 1}, {"color", colour}, {"intensity", intensity}});
    return n;
}

// --- the interface ---------------------------------------------------------------------------

inline const char* const kInput = "VehicleInput";

// Both names are given without their type: the prefix is added here, and both presses go to the
// single VehicleInput object. The argument arrays are taken by value and moved into the bindings,
// so pass an empty array for a method without arguments, as the nitro buttons do.
inline Node Pedal(const std::string& name, const std::string& sprite, Anchor a, Vec2 size, Vec2 at,
                  const std::string& down, J downArgs, const std::string& up, J upArgs) {
    return Hold(name, sprite, "", a, size, at,
                J::array({Bind(kInput, "VehicleStandardInput." + down, std::move(downArgs))}),
                J::array({Bind(kInput, "VehicleStandardInput." + up, std::move(upArgs))}));
}

// A pedal or steering button: held, it sets its driver control to `held`; let go, back to 0.
inline Node ControlButton(const std::string& name, const std::string& sprite, Anchor a, Vec2 size, Vec2 at,
                          const std::string& control, double held) {
    // Press and release call the same method with different values. The left button, for example,
    // sends "steer" with -1 when pressed and "steer" with 0 when let go. Left and right therefore
    // share one control and differ by sign, as do accelerate and reverse.
    return Pedal(name, sprite, a, size, at, "OnScreenControl", J::array({control, held}), "OnScreenControl",
                 J::array({control, 0.0}));
}

// The bar starts full. The components that count down or show progress are given its path and set
// the fill from there; the race progress bar is built separately because it has to start empty.
inline Node FilledBar(const std::string& name, Anchor a, Vec2 size, Vec2 at) {
    Node n = Element(name, a, size, at);
    n.Add(J{{"type", "Image"},
            {"sprite", "bar_nitro"},
            {"imageType", 3},
            {"fillMethod", 0},
            {"fillAmount", 1.0}});
    return n;
}

// A full-screen panel, hidden until the game shows it.
inline Node Screen(const std::string& name, const std::string& sprite, bool active = false) {
    // Stretches over its parent with no margin and is inactive unless asked otherwise. The canvas
    // can therefore hold all these panels at once, and a panel shows when some component switches
    // it on.
    Node n = Picture(name, sprite, kStretch, {0, 0});
    n.Active(active);
    return n;
}

// Under the race place: how much of the way to the goal is behind the player.
inline Node RaceProgressBar(const std::string& path) {
    // The path must be the full path at which the caller hangs this bar, because the component
    // refers to the bar and its label by absolute path and cannot work it out from the tree. Hud
    // passes "Canvas/HUD/RacePlace/Progress", which repeats the value of kRaceHudPlace.
    Node bar = Element("Progress", kBottom, {300, 30}, {0, -22});
    bar.Add(J{{"type", "Image"}, {"sprite", "bar_race"}, {"imageType", 3}, {"fillMethod", 0}, {"fillAmount", 0.0}});
    bar.Child(Label("Percent", "0%", 24, kStretch, {0, 0}));
    bar.Add(J{{"type", "RaceProgress"}, {"bar", path}, {"percent", path + "/Percent"}});
    return bar;
}

// Where the vehicles are put. The drop zones show the second child of the vehicle's root, this
// object: it holds the parachute they open (second, after an empty first child), which keeps
// over the vehicle while it shows; the vehicles come after both.
inline Node VehicleParent() {
    Node parent("VehicleParent");
    parent.Child(Node("First"));
    Node chute("DropParachute");
    chute.Active(false).Add(Component("FollowPlayerVehicle"));
    chute.Child(Block("Canopy", "sphere", "neon_pink", {0, 4.8f, 0}, engine::Quat(1, 0, 0, 0), {5.5f, 1.6f, 5.5f}, false));
    for (int l = 0; l < 4; ++l)
        chute.Child(Block("Line" + std::to_string(l), "box", "metal",
                          {(l % 2 ? 1.0f : -1.0f) * 1.4f, 3.1f, (l < 2 ? 1.0f : -1.0f) * 1.1f},
                          engine::Quat(1, 0, 0, 0), {0.05f, 2.8f, 0.05f}, false));
    parent.Child(chute);
    return parent;
}

// "RED SEDAN": a vehicle's paint and body style as the HUD names it.
inline std::string VehicleTitle(int index) {
    // The index must lie within kDesigns, as nothing checks it here. A design with paint "car_red"
    // and style "sedan" first loses the "car_" prefix and becomes "red sedan", then "RED SEDAN".
    std::string paint = kDesigns[index].paint, style = kDesigns[index].style;
    if (paint.rfind("car_", 0) == 0) paint = paint.substr(4);
    // When the paint is named after the style itself, joining the two would say the same word
    // twice, so the word "truck" takes the second place.
    std::string title = paint == style ? style + " truck" : paint + " " + style;
    for (char& c : title)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

// The prefix repeats where Interface hangs this panel. Components inside refer to their labels and
// bars through it, and the controller's fields in BuildScene spell out the same paths, so moving
// an element between Top and DrivingControls means changing both.
inline Node Hud(const LevelSet& set) {
    const std::string hud = "Canvas/HUD/";
    Node panel = Group("HUD");
    // Stays off until the run begins: the start lights and the controls overlay both hold a
    // reference to this panel, so that driving controls do not show behind the opening choices.
    panel.Active(false);

    Node top = Group("Top");
    top.Child(Picture("CoinsIcon", "coin", kTopLeft, {80, 80}, {70, -60}));
    top.Child(Label("CoinsText", "0", 48, kTopLeft, {260, 80}, {250, -60}, Colour(1, 0.85f, 0.2f), 3));
    top.Child(Label("LevelText", "", 40, kTop, {600, 64}, {0, -50}));
    Node timerGroup = Group("TimerGroup", kTop, {420, 150}, {0, -170});
    Node timer = Label("Timer", "00:00", 64, kTop, {360, 80}, {0, -40});
    // The component sits on the label whose text it writes, and its second label is a child of the
    // same node. Hiding the timer therefore hides the finish time and the caption with it, while
    // the TIME OVER text is a sibling and can outlast it.
    timer.Add(J{{"type", "TimerCountDown"},
                {"timerText", hud + "Top/TimerGroup/Timer"},
                {"finishtime", hud + "Top/TimerGroup/Timer/FinishTime"},
                {"AdsLoading", "Canvas/TimerAdsLoading"}});
    // Beside the digits and under them, and hidden with the timer in a race.
    timer.Child(Label("TimeLabel", "TIME", 30, kLeft, {120, 40}, {-30, 0}, nullptr, 5));
    timer.Child(Label("FinishTime", "0 Sec", 30, kBottom, {300, 40}, {0, -30}));
    timerGroup.Child(timer);
    // This text starts active but scaled to zero, so it takes no space on screen until its scale
    // is raised. The component on the group receives the timer, this text and the caption in that
    // order.
    timerGroup.Child(Label("TimeOver", "TIME OVER", 72, kCentre, {600, 100}, {0, -120}, Colour(1, 0.2f, 0.2f))
                         .Scale(Vec3(0)));
    timerGroup.Add(J{{"type", "timeovertex"},
                     {"text", J::array({hud + "Top/TimerGroup/Timer", hud + "Top/TimerGroup/TimeOver",
                                        hud + "Top/TimerGroup/Timer/TimeLabel"})}});
    top.Child(timerGroup);
    top.Child(Tap("PauseButton", "icon_pause", "", kTopRight, {100, 100}, {-70, -70},
                  J::array({Bind(kGameManager, "GameManager.Pause")})));
    top.Child(Tap("RadioButton", "icon_radio", "", kTopRight, {100, 100}, {-185, -70},
                  J::array({Bind(kGameManager, "GameManager.Radiobtn")})));
    top.Child(Tap("ResetButton", "icon_reset", "", kTopRight, {100, 100}, {-300, -70},
                  J::array({Bind(kGameManager, "GameManager.resetbtn")})));
    top.Child(Tap("FlipButton", "icon_flip", "", kTopRight, {100, 100}, {-415, -70},
                  J::array({Bind(kGameManager, "GameManager.reset")})));
    // The level's messages, shown by its message volumes; each goes after a few seconds. They
    // stand under the clock (or the race place) between the corner columns, and wrap where the
    // screen is narrow.
    const char* const messages[] = {"BIG JUMP AHEAD: FULL SPEED!", "BOOST PAD AHEAD", "HAIRPIN: BRAKE NOW"};
    // Each message starts hidden and carries an objfalse with a time of 2.5. The three share one
    // position, so they are alternatives and not a column. Their names run from ModeText0 to
    // ModeText2, and the controller lists them in that order.
    for (int i = 0; i < 3; ++i)
        top.Child(Label("ModeText" + std::to_string(i), messages[i], 40, kTopBand, {-880, 160}, {0, -355})
                      .Active(false)
                      .Add(J{{"type", "objfalse"}, {"time", 2.5}}));
    // The two control layouts' nitro bars carry the same charge: they share one place.
    top.Child(Picture("NitroIcon", "nitro_icon", kTopLeft, {64, 64}, {60, -235}));
    top.Child(FilledBar("NitroBar", kTopLeft, {300, 34}, {260, -235}));
    top.Child(FilledBar("NitroBar1", kTopLeft, {300, 34}, {260, -235}));
    top.Child(Label("NitroLabel", "NITRO", 26, kTopLeft, {300, 34}, {260, -235}));
    top.Child(Label("Speed", "0", 64, kTopLeft, {220, 80}, {170, -315}, Colour(1, 1, 1), 5));
    top.Child(Label("SpeedUnit", "KM/H", 28, kTopLeft, {120, 40}, {340, -327}));
    for (const Node& story : StoryTexts(set, hud + "Top/"))
        top.Child(story);
    // Placed exactly over the coin icon but larger, 120 against 80, so that the effect appears to
    // come from the counter. It starts hidden.
    top.Child(Picture("CoinsAnimation", "coin", kTopLeft, {120, 120}, {70, -60}).Active(false));
    top.Child(parts::VehicleNameLine(hud + "Top/VehicleName", 36, VehicleTitle));
    panel.Child(top);

    Node controls = Group("DrivingControls");
    controls.Child(
        ControlButton("LeftButton", "arrow_left", kBottomLeft, {220, 220}, {170, 170}, "steer", -1));
    controls.Child(
        ControlButton("RightButton", "arrow_right", kBottomLeft, {220, 220}, {430, 170}, "steer", 1));
    // The wheel starts hidden and the two arrow buttons start shown, which matches the tick in the
    // pause menu and the picture in the controls overlay. A change of the default scheme has to be
    // made in all three places.
    Node wheel = Picture("SteeringWheel", "steering_wheel", kBottomLeft, {340, 340}, {290, 220}).Active(false);
    widgets::MakeSteeringWheel(wheel, hud + "DrivingControls/SteeringWheel", kInput);
    controls.Child(wheel);
    controls.Child(Picture("WheelLayout", "panel_dim", kBottomLeft, {380, 380}, {290, 220}).Active(false));
    controls.Child(Picture("ButtonsLayout", "panel_dim", kBottomLeft, {520, 260}, {300, 170}));
    // The right thumb's corner: the accelerator with nitro above it, brake and handbrake beside.
    controls.Child(ControlButton("AccelButton", "pedal_accelerate", kBottomRight, {200, 240}, {-170, 180},
                                 "throttle", 1));
    controls.Child(
        ControlButton("BrakeButton", "pedal_brake", kBottomRight, {200, 200}, {-400, 160}, "brake", 1));
    controls.Child(
        ControlButton("HandbrakeButton", "handbrake", kBottomRight, {160, 130}, {-400, 335}, "handbrake", 1));
    // Both nitro buttons fill the group, so the controller can show or hide the whole group as one
    // while the layout decides which button is in use. They call the same two input methods, so
    // either works alike for the driver.
    Node nitro = Group("NitroGroup", kBottomRight, {140, 140}, {-170, 385});
    for (int b = 0; b < 2; ++b) {
        // One nitro button per control layout, in the same place.
        Node button = Pedal(b ? "NitroButton1" : "NitroButton", "nitro", kCentre, {140, 140}, {0, 0},
                            "IsNitrodown", J::array(), "IsNitroup", J::array());
        button.Child(
            Picture("Pressed", "glow", kStretch, {0, 0}).Active(false)); // child 0: the pressed highlight
        button.Child(Label("Label", "NITRO", 24, kBottom, {140, 36}, {0, 12}));
        nitro.Child(button);
    }
    controls.Child(nitro);
    // The reverse button has the size and place of the accelerator and sends the same throttle
    // control with -1. The two are meant to take turns in that spot, so if one is moved or resized
    // the other has to follow.
    widgets::AddGearLever(controls, hud + "DrivingControls",
                          ControlButton("ReverseButton", "button_grey", kBottomRight, {200, 240}, {-170, 180},
                                        "throttle", -1));
    // The hearts sit at 50, 150 and 250 from the left edge: 80 wide with a step of 100 leaves gaps
    // of 20, and the last one ends at 290 in a group 360 wide. The controller lists them by name
    // from Heart0 to Heart2.
    Node hearts = Group("Hearts", kTopLeft, {360, 90}, {200, -150});
    for (int i = 0; i < 3; ++i)
        hearts.Child(Picture("Heart" + std::to_string(i), "heart", kLeft, {80, 80}, {50.0f + 100.0f * i, 0}));
    controls.Child(hearts);
    panel.Child(controls);
    panel.Child(RaceHudPlace().Child(RaceProgressBar(hud + "RacePlace/Progress")));
    panel.Child(Screen("BoosterParticle", "speed_lines"));
    adverts::DecorateHud(panel);
    return panel;
}

// The start-light gantry: a dark housing with three lamp sockets, drawn beneath the lamps that
// light in turn (red on the left, amber, green on the right) and a row of small bulbs that go
// out with green. Light 0 is the gantry's "all off" state: three unlit lamps over the sockets.
inline Node StartLights() {
    const std::string at = "Canvas/StartLights/";
    // The group hides as a whole and its startinglight component is disabled as well, so showing
    // the gantry and starting its sequence are two separate steps.
    Node lights = Group("StartLights", kTop, {700, 300}, {0, -300});
    lights.Active(false);
    // With lamps 160 wide at -210, 0 and 210, the outer edges reach 290 either side of the centre,
    // inside the housing's half width of 330. Sockets and lit lamps use the same numbers, which is
    // what keeps a lit lamp exactly over its socket.
    constexpr float kLampX[] = {-210, 0, 210};
    constexpr float kLamp = 160, kLampY = 12;
    // The row's name is put in front of each lamp's, giving SocketsLamp0 or Light0Lamp0. That
    // keeps these pictures from being confused with Light1 to Light3, which are direct children of
    // the gantry.
    const auto lamps = [&](const std::string& name, const char* sprite) {
        Node row = Group(name, kCentre, {660, 220});
        for (int i = 0; i < 3; ++i)
            row.Child(Picture(name + "Lamp" + std::to_string(i), sprite, kCentre, {kLamp, kLamp}, {kLampX[i], kLampY}));
        return row;
    };
    Node housing = Picture("Image", "start_lights", kCentre, {660, 220});
    housing.Child(lamps("Sockets", "lamp_unlit"));
    lights.Child(housing);
    J list = J::array();
    lights.Child(lamps("Light0", "lamp_unlit"));
    const char* const lit[] = {"light_red", "light_amber", "light_green"};
    // Lights 1 to 3 start hidden and each stands alone, with sprite and position taken from index
    // i - 1: light 2 uses "light_amber" at x 0. They are added after Light0, so they come later in
    // the child order than the unlit lamps they cover.
    for (int i = 1; i <= 3; ++i)
        lights.Child(Picture("Light" + std::to_string(i), lit[i - 1], kCentre, {kLamp, kLamp}, {kLampX[i - 1], kLampY})
                         .Active(false));
    // Lights 4 to 6 are the small bulbs at x -120, 0 and 120. Unlike the coloured lamps they are
    // left active, so they are lit from the start.
    for (int i = 4; i < 7; ++i)
        lights.Child(Picture("Light" + std::to_string(i), "light_deco", kCentre, {34, 34},
                             {-120.0f + 120.0f * static_cast<float>(i - 4), -88}));
    // The position in this list is the number in the light's name, so index 0 is the unlit row, 1
    // to 3 are the coloured lamps and 4 to 6 the bulbs. Any other order would make the sequence
    // switch the wrong lights.
    for (int i = 0; i < 7; ++i)
        list.push_back(at + "Light" + std::to_string(i));
    // One tap does two things: it skips the sequence, then hides the count. The count is a
    // separate object, so the second binding is needed to take it off the screen.
    Node skip = Tap("SkipButton", "button_skip", "SKIP", kBottom, {240, 90}, {0, -60},
                    J::array({Bind("Canvas/StartLights", "startinglight.Skips"),
                              Bind(at + "Count", "GameObject.SetActive", J::array({false}))}));
    skip.Add(J{{"type", "Skipbtn"}, {"time", 8}});
    lights.Child(skip);
    widgets::AddCount(lights, "Canvas/StartLights");
    lights.Add(J{{"type", "startinglight"},
                 {"enabled", false},
                 {"Light", list},
                 {"gameplay", "Canvas/HUD"},
                 {"image", at + "Image"},
                 {"Skipbtn", at + "SkipButton"}});
    return lights;
}

// Built as a picture and not with Screen, so it is not switched off here, unlike the other
// full-screen panels. It holds references to what comes next: the start lights, the aiming camera,
// the overview camera and the skip buttons, some of which are siblings elsewhere on the canvas.
inline Node ControlsOverlay() {
    const std::string c = "Canvas/Controlspanle/";
    Node overlay = Picture("Controlspanle", "panel_dim", kStretch, {0, 0});
    overlay.Child(Label("Title", "CHOOSE YOUR CONTROLS", 60, kTop, {1200, 100}, {0, -160}));
    overlay.Child(Tap("WheelChoice", "steering_wheel", "WHEEL", kCentre, {360, 360}, {-300, 0},
                      J::array({Bind("Canvas/Controlspanle", "selectcontrols.Streeing")})));
    overlay.Child(Tap("ButtonsChoice", "arrow_buttons", "BUTTONS", kCentre, {360, 360}, {300, 0},
                      J::array({Bind("Canvas/Controlspanle", "selectcontrols.Left")})));
    // Starts on the arrow buttons, the scheme of a first start. The sprite list given to the
    // component has the wheel first and the buttons second, the same order as the two choices
    // above.
    overlay.Child(Picture("SchemeImage", "arrow_buttons", kBottom, {200, 200}, {0, 200}));
    overlay.Add(
        J{{"type", "selectcontrols"},
          {"controls",
           J::array({"Canvas/HUD/DrivingControls/LeftButton", "Canvas/HUD/DrivingControls/RightButton",
                     "Canvas/HUD/DrivingControls/SteeringWheel", c + "SchemeImage", "Canvas/StartLights"})},
          {"contsprites", J::array({"steering_wheel", "arrow_buttons"})},
          {"counter", "Canvas/StartLights"},
          {"AimCamera", "MainCamera/AimCamera"},
          {"Camera", "OverviewCamera"},
          {"Gameplay", "Canvas/HUD"},
          {"Skipsbtn", "Canvas/StartLights/SkipButton"},
          {"Skipsbtn1", "Canvas/CharacterSkip"},
          {"Skipsbtn2", "Canvas/TutorialSkip"}});
    return overlay;
}

inline Node PauseMenu() {
    const std::string p = "Canvas/PausePanel/";
    Node pause = Screen("PausePanel", "panel_pause");
    // Laid out to fit the smallest canvas (125 % of a 16:9 or a 4:3 screen).
    pause.Child(Label("Title", "PAUSED", 72, kTop, {800, 110}, {0, -90}));
    pause.Child(Tap("Resume", "button_green", "RESUME", kCentre, {360, 120}, {0, 170},
                    J::array({Bind(kGameManager, "GameManager.Resume")})));
    pause.Child(Tap("Home", "button_blue", "HOME", kCentre, {360, 120}, {-390, 170},
                    J::array({Bind(kGameManager, "GameManager.Homep")})));
    pause.Child(Tap("Restart", "button_blue", "RESTART", kCentre, {360, 120}, {390, 170},
                    J::array({Bind(kGameManager, "GameManager.Restartp")})));
    pause.Child(IconTap("CoinPack", "button_video", "+500 COINS", kTopRight, {380, 110}, {-260, -80},
                    J::array({Bind(kGameManager, "GameManager.BuyCoinPack1")})));
    pause.Child(widgets::PromoTile("PromoTile", "Crosspromo", p + "PromoTile", "Pause", kBottomLeft, {170, 170},
                                   {130, 125}));

    // The controlswitch component sits on this group and not on the single buttons, so the sound,
    // scheme and quality taps all bind to this path and differ by method or argument.
    Node settings = Group("Settings", kCentre, {1400, 500}, {0, -80});
    settings.Child(Tap("SoundToggle", "sound_on", "", kCentre, {140, 140}, {-550, 80},
                       J::array({Bind(p + "Settings", "controlswitch.Switch1")})));
    const char* const scheme[] = {"WheelChoice", "ButtonsChoice"};
    // The wheel comes first, at x -200, and the buttons second, at 60. The order matches the ticks
    // array below, where entry 0 belongs to the wheel and entry 1 to the buttons.
    for (int i = 0; i < 2; ++i) {
        Node choice =
            Tap(scheme[i], i ? "arrow_buttons" : "steering_wheel", "", kCentre, {160, 160},
                {-200.0f + 260.0f * i, 80},
                J::array({Bind(p + "Settings", i ? "controlswitch.LeftRight" : "controlswitch.Streeing")}));
        // Ticked: the buttons, the scheme a first start has.
        choice.Child(Picture("Tick", "tick", kTopRight, {60, 60}, {-20, -20}).Active(i == 1));
        settings.Child(choice);
    }
    const char* const quality[] = {"LOW", "MEDIUM", "HIGH"};
    J highlights = J::array();
    // The loop index serves three ends: the button's x (-350, 0, 350), the argument sent to
    // GraphicQuality (0 for LOW, 2 for HIGH) and the place of its highlight in the list. Inserting
    // a level in the middle would shift the meaning of the numbers after it.
    for (int q = 0; q < 3; ++q) {
        Node b = Tap(std::string("Quality") + quality[q], "button_blue", quality[q], kCentre, {300, 100},
                     {-350.0f + 350.0f * q, -90},
                     J::array({Bind(p + "Settings", "controlswitch.GraphicQuality", J::array({q}))}));
        b.Child(Picture("Highlight", "glow_frame", kStretch, {20, 20}).Active(false));
        settings.Child(b);
        highlights.push_back(p + "Settings/Quality" + quality[q] + "/Highlight");
    }
    const std::string steering = "Canvas/HUD/DrivingControls/";
    // Both scheme switches, the pair of choices and the single toggle, receive this same array and
    // the same ticks, so whichever is used acts on the same driving controls and marks.
    const J controlbtn =
        J::array({steering + "LeftButton", steering + "RightButton", steering + "SteeringWheel"});
    const J ticks = J::array({p + "Settings/WheelChoice/Tick", p + "Settings/ButtonsChoice/Tick"});
    settings.Add(J{{"type", "controlswitch"},
                   {"controls", p + "Settings/SoundToggle"},
                   {"changeimage", J::array({"sound_on", "sound_off"})},
                   {"controlbtn", controlbtn},
                   {"tick", ticks},
                   {"hower", highlights}});
    // This button carries its own controlswitch1 and binds to itself, while its neighbours bind to
    // the group. Its image list starts with the arrow buttons, the picture it is created with; the
    // group's own image list is about sound instead.
    Node toggle = Tap("SchemeToggle", "arrow_buttons", "", kCentre, {160, 160}, {550, 80},
                      J::array({Bind(p + "Settings/SchemeToggle", "controlswitch1.Switch")}));
    toggle.Add(J{{"type", "controlswitch1"},
                 {"controls", p + "Settings/SchemeToggle"},
                 {"changeimage", J::array({"arrow_buttons", "steering_wheel"})},
                 {"controlbtn", controlbtn},
                 {"tick", ticks}});
    settings.Child(toggle);
    pause.Child(settings);
    // The same rebinding page as the menu's settings, so keys can be changed without leaving the run.
    pause.Child(Tap("ControlsButton", "button_blue", "CONTROLS", kCentre, {420, 100}, {0, -290},
                    J::array({settings::Open(settings::kControlsPage, true),
                              Bind(settings::kSounds, "ButtonSounds.PlayOneShotClip")})));
    return pause;
}

// The fail panel's line saying why the run was lost.
inline Node FailReasonLabel() {
    // The text is left empty because FailReasonText, on the same node, supplies the reason when
    // there is one to tell.
    Node n = Label("Reason", "", 50, kTop, {1400, 80}, {0, -250}, Colour(1, 0.6f, 0.45f));
    n.Add(J{{"type", "FailReasonText"}});
    return n;
}

inline Node CompletePanels() {
    // The result panels hang under this group, so their paths begin with "Canvas/EndPanels/". The
    // group itself stays active; it is the panels inside that are shown and hidden one at a time,
    // and a hidden group would hide them all.
    Node group = Group("EndPanels");
    Node complete = Screen("MissionCompletePanel", "panel_complete");
    // Laid out to fit the smallest canvas (125 % of a 16:9 screen): the test-drive card on the
    // left, the figures right of it, the buttons along the bottom.
    complete.Child(Label("Title", "LEVEL COMPLETE", 72, kTop, {1200, 110}, {0, -95}));
    const char* const resultNames[] = {"Level reward", "Coins collected", "Total"};
    const float resultRows[] = {200, 100, -20};
    // Captions and figures are separate labels that line up by sharing a y value: 200, 100 and
    // -20. The captions are centred at x -190 and the figures at 180, so a row moved here must be
    // moved in the three figure labels below as well.
    for (int i = 0; i < 3; ++i)
        complete.Child(Label(std::string("Caption") + std::to_string(i), resultNames[i], i == 2 ? 60 : 44, kCentre,
                             {560, 90}, {-190, resultRows[i]}, Colour(0.8f, 0.86f, 1.0f), 5));
    complete.Child(Label("RewardText", "0", 56, kCentre, {300, 90}, {180, 200}));
    complete.Child(Label("CollectedText", "0", 56, kCentre, {300, 90}, {180, 100}));
    complete.Child(Label("TotalText", "0", 72, kCentre, {300, 110}, {180, -20}, Colour(1, 0.85f, 0.2f)));
    complete.Child(Label("TotalText1", "0", 40, kTopRight, {300, 70}, {-200, -60}));
    // Next and home start hidden while the tripling button is shown at once. The controller gets
    // the three as one list, in the order next, home, double, so it can bring the first two in
    // later.
    complete.Child(Tap("NextButton", "button_green", "NEXT", kBottom, {360, 120}, {195, 140},
                       J::array({Bind(kGameManager, "GameManager.Next")}))
                       .Active(false));
    complete.Child(Tap("HomeButton", "button_blue", "HOME", kBottom, {360, 120}, {-195, 140},
                       J::array({Bind(kGameManager, "GameManager.Home")}))
                       .Active(false));
    complete.Child(Tap("DoubleButton", "button_video", "x3", kBottom, {380, 120}, {0, 300},
                       J::array({Bind(kGameManager, "GameManager.DoubleReward")})));
    complete.Child(Tap("UnlockButton", "button_blue", "GARAGE", kBottomRight, {260, 110}, {-150, 140},
                       J::array({Bind(kGameManager, "GameManager.Gargrbnt")})));
    // The promotion pictures belong to the result screens; the rating prompt hides them.
    complete.Child(widgets::PromoTile("PromoImage", "Crosspromo1", "Canvas/EndPanels/MissionCompletePanel/PromoImage",
                                      "Level_Complete", kBottomLeft, {220, 220}, {150, 150}));
    complete.Child(offers::TestDriveCard("Canvas/EndPanels/MissionCompletePanel"));
    group.Child(complete);
    // A second place to take the same reward: its watch button calls DoubleReward just as the one
    // on the completion panel does, while the other button declines.
    Node rewarded = Screen("RewardedPanel", "panel_reward");
    rewarded.Child(Label("AfterRewardText", "0", 72, kCentre, {600, 110}, {0, 60}));
    rewarded.Child(Tap("WatchButton", "button_video", "x3", kBottom, {380, 120}, {0, 300},
                       J::array({Bind(kGameManager, "GameManager.DoubleReward")})));
    rewarded.Child(Tap("NoThanks", "button_grey", "NO THANKS", kBottom, {380, 110}, {0, 140},
                       J::array({Bind(kGameManager, "GameManager.OnThanks")})));
    rewarded.Child(metagame::RatedStars());
    group.Child(rewarded);
    // The title, place and name labels start empty, and the GameWinController on this panel is
    // given the paths to them. Place0 is the winner's line and Place2 the third's, and the labels
    // go down the screen by 90 for each place.
    Node race = Screen("RaceCompletePanel", "panel_complete");
    race.Child(Label("WinText", "", 80, kTop, {1000, 120}, {0, -140}));
    race.Child(Label("PlayerPosition", "", 64, kCentre, {400, 100}, {0, 120}));
    for (int i = 0; i < 3; ++i)
        race.Child(Label("Place" + std::to_string(i), "", 48, kCentre, {700, 80}, {0, -40.0f - 90.0f * i}));
    race.Child(Tap("NextButton", "button_green", "NEXT", kBottom, {380, 120}, {260, 140},
                   J::array({Bind(kGameManager, "GameManager.Next")}))
                   .Active(false));
    race.Child(Tap("TryAgain", "button_blue", "RETRY", kBottom, {380, 120}, {-260, 140},
                   J::array({Bind(kGameManager, "GameManager.Mp_NextScene")})));
    // A lost race hides the retry button; home is the way out that every result keeps.
    race.Child(Tap("HomeButton", "button_blue", "HOME", kBottomLeft, {300, 110}, {200, 140},
                   J::array({Bind(kGameManager, "GameManager.Home")})));
    adverts::DecorateRaceResult(race, "Canvas/EndPanels/RaceCompletePanel", adverts::kRectangleUnit);
    race.Child(widgets::PromoTile("PromoImage1", "Crosspromo2", "Canvas/EndPanels/RaceCompletePanel/PromoImage1",
                                  "Race_Complete", kBottomRight, {300, 300}, {-200, 200}));
    // The decorations stand at x -400, 0 and 400. The first two are confetti and start hidden, the
    // third is the trophy and starts shown, though all three are handed over together as winobj.
    for (int i = 0; i < 3; ++i)
        race.Child(Picture("WinDecoration" + std::to_string(i), i < 2 ? "confetti" : "trophy", kTop,
                           {300, 300}, {-400.0f + 400.0f * i, -300})
                       .Active(i == 2));
    const std::string racePanel = "Canvas/EndPanels/RaceCompletePanel/";
    race.Add(J{{"type", "GameWinController"},
               {"firstPlacName", racePanel + "Place0"},
               {"SecondPlacName", racePanel + "Place1"},
               {"ThirdPlacName", racePanel + "Place2"},
               {"WinText", racePanel + "WinText"},
               {"playerPosition", racePanel + "PlayerPosition"},
               {"NextButton", racePanel + "NextButton"},
               {"tryAgain", racePanel + "TryAgain"},
               {"winobj", J::array({racePanel + "WinDecoration0", racePanel + "WinDecoration1",
                                    racePanel + "WinDecoration2"})}});
    group.Child(race);
    Node fail = Screen("MissionFailPanel", "panel_fail");
    fail.Child(Label("Title", "LEVEL FAILED", 72, kTop, {1200, 110}, {0, -95}));
    fail.Child(FailReasonLabel());
    fail.Child(Label("CoinsCaption", "Coins collected", 44, kCentre, {560, 90}, {-190, 100}, Colour(0.8f, 0.86f, 1.0f), 5));
    fail.Child(Label("TotalCaption", "Total", 60, kCentre, {560, 110}, {-190, -20}, Colour(0.8f, 0.86f, 1.0f), 5));
    fail.Child(Label("FailCoins", "0", 56, kCentre, {300, 90}, {180, 100}));
    fail.Child(Label("FailTotal", "0", 72, kCentre, {300, 110}, {180, -20}, Colour(1, 0.85f, 0.2f)));
    fail.Child(Tap("Retry", "button_green", "RETRY", kBottom, {360, 120}, {195, 140},
                   J::array({Bind(kGameManager, "GameManager.Restart")})));
    fail.Child(Tap("Home", "button_blue", "HOME", kBottom, {360, 120}, {-195, 140},
                   J::array({Bind(kGameManager, "GameManager.Home")})));
    fail.Child(IconTap("SkipLevel", "button_video", "SKIP LEVEL", kBottom, {380, 120}, {0, 300},
                   J::array({Bind(kGameManager, "GameManager.SkipLevelFailAd")})));
    fail.Child(offers::TestDriveCard("Canvas/EndPanels/MissionFailPanel"));
    adverts::DecorateFailPanel(fail);
    // The longer revive offer: twenty seconds to watch an advert and go on from the last save.
    const std::string offer = "Canvas/EndPanels/MissionFailPanel/ReviveOffer";
    // The offer is a small group inside the fail panel and shares the panel's visibility. Its
    // component counts from the label and bar given by path.
    Node revive1 = Group("ReviveOffer", kTopRight, {420, 300}, {-260, -260});
    revive1.Child(Label("Countdown", "20", 56, kTop, {300, 80}, {0, -40}));
    revive1.Child(FilledBar("Fill", kCentre, {360, 30}, {0, 20}));
    revive1.Child(Tap("Revive", "button_video", "REVIVE", kBottom, {360, 110}, {0, 70},
                      J::array({Bind(offer, "watchadtocontiou1.WatchADtoContiou")})));
    // This label has the same size and place as the revive button, because it takes the button's
    // spot once the offer has lapsed. It therefore starts hidden, and the two are not meant to
    // show together.
    revive1.Child(Label("Missed", "OFFER ENDED", 40, kBottom, {360, 110}, {0, 70}).Active(false));
    revive1.Add(J{{"type", "watchadtocontiou1"},
                  {"timerText", offer + "/Countdown"},
                  {"fillingbar", offer + "/Fill"},
                  {"rewardedbtn", offer + "/Revive"},
                  {"missit", offer + "/Missed"}});
    fail.Child(revive1);
    group.Child(fail);
    // The short revive offer is a full panel of its own. Its component is watchadtocontiou, while
    // the offer in the fail panel uses watchadtocontiou1: the names differ by one digit, and a
    // binding has to carry the type found on its own target.
    Node revive = Screen("WatchVideoAdPanel", "panel_revive");
    revive.Child(Label("Countdown", "5", 96, kCentre, {300, 140}, {0, 100}));
    revive.Child(FilledBar("Fill", kCentre, {600, 40}, {0, 0}));
    const std::string revivePanel = "Canvas/EndPanels/WatchVideoAdPanel";
    revive.Child(Tap("Continue", "button_video", "CONTINUE", kBottom, {420, 120}, {0, 160},
                     J::array({Bind(revivePanel, "watchadtocontiou.WatchADtoContiou")})));
    revive.Add(J{{"type", "watchadtocontiou"},
                 {"timerText", revivePanel + "/Countdown"},
                 {"fillingbar", revivePanel + "/Fill"}});
    group.Child(revive);
    // The message label is empty because writetext fills it from mystring. To change the wording,
    // edit mystring and not the label.
    Node chance = Screen("OnemoreChance", "panel_dim");
    chance.Child(Label("Message", "", 56, kCentre, {1400, 300}));
    chance.Add(J{{"type", "writetext"},
                 {"mystring", "Careful! One more hit and the run is over. Here is one more chance."},
                 {"storytext", "Canvas/EndPanels/OnemoreChance/Message"}});
    group.Child(chance);
    Node unlock = Screen("UnlockVehiclePop", "panel_unlock");
    unlock.Child(Label("Text", "NEW VEHICLE UNLOCKED", 64, kCentre, {1200, 120}));
    unlock.Child(Tap("OK", "button_green", "OK", kBottom, {300, 110}, {0, 160},
                     J::array({Bind(kGameManager, "GameManager.OKbtn")})));
    offers::DecorateUnlockPop(unlock, "Canvas/EndPanels/UnlockVehiclePop", kGameManager);
    group.Child(unlock);
    Node rate = Screen("RateUsPanel", "panel_rate");
    rate.Child(Label("Text", "Enjoying the game? Rate us!", 56, kCentre, {1200, 120}, {0, 150}));
    // The stars need the paths of the reward panel and of both promotion pictures, since rating
    // reaches outside its own panel. Those paths repeat the names given further up in this
    // function.
    metagame::AddRatingStars(rate, "Canvas/EndPanels/RateUsPanel/", "Canvas/EndPanels/RewardedPanel",
                             "Canvas/EndPanels/MissionCompletePanel/PromoImage",
                             "Canvas/EndPanels/RaceCompletePanel/PromoImage1");
    rate.Child(Tap("Rate", "button_green", "RATE", kBottom, {300, 110}, {-360, 160},
                   J::array({Bind(kGameManager, "GameManager.rateus")})));
    rate.Child(Tap("Later", "button_blue", "LATER", kBottom, {300, 110}, {0, 160},
                   J::array({Bind(kGameManager, "GameManager.rateuslater")})));
    rate.Child(Tap("No", "button_grey", "NO", kBottom, {300, 110}, {360, 160},
                   J::array({Bind(kGameManager, "GameManager.rateusno")})));
    group.Child(rate);
    return group;
}

// The loading panel: its scene loader fills the bar while the next screen loads; the tile
// promotes another game.
inline Node LoadingScreen() {
    // The scene loader sits on the panel itself, so it becomes active together with the panel, and
    // it finds the bar by its full path on the canvas.
    Node loading = Screen("LoadingPanel", "panel_loading");
    loading.Child(Label("Text", "LOADING...", 64, kCentre, {800, 100}, {0, 80}));
    loading.Child(FilledBar("Progress", kCentre, {900, 40}, {0, -40}));
    // A first level leads to no other game.
    Node promo = Tap("CrossPromo", "promo", "", kBottomRight, {300, 300}, {-200, 200},
                     J::array({Bind(kGameManager, "GameManager.AD1")}));
    promo.Add(J{{"type", "Objdisable"}});
    adverts::AddPromoClose(promo, "Canvas/LoadingPanel/CrossPromo");
    loading.Child(promo);
    loading.Add(J{{"type", "SceneLoader"}, {"progressBar", "Canvas/LoadingPanel/Progress"}});
    return loading;
}

// Children are added from back to front: the HUD first, then the panels, then the fades. The name
// given to each child is also the second part of the paths used across this scene, so the function
// fixes both the layering and the addresses.
inline Node Interface(const LevelSet& set) {
    Node canvas("Canvas");
    canvas.Layer("UI");
    canvas.Add(J{{"type", "RectTransform"}});
    canvas.Add(J{{"type", "Canvas"}, {"referenceResolution", J::array({1920, 1080})}});
    canvas.Child(Hud(set));
    // Drawn under every panel, below the race place at the right.
    metagame::AddGameplayGift(canvas);
    canvas.Child(StartLights());
    canvas.Child(ControlsOverlay());
    canvas.Child(PauseMenu());
    canvas.Child(settings::ControlsPanel(true));
    canvas.Child(CompletePanels());
    canvas.Child(JoystickPad());
    canvas.Child(
        Screen("TutorialOverview", "panel_overview")
            .Child(Label("Text", "Accelerate, steer and reach the finish!", 56, kCentre, {1400, 200}))
            .Child(Tap("SkipAhead", "button_video", "SKIP AHEAD", kBottomLeft, {380, 110}, {260, 120},
                       J::array({Bind(kGameManager, "GameManager.TurroeialSkipFnt")}))
                       .Add(Component("Skipbtndisable"))));
    // The skip button is a sibling of the overview panel and not a child, so it is shown and
    // hidden on its own. The controls overlay holds its path and also receives its tap.
    canvas.Child(Tap("TutorialSkip", "button_skip", "SKIP", kBottomRight, {240, 90}, {-200, 100},
                     J::array({Bind("Canvas/Controlspanle", "selectcontrols.TutorialOverview")}))
                     .Active(false));
    canvas.Child(
        Screen("CrazyModeView", "panel_overview")
            .Child(Label("Text", "HEROES: each character drives the next ramp", 56, kCentre, {1400, 200})));
    canvas.Child(Tap("CharacterSkip", "button_skip", "SKIP", kBottomRight, {240, 90}, {-200, 100},
                     J::array({Bind("Canvas/Controlspanle", "selectcontrols.SkipOverview")}))
                     .Active(false));
    Node waiting = Screen("WaitingPanel", "panel_dim");
    Node waitingText = Label("Text", "", 60, kCentre, {1400, 150});
    widgets::TypeInto(waitingText, "Canvas/WaitingPanel/Text", "Waiting for the other racers...");
    waiting.Child(waitingText);
    canvas.Child(waiting);
    // The opening group is active from the start, with an empty text that writetext1 fills while
    // the looping voice plays on the same node. The component is also given the driving controls
    // and the waiting panel, which lie outside this group.
    Node opening = Group("Opening");
    opening.Child(Label("Text", "", 48, kBottom, {1400, 100}, {0, 260}));
    opening.Child(Tap("Next", "button_green", "GO", kBottom, {300, 110}, {0, 120}, J::array()).Active(false));
    opening.Child(Tap("Skip", "button_skip", "SKIP", kBottomRight, {240, 90}, {-200, 100},
                      J::array({Bind("Canvas/Opening", "writetext1.Skipbtn")})));
    opening.Add(J{{"type", "AudioSource"}, {"clip", "voice_loop"}, {"loop", true}, {"playOnAwake", false}});
    opening.Add(J{{"type", "writetext1"},
                  {"storytext", "Canvas/Opening/Text"},
                  {"nullOnStart", true},
                  {"Controls", "Canvas/HUD/DrivingControls"},
                  {"button", "Canvas/Opening/Next"},
                  {"AudioSource", "Canvas/Opening"},
                  {"Skipbtns", "Canvas/Opening/Skip"},
                  {"WaitingPanel", "Canvas/WaitingPanel"}});
    canvas.Child(opening);
    canvas.Child(Tap("SkipCutscene", "button_skip", "SKIP", kBottomRight, {260, 100}, {-200, 120},
                     J::array({Bind(kGameManager, "GameManager.CutsceneSkip")}))
                     .Active(false));
    Node giftPanel = Screen("GiftPanel", "panel_gift");
    giftPanel.Child(Tap("NoThanks", "button_grey", "NO THANKS", kBottom, {380, 110}, {0, 140},
                        J::array({Bind(kGameManager, "GameManager.Nothanks1")}))
                        .Active(false));
    metagame::AddGiftPopupButtons(giftPanel);
    canvas.Child(giftPanel);
    Node offer = Screen("NewCarOffer", "panel_offer");
    offer.Child(Picture("Picture", "car_0", kCentre, {700, 400}));
    parts::DecorateCarOffer(offer, "Canvas/NewCarOffer", "Canvas/HUD/Top/VehicleName");
    canvas.Child(offer);
    canvas.Child(Label("AdText", "", 36, kBottom, {1200, 60}, {0, 40}));
    // Shown only while the device has no network: adverts and offers will not come.
    canvas.Child(Label("OfflineNotice", "NO CONNECTION: OFFERS ARE OFF", 30, kTopLeft, {700, 50}, {400, -340},
                       Colour(1, 0.6f, 0.3f))
                     .Add(Component("internetcheck")));
    canvas.Child(Label("SaveText", "CHECKPOINT SAVED", 56, kTop, {900, 90}, {0, -320}).Active(false));
    canvas.Child(Screen("PreComplete", "panel_dim"));
    canvas.Child(Screen("CoinsRewardPanel", "panel_reward"));
    canvas.Child(Screen("AdsLoadingPanel", "panel_loading").Child(adverts::AdsLoadingVeil()));
    canvas.Child(Screen("TimerAdsLoading", "panel_loading"));
    canvas.Child(LoadingScreen());
    // The three black fades look alike but are separate objects, because the controller has one
    // field for each. They come last so that they cover everything else on the canvas, the loading
    // panel included.
    canvas.Child(Screen("Fadeimagenew", "fade_black"));
    canvas.Child(Screen("NewFade", "fade_black"));
    canvas.Child(Screen("FadeinImag", "fade_black"));
    return canvas;
}

// --- the world -------------------------------------------------------------------------------

inline std::vector<std::string> Names(const std::vector<LevelInfo>& levels) {
    std::vector<std::string> out;
    for (const LevelInfo& l : levels)
        out.push_back(l.name);
    return out;
}

// The prefix is joined as it stands, so it must end with its own slash: "Audio/" and "Ring" give
// "Audio/Ring". No name is checked against the tree, so a misspelt one goes into the file
// unnoticed.
inline J ObjectList(const std::string& prefix, const std::vector<std::string>& names) {
    J list = J::array();
    for (const std::string& n : names)
        list.push_back(prefix + n);
    return list;
}

inline void BuildScene(const LevelSet& set, const std::vector<std::string>& vehicles,
                       const std::filesystem::path& content) {
    // Roots are written in the order they are added, which is why the controller can be placed
    // last.
    J roots = J::array();
    // A node is turned into JSON at the moment of the call, so it has to be complete by then. A
    // child attached to it afterwards would not reach the scene.
    auto add = [&](const Node& n) { roots.push_back(n.json()); };
    // Calling front on an empty vector is undefined, so the career, stunt, race, mega and parking
    // lists must each hold at least one level. The first level of each kind also decides where its
    // start arch, cut scenes or fixed camera stand.
    const Frame careerStart = set.career.front().start;
    Frame gtStart = set.gt.front().start;
    const Frame raceStart = set.race.front().start;

    Node environment("Environment");
    environment.Add(J{{"type", "SceneRenderSettings"},
                      {"skybox", "sky_day"},
                      {"fog", true},
                      {"fogStartDistance", 250.0},
                      {"fogEndDistance", 1200.0}});
    environment.Child(Light("DayLight", {50, -30, 0}, Colour(1, 0.96f, 0.84f), 1.0f, true));
    environment.Child(Light("NightLight", {60, 40, 0}, Colour(0.55f, 0.62f, 0.9f), 0.35f, false));
    add(environment);

    // Spots: where each level starts and ends, by list.
    std::vector<Frame> vehicleSpots = Starts(set.career);
    // Appended after the career starts, so its index equals the number of career levels. With 60
    // of them at indexes 0 to 59, free drive finds its spot at 60; inserting it anywhere else
    // would move the later levels onto wrong starts.
    vehicleSpots.push_back(set.freeDrive.start); // free drive plays "level" 60
    std::vector<Frame> parking, truck;
    // The two lists run in step, one entry for each parking level. The truck takes the level's
    // start as it is, while the other vehicles' spot is shifted along the start's own heading by
    // kMonsterTruckBack, with the yaw unchanged.
    for (const LevelInfo& l : set.parking) {
        truck.push_back(l.start);
        parking.push_back({l.start.position + Dir(l.start.yaw) * kMonsterTruckBack, l.start.yaw});
    }
    // Start lists are lifted to spawn height and end lists are not, because a finish stands on the
    // road while a vehicle is dropped onto it. The child names here are the last parts of the
    // paths given to the controller.
    Node spots("Spots");
    spots.Child(SpotList("StartPointPositions", Starts(set.career)));
    spots.Child(SpotList("EndPointPositions", Finishes(set.career), false));
    spots.Child(SpotList("MultiplayerEndPointPositions", Finishes(set.race), false));
    spots.Child(SpotList("MagaRampEndPointPositions", Finishes(set.mega), false));
    spots.Child(SpotList("GtStuntEndPointPositions", Finishes(set.gt), false));
    spots.Child(SpotList("VehiclePos", vehicleSpots));
    spots.Child(SpotList("VehiclePosGta", set.characterSpots));
    spots.Child(SpotList("CharacterSpawns", CharacterSpawns(set.characterSpots), false));
    spots.Child(SpotList("ParkingVehiclePos", parking));
    spots.Child(SpotList("MTVehiclePos", truck));
    add(spots);

    // These two parents are left empty here and handed to the controller as the places for levels
    // and for free drive.
    add(Node("LevelParent"));
    add(Node("FreeModeParent"));
    add(VehicleParent());
    add(SkipAheadRoad());
    // The three arches are named apart and just the career one starts active, so exactly one of
    // them is visible before the game type is known. The race has a banner of its own under
    // RaceObjects.
    add(StartArch("StartPoint", careerStart, true));
    add(StartArch("MagaRampStartPoint", set.mega.front().start, false));
    add(StartArch("GtStuntStartPoint", gtStart, false));

    Node race("RaceObjects");
    race.Child(StartArch("RaceBanner", raceStart, true));
    // The banner starts active; the grid marks, flags and trophy start hidden. The marks are
    // centred 6 m behind the start and are 10 m long, so they cover 1 to 11 m behind it.
    // MultiplayerObj lists these children in the order they are added here.
    race.Child(Node("RaceGrid")
                   .Active(false)
                   .Child(Block("Marks", "box", "asphalt_lines",
                                raceStart.position + Dir(raceStart.yaw) * -6.0f + Vec3(0, 0.02f, 0),
                                engine::EulerToQuat({0, raceStart.yaw, 0}), {16, 0.02f, 10}, false)));
    // This spot is 2 m higher than an ordinary one, which is why it is built by hand instead of
    // with Spot.
    race.Child(Node("RaceStart").Pos(raceStart.position + Vec3(0, kSpawnLift + 2.0f, 0)).Yaw(raceStart.yaw));
    race.Child(Node("RaceFlags")
                   .Active(false)
                   .Child(Block("Flag", "box", "checker_flag",
                                raceStart.position + RightOf(raceStart.yaw) * 12.0f + Vec3(0, 4, 0),
                                engine::EulerToQuat({0, raceStart.yaw, 0}), {0.1f, 2, 3}, false)));
    race.Child(Node("FirstPlace")
                   .Active(false)
                   .Child(Block("Trophy", "cylinder", "coin_gold", raceStart.position + Vec3(0, 3, 0),
                                engine::Quat(1, 0, 0, 0), {1, 2, 1}, false)));
    add(race);

    // The driving camera rig: the sky camera on its first child draws under the effect camera.
    Node rig("MainCamera");
    // The follower moves the rig, and the cameras below keep their places relative to it. The
    // driving camera has to stay the first child, since the rig's sky camera is looked for there.
    rig.Add(J{{"type", "CameraFollow"}});
    rig.Add(J{{"type", "AudioSource"}, {"clip", "win"}, {"playOnAwake", false}});
    // A wide view: the road ahead, with the car small at the bottom of the screen.
    Node driving = CameraObject("DrivingCamera", {0, 0, 0}, engine::Quat(1, 0, 0, 0), -1, true,
                                J{{"cullingMask", 0}, {"farClipPlane", 1500.0}, {"fieldOfView", 66.0}});
    // With an empty culling mask this camera draws no layer of objects and supplies the
    // background, at depth -1. The effect camera at depth 1 then draws the world over it. Both use
    // the same field of view and far distance; if one changes without the other, sky and road no
    // longer fit together.
    driving.Tag("MainCamera");
    driving.Add(J{{"type", "AudioListener"}});
    driving.Child(CameraObject("MotionBlur", {0, 0, 0}, engine::Quat(1, 0, 0, 0), 1, true,
                               J{{"clearFlags", 2}, {"farClipPlane", 1500.0}, {"fieldOfView", 66.0}}));
    driving.Child(Node("SpeedEffect").Active(false));
    driving.Child(Node("StuntEffect").Add(Component("repostion"))); // nearer and lower for tall vehicles
    rig.Child(driving);
    // The start's aiming view: higher and further back than the drive, the road ahead in view.
    const Vec3 aimEye{0, 7, -10};
    // The eye is relative to the rig: 7 m up and 10 m behind. The aim point is 16 m ahead at
    // ground height, so the view drops 7 m over 26 m, about 15 degrees.
    rig.Child(
        CameraObject("AimCamera", aimEye, Looking(aimEye, {0, 0, 16}), 5, false, J{{"fieldOfView", 70.0}}));
    add(rig);

    const Vec3 parkingEye = set.parking.front().start.position + Vec3(0, 70, 60);
    add(CameraObject("Parkingcam", parkingEye,
                     Looking(parkingEye, set.parking.front().start.position + Vec3(0, 0, 60)), 6, false));
    add(OnFootCamera(set.characterSpots));
    add(OnFootCharacter(set.characterSpots));
    const Vec3 overviewEye = careerStart.position + Vec3(0, 30, 40);
    // The eye is 30 m above the first career start and 40 m away along the world's z axis, so 50 m
    // from it in a straight line. The offset is not turned with the start's yaw, so the side it
    // looks from depends on how the road lies.
    add(CameraObject("OverviewCamera", overviewEye, Looking(overviewEye, careerStart.position), 3, false));
    add(RacePodium("MulitplayerNewEndingP", raceStart));

    // Where a won vehicle is shown: a podium with its own camera under every other one.
    const Vec3 stage{0, 400, -3000};
    // The podium is 1 m high and centred half a metre below the stage point, so its top is at that
    // point, and the vehicle's spot is 0.8 m above it. The stage is 400 m up and 3000 m out along
    // z, to keep it out of sight of the tracks.
    Node win("WinStage");
    win.Child(Block("Podium", "cylinder", "concrete", stage - Vec3(0, 0.5f, 0), engine::Quat(1, 0, 0, 0),
                    {16, 1, 16}));
    win.Child(Node("FinalVehiclePosition").Pos(stage + Vec3(0, 0.8f, 0)).Yaw(150));
    const Vec3 stageEye = stage + Vec3(0, 3.5f, 11);
    win.Child(CameraObject("StageCamera", stageEye, Looking(stageEye, stage + Vec3(0, 1, 0)), -10, true)
                  .Add(J{{"type", "Vehiclerefernce"}})); // keeps the podium's car in the middle
    add(win);

    // The name has to equal kInput, which the pedals bind to, and the controller's vsi field
    // spells it out as well.
    add(Node("VehicleInput").Add(J{{"type", "VehicleStandardInput"}}));

    Node audio("Audio");
    // Object names and clip names cross over here: the Background sources play the "radio_" clips
    // and the Radio sources play the "music_" clips. Go by the clip when changing a track. All
    // nine loop, and the counts must match the lists given to the controller as BgSound and
    // RadioSound.
    for (int i = 0; i < 2; ++i)
        audio.Child(Sound("Background" + std::to_string(i), "radio_" + std::to_string(i), true, 0.5f));
    for (int i = 0; i < 7; ++i)
        audio.Child(Sound("Radio" + std::to_string(i), "music_" + std::to_string(i), true, 0.6f));
    audio.Child(Sound("Coins", "coin"));
    audio.Child(Sound("Bottles", "crash"));
    audio.Child(Sound("CarHit", "hurdle"));
    audio.Child(Sound("PublicHit", "crash"));
    // Nitro is the one effect that loops, as it lasts for as long as the boost does; the others
    // here play once for each event.
    audio.Child(Sound("Nitro", "nitro", true));
    audio.Child(Sound("CheckPoint", "checkpoint"));
    audio.Child(Sound("Ring", "coin"));
    audio.Child(Sound("Hurdle", "hurdle"));
    audio.Child(Sound("StuntGate", "whoosh"));
    add(audio);

    Node cutscenes("Cutscenes");
    // Each k adds one scene for each of three game types, with the same staging at a different
    // start. The names, such as "Career1" or "Gt3", are built again from the same numbers when the
    // controller's lists are filled, so both loops must run from 1 to 3.
    for (int k = 1; k <= 3; ++k) {
        cutscenes.Child(Cutscene("Career" + std::to_string(k), k, careerStart));
        cutscenes.Child(Cutscene("Mega" + std::to_string(k), k, set.mega.front().start));
        cutscenes.Child(Cutscene("Gt" + std::to_string(k), k, gtStart));
    }
    add(cutscenes);

    Node props("GameplayProps");
    props.Child(Node("ParkingEnvironment")
                    .Active(false)
                    .Child(Light("LotLight", {70, 0, 0}, Colour(1, 0.9f, 0.7f), 0.4f, true)));
    // The display cars take an offered car's place once it was taken; each is an offer itself.
    for (int i = 0; i < 3; ++i)
        props.Child(
            Node(kDisplayCars[i])
                .Active(false)
                .Tag(tags::kParkedCar)
                .Add(J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({4.0f, 2.0f, 6.5f})}})
                .Child(Block("Body", "box",
                             i == 0   ? "car_red"
                             : i == 1 ? "car_blue"
                                      : "car_green",
                             {0, -0.2f, 0}, engine::Quat(1, 0, 0, 0), {2, 1.2f, 4.4f}, false)));
    // These two are empty, hidden nodes that exist so the controller's references have something
    // to resolve to.
    props.Child(Node("GtCarModel").Active(false));
    props.Child(Node("CoinsParticles").Active(false));
    add(props);

    add(Interface(set));
    // Shows an interstitial whenever it is switched on (the garage button, between characters).
    add(Node("AdsCaller")
            .Active(false)
            .Add(J{{"type", "Adscaller_Quarro"}, {"PanelName", "GamePlay_Panel"}}));

    // The object plays through the audio source on itself, so its own name is given as the
    // source's path.
    Node sounds("SoundManager");
    sounds.Add(J{{"type", "AudioSource"}, {"playOnAwake", false}});
    sounds.Add(J{{"type", "SoundManager"},
                 {"soundsAudioSource", "SoundManager"},
                 {"buttonClickClip", "click"},
                 {"BackClickClip", "back"},
                 {"AcceptClickClip", "accept"}});
    add(sounds);
    // The controls page's buttons sound through the kept sound player, as the menu's do.
    add(Node(settings::kSounds).Add(J{{"type", "ButtonSounds"}}));

    // The controller wakes last, once every object it refers to exists and is awake.
    const std::string hud = "Canvas/HUD/";
    const std::string ctl = hud + "DrivingControls/";
    const std::string end = "Canvas/EndPanels/";
    // Fields are filled by name, mostly with paths to objects added above. The spelling of the
    // keys, odd as some of it is, has to be kept, because it is what ties a value to its field.
    J gm{{"type", "GameManager"}};
    gm["vehicles"] = vehicles;
    // The name lists follow the order of the level vectors, as do the spot lists built earlier, so
    // one level index serves for the name, the start and the finish alike.
    gm["levels"] = Names(set.career);
    gm["MultiPlayerLevels"] = Names(set.race);
    gm["Flags"] = FlagPictures();
    gm["MagaRampLevels"] = Names(set.mega);
    gm["GtStuntLevels"] = Names(set.gt);
    gm["ParkingLevels"] = Names(set.parking);
    gm["freeMode"] = set.freeDrive.name;
    gm["GtaMagaRamp"] = set.characterMap.name;
    // These are names of prefabs and not paths in the scene. They have to match the finishes that
    // BuildPrefabs writes, where the file takes its name from the root node.
    gm["endingPoint"] =
        J::array({"EndingPoint0", "EndingPoint1", "EndingPoint2", "EndingPoint3", "RaceFinish"});
    gm["leveltime"] = set.leveltime;
    gm["levelsreward"] = set.levelsreward;
    gm["skyboxes"] = J::array({"sky_day", "sky_cloudy", "sky_sunset", "sky_night"});
    gm["vehicleindex"] = J::array({0, 11, 3, 23, 6});
    gm["VehicleParent"] = "VehicleParent";
    gm["followcheckpoint"] = "SkipAheadRoad/FinishLine"; // what the skip-ahead road's arrow points at
    gm["LevelParent"] = "LevelParent";
    gm["FreeModeParent"] = "FreeModeParent";
    gm["startPointObj"] = "StartPoint";
    gm["MagaRampstartPointObj"] = "MagaRampStartPoint";
    gm["GtStuntstartPointObj"] = "GtStuntStartPoint";
    gm["startPointPositions"] = "Spots/StartPointPositions";
    gm["endPointPositions"] = "Spots/EndPointPositions";
    gm["MultiplayerendPointPositions"] = "Spots/MultiplayerEndPointPositions";
    gm["MagaRampEndPointPositions"] = "Spots/MagaRampEndPointPositions";
    gm["GtStuntEndPointPositions"] = "Spots/GtStuntEndPointPositions";
    gm["vehiclePos"] = "Spots/VehiclePos";
    gm["vehiclePosGta"] = "Spots/VehiclePosGta";
    gm["ParkingvehiclePos"] = "Spots/ParkingVehiclePos";
    gm["MTvehiclePos"] = "Spots/MTVehiclePos";
    gm["FinalVehiclePosition"] = "WinStage/FinalVehiclePosition";
    gm["vsi"] = "VehicleInput";
    gm["maincam"] = "MainCamera";
    gm["MotionBlur"] = "MainCamera/DrivingCamera/MotionBlur";
    gm["AimCamera"] = "MainCamera/AimCamera";
    gm["Parkingcam"] = "Parkingcam";
    gm["CharacterCamer"] = "CharacterCamer";
    gm["CharacterController"] = "CharacterController";
    // Daylight comes first and night second, in step with the lights' starting state: the first is
    // on and the second off.
    gm["Light"] = J::array({"Environment/DayLight", "Environment/NightLight"});
    gm["BgSound"] = ObjectList("Audio/", {"Background0", "Background1"});
    gm["RadioSound"] =
        ObjectList("Audio/", {"Radio0", "Radio1", "Radio2", "Radio3", "Radio4", "Radio5", "Radio6"});
    gm["coinsSource"] = "Audio/Coins";
    gm["bottlesounds"] = "Audio/Bottles";
    gm["CarhitSound"] = "Audio/CarHit";
    gm["Publichitsound"] = "Audio/PublicHit";
    gm["NitroSound"] = "Audio/Nitro";
    gm["CheckPointSound"] = "Audio/CheckPoint";
    gm["Sounds"] = ObjectList("Audio/", {"Ring", "Hurdle", "StuntGate"});
    // This list mixes the controls themselves with the two layout pictures, in a fixed order:
    // left, right, wheel, then the wheel layout and the buttons layout. The pedals and hearts are
    // listed apart, under Controls, since they do not depend on the steering scheme.
    gm["carcontrols"] =
        ObjectList(ctl, {"LeftButton", "RightButton", "SteeringWheel", "WheelLayout", "ButtonsLayout"});
    gm["Controls"] = ObjectList(ctl, {"AccelButton", "BrakeButton", "NitroGroup", "Hearts"});
    gm["MultiplayerObj"] =
        ObjectList("RaceObjects/", {"RaceBanner", "RaceGrid", "RaceStart", "RaceFlags", "FirstPlace"});
    gm["CurrentLeveltxt"] = hud + "Top/LevelText";
    gm["coinsText"] = hud + "Top/CoinsText";
    gm["Speedtxt"] = hud + "Top/Speed";
    gm["adtext"] = "Canvas/AdText";
    gm["nosbtn"] = ctl + "NitroGroup";
    gm["ParkingEnvironment"] = "GameplayProps/ParkingEnvironment";
    gm["CrazyModeView"] = "Canvas/CrazyModeView";
    gm["Giftpack"] = "Canvas/Giftpack";
    gm["GiftPanel"] = "Canvas/GiftPanel";
    gm["Skipbtncutscene"] = "Canvas/SkipCutscene";
    gm["Fadeimagenew"] = "Canvas/Fadeimagenew";
    gm["gameplayPanel"] = "Canvas/HUD";
    gm["pausePanel"] = "Canvas/PausePanel";
    gm["joystickpos"] = "Canvas/Joystick";
    gm["NewFade"] = "Canvas/NewFade";
    gm["FadeinImag"] = "Canvas/FadeinImag";
    gm["WatchVideoAdPanel"] = end + "WatchVideoAdPanel";
    gm["missionFailPanel"] = end + "MissionFailPanel";
    gm["boosterparticle"] = hud + "BoosterParticle";
    gm["timerobj"] = hud + "Top/TimerGroup/Timer";
    gm["OnemoreChance"] = end + "OnemoreChance";
    gm["SaveText"] = "Canvas/SaveText";
    gm["PreComplete"] = "Canvas/PreComplete";
    gm["CoinsAimation"] = hud + "Top/CoinsAnimation";
    gm["CoinsRewardPanel"] = "Canvas/CoinsRewardPanel";
    gm["CoinsParticles"] = "GameplayProps/CoinsParticles";
    gm["TutorialOverview"] = "Canvas/TutorialOverview";
    gm["Controlspanle"] = "Canvas/Controlspanle";
    gm["LoadingPanel"] = "Canvas/LoadingPanel";
    gm["AdsLoadingPanel"] = "Canvas/AdsLoadingPanel";
    gm["Newcarwatchvideoad"] = "Canvas/NewCarOffer";
    gm["MulitplayerNewEndingP"] = "MulitplayerNewEndingP";
    gm["GtCarModel"] = "GameplayProps/GtCarModel";
    gm["ModeText"] = ObjectList(hud + "Top/", {"ModeText0", "ModeText1", "ModeText2"});
    gm["Hearts"] = ObjectList(ctl + "Hearts/", {"Heart0", "Heart1", "Heart2"});
    gm["Nosbar"] = hud + "Top/NitroBar";
    gm["Nosbar1"] = hud + "Top/NitroBar1";
    gm["orignal"] = "Canvas/NewCarOffer/Picture";
    gm["NosButton"] = ctl + "NitroGroup/NitroButton";
    gm["NosButton1"] = ctl + "NitroGroup/NitroButton1";
    gm["RaceButton"] = ctl + "AccelButton";
    gm["carsprite"] =
        J::array({"car_1", "car_4", "car_5", "car_11", "car_20", "car_22", "car_24", "car_25", "car_33"});
    gm["missionCompletePanel"] = end + "MissionCompletePanel";
    gm["RewardedPanel"] = end + "RewardedPanel";
    gm["RaceCompletePanel"] = end + "RaceCompletePanel";
    gm["UnlockVehiclePop"] = end + "UnlockVehiclePop";
    gm["unlockbtn"] = end + "MissionCompletePanel/UnlockButton";
    gm["Rateuspanel"] = end + "RateUsPanel";
    gm["promoimage"] = end + "MissionCompletePanel/PromoImage";
    gm["promoimage1"] = end + "RaceCompletePanel/PromoImage1";
    // The order is next, home, double. It differs from a left-to-right reading of the panel, so
    // rearranging the buttons on screen should not change this list.
    gm["button"] = ObjectList(end + "MissionCompletePanel/", {"NextButton", "HomeButton", "DoubleButton"});
    gm["rewardtex"] = end + "MissionCompletePanel/RewardText";
    gm["coinscollectreward"] = end + "MissionCompletePanel/CollectedText";
    gm["totallevelsreward"] = end + "MissionCompletePanel/TotalText";
    gm["totallevelsreward1"] = end + "MissionCompletePanel/TotalText1";
    gm["AfterRewardText"] = end + "RewardedPanel/AfterRewardText";
    gm["levelfailcoin"] = end + "MissionFailPanel/FailCoins";
    gm["levelfailtotalcoin"] = end + "MissionFailPanel/FailTotal";
    gm["canvas"] = "Canvas";
    gm["numOfiteration"] = 20;
    gm["rate"] = 0.05;
    // The display cars are named from the same constants that built them, so a changed vehicle
    // number reaches both the node and this reference.
    gm["threecars"] = ObjectList("GameplayProps/", {kDisplayCars[0], kDisplayCars[1], kDisplayCars[2]});
    gm["adscaller"] = "AdsCaller";
    gm["crossPromoTitle"] = "Offroad Rally Heroes";
    gm["crossPromoLink"] = "market://details?id=com.quarro.offroadrally";
    J cut = J::array(), mega = J::array(), gt = J::array(), cutPos = J::array(), megaPos = J::array(),
      gtPos = J::array();
    // Entry k - 1 of a scene list and of its mount list belong together: index 0 gives
    // "Cutscenes/Career1" and "Cutscenes/Career1/Mount". Pushing both in one loop keeps them in
    // step.
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        cut.push_back("Cutscenes/Career" + n);
        mega.push_back("Cutscenes/Mega" + n);
        gt.push_back("Cutscenes/Gt" + n);
        cutPos.push_back("Cutscenes/Career" + n + "/Mount");
        megaPos.push_back("Cutscenes/Mega" + n + "/Mount");
        gtPos.push_back("Cutscenes/Gt" + n + "/Mount");
    }
    gm["Cutscene"] = cut;
    gm["MegaCutscene"] = mega;
    gm["GtstuntCutscene"] = gt;
    gm["Cutscenepos"] = cutPos;
    gm["MegaCutscenepos"] = megaPos;
    gm["GtstuntCutscenepos"] = gtPos;
    // The component is added here with its fields complete, because the call copies the node into
    // the roots; a field set afterwards would be lost.
    add(Node(kGameManager).Add(gm));

    WriteDocument((content / "scenes" / "GamePlay.json").string(), roots);
}

struct Generated {
    std::size_t levels = 0, vehicles = 0;
};

// Everything the generator writes into `content` (levels/, vehicles/, prefabs/ and
// scenes/GamePlay.json) from the recipes in `recipes`.
inline Generated Generate(const std::filesystem::path& content, const std::filesystem::path& recipes) {
    // The levels have to come first, since the scene takes its positions and names from them, and
    // the vehicle names must be known before the controller is written. The prefab step makes its
    // own folder, while the scenes folder is made here before BuildScene writes into it.
    const LevelSet levels = BuildLevels(recipes, content);
    const std::vector<std::string> vehicles = BuildVehicles(content);
    BuildPrefabs(content);
    std::filesystem::create_directories(content / "scenes");
    BuildScene(levels, vehicles, content);
    // The extra 2 stands for the free-drive level and the character map, which are single members
    // of the set and not part of the five lists. With 60 career levels and 10 in each of the other
    // four lists, for example, the count would be 102.
    return {levels.career.size() + levels.race.size() + levels.mega.size() + levels.gt.size() +
                levels.parking.size() + 2,
            vehicles.size()};
}

} // namespace levelgen
