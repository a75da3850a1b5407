/*
 * Builds the node trees of the menu's garage as data: Showroom, ShowcaseCamera and
 * CustomizationCameras make the 3D side, GaragePanel and Customization the panels over it. Nothing
 * runs here; buttons are bound by path to component methods, and VehicleSelection on the garage
 * panel is handed the paths of the nodes it works with. The paths are plain strings that this code
 * does not check, so renaming a node means changing each path that names it. A vehicle has the
 * same index in the showroom, the path list and the figures from GarageStats.h.
 */
#pragma once

#include "GarageStats.h"
#include "MetaGame.h"
#include "Ui.h"

#include <string>
#include <vector>

// The garage of the menu scene: the showroom (a lit stand with the 35 garage vehicles, one shown
// at a time, and its showcase camera), the garage panel over it with the statistics bars, the
// price and the buy, advert, continue and browse buttons, the coin offers it opens when the
// balance is short, and the customisation view with its two orbit cameras.
namespace levelgen::garage {

// Ends in a slash and is joined directly, while kShowroom and kCars need a slash added. Each path
// is built from constants above it, so a constant must stay below the ones it uses.
inline const std::string kUi = "Canvas/";
inline const std::string kGaragePath = kUi + "Garage";
inline const std::string kShowroom = "Showroom";
inline const std::string kCars = kShowroom + "/Cars";
inline const std::string kCamera = "ShowroomCamera";
// Height of the stand's top over the showroom floor. The stand, cars, dust and focus point are all
// placed from it, so they move together when it changes.
inline constexpr float kStandTop = 0.35f;
inline constexpr float kStandRadius = 3.4f;

// Where the showcase camera rests and what it looks at: the stand sits 9 m ahead of it and a
// little to the right, so the car stands clear of the statistics card.
inline const Vec3 kCameraRest{6.8f, 2.1f, -3.75f};
// Looking down 9.75 degrees over 9 m drops the aim by about 1.55 m, from 2.1 to 0.55 at the stand,
// a little above its top at 0.35.
inline const Vec3 kCameraRestEuler{9.75f, -90, 0};
// Seen from the camera this is 6.8 + 2.2 = 9 m away along x and 3.75 - 2.35 = 1.4 m aside along z;
// moving one without the other shifts the car in the picture.
inline const Vec3 kStandCentre{-2.2f, 0, -2.35f};

// The size is written as the node's scale, and callers pass full extents: a cylinder of radius r
// gets 2 * r across, and one standing on the floor is centred at half its height.
inline Node Shape(const std::string& name, const std::string& shape, const std::string& material,
                  const Vec3& pos, const Vec3& size) {
    Node n(name);
    n.Pos(pos).Scale(size);
    Visual(n, shape, material);
    return n;
}

// The stand, its rings of light and the room around it; the cars stand on it turned so the
// camera first sees them from the front quarter.
inline Node Showroom() {
    Node room(kShowroom);
    room.Pos(kStandCentre);
    room.Add(J{{"type", "SceneRenderSettings"},
               {"skybox", "sky_sunset"},
               {"fog", true},
               {"fogStartDistance", 20.0},
               {"fogEndDistance", 70.0}});
    // 0.1 thick and centred at -0.05, so its upper face is at height 0, where the stand and the
    // columns begin.
    room.Child(Shape("Floor", "cylinder", "car_black", {0, -0.05f, 0}, {80, 0.1f, 80}));
    room.Child(Shape("Stand", "cylinder", "metal", {0, kStandTop / 2, 0},
                     {2 * kStandRadius, kStandTop, 2 * kStandRadius}));
    // A disc 0.01 thick whose centre is 0.005 above the stand, so it lies on the metal instead of
    // sharing a surface with it. Being 0.3 narrower, it leaves a metal rim of 0.15 all round.
    room.Child(Shape("StandTop", "cylinder", "car_silver", {0, kStandTop + 0.005f, 0},
                     {2 * kStandRadius - 0.3f, 0.01f, 2 * kStandRadius - 0.3f}));
    // 0.7 wider than the stand, so a glowing ring of 0.35 shows around its foot.
    room.Child(Shape("StandGlow", "cylinder", "neon_blue", {0, 0.02f, 0},
                     {2 * kStandRadius + 0.7f, 0.04f, 2 * kStandRadius + 0.7f}));
    // Light columns round the room, far enough to frame the car from every side.
    for (int k = 0; k < 8; ++k) {
        // Steps of 45 degrees. The added 0.39 radians is about half a step, which keeps the
        // columns off the room's axes.
        const float a = 3.14159265f * 2 * static_cast<float>(k) / 8 + 0.39f;
        const Vec3 at{std::sin(a) * 13, 0, std::cos(a) * 13};
        room.Child(
            Shape("Column" + std::to_string(k), "box", "car_black", at + Vec3(0, 3, 0), {0.8f, 6, 0.8f}));
        // Pulled 0.42 towards the middle, just past the column's half width of 0.4, so the strip
        // stands out of the side that faces the car. At 5.6 tall it stops 0.2 short of the column
        // at both ends.
        room.Child(Shape("ColumnLight" + std::to_string(k), "box", k % 2 ? "neon_blue" : "neon_pink",
                         at + Vec3(0, 3, 0) - glm::normalize(at) * 0.42f, {0.2f, 5.6f, 0.2f}));
    }
    Node key("KeyLight");
    key.Rot(engine::EulerToQuat({40, -70, 0}));
    key.Add(J{{"type", "Light"}, {"lightType", 1}, {"color", Colour(1, 0.97f, 0.92f)}, {"intensity", 1.15}});
    room.Child(key);

    Node cars("Cars");
    cars.Yaw(140);
    for (int i = 0; i < kGarageVehicles; ++i) {
        Node holder(VehicleName(i));
        // Only vehicle 0 starts shown, which agrees with the garage panel, where Previous starts
        // hidden. StandLift differs per vehicle and puts the wheels, not the origin, at the height
        // of the stand's top.
        holder.Pos({0, kStandTop + StandLift(i), 0}).Active(i == 0);
        holder.Add(J{{"type", "ShowroomModel"}, {"vehicle", VehicleName(i)}});
        cars.Child(holder);
    }
    // Child stores a copy, so the holders must all be added to cars before this call.
    room.Child(cars);
    Node dust("Dust");
    dust.Pos({0, kStandTop + 0.1f, 0});
    // Neither loops nor plays by itself, and with an emission rate of 0 its particles come from
    // the burst of 40. VehicleSelection is given its path as "dust".
    dust.Add(J{{"type", "ParticleSystem"},
               {"kind", "dust"},
               {"playOnAwake", false},
               {"loop", false},
               {"duration", 0.6},
               {"startLifetime", 0.9},
               {"startSpeed", 3.5},
               {"startSize", 0.6},
               {"startColor", J::array({0.8, 0.82, 0.9, 0.5})},
               {"emissionRate", 0},
               {"burstCount", 40}});
    room.Child(dust);
    // The point the customisation cameras circle: the middle of the car on the stand.
    room.Child(Node("Focus").Pos({0, kStandTop + 0.8f, 0}));
    return room;
}

inline Node ShowcaseCamera() {
    Node camera(kCamera);
    camera.Pos(kCameraRest).Rot(engine::EulerToQuat(kCameraRestEuler));
    camera.Add(J{{"type", "Camera"}, {"depth", 0}, {"fieldOfView", 40}});
    // Starts disabled. The two pads it names are the invisible halves of the screen that
    // GaragePanel builds under TouchPads, so those names must agree.
    camera.Add(J{{"type", "SelectionCamMovemoment"},
                 {"enabled", false},
                 {"touchPad", kGaragePath + "/TouchPads/Left"},
                 {"touchPad1", kGaragePath + "/TouchPads/Right"}});
    return camera;
}

// The customisation view's cameras: an orbit with presets and a smoothed close-up.
inline std::vector<Node> CustomizationCameras() {
    const std::string focus = kShowroom + "/Focus";
    // Both cameras start inactive and have depth 1 against the showcase camera's 0. They circle
    // the showroom's Focus node, so moving the stand carries their target along.
    Node orbit("CustomizeCamera");
    orbit.Active(false).Pos({5, 2, -7}).Rot(engine::EulerToQuat({12, -55, 0}));
    orbit.Add(J{{"type", "Camera"}, {"depth", 1}, {"fieldOfView", 68}});
    orbit.Add(J{{"type", "CameraRotate"},
                {"targetObject", focus},
                {"averageDistance", 5.5},
                {"minDistance", 3.5},
                {"maxDistance", 9.0}});
    orbit.Add(J{{"type", "testingcam"}, {"NextCam", "DetailCamera"}});
    Node detail("DetailCamera");
    detail.Active(false).Pos({0, 2, -9});
    detail.Add(J{{"type", "Camera"}, {"depth", 1}, {"fieldOfView", 55}});
    detail.Add(J{{"type", "CameraDrag"},
                 {"TargetLookAt", focus},
                 {"Distance", 6.0},
                 {"DistanceMin", 3.5},
                 {"DistanceMax", 10.0},
                 {"Y_MinLimit", -5.0}});
    // Each camera names the other as NextCam, which closes the loop between the two views;
    // renaming one means changing its partner too.
    detail.Add(J{{"type", "testingcam"}, {"NextCam", "CustomizeCamera"}});
    return {orbit, detail};
}

// Binds to VehicleSelection on the garage panel, which GaragePanel adds last. The operation is
// joined on as text, so a misspelt one still builds.
inline J Garage(const std::string& op, J args = J::array()) {
    return Bind(kGaragePath, "VehicleSelection." + op, std::move(args));
}

inline Node StatRow(const std::string& name, const std::string& label, float y) {
    Node row = Group(name, kTopLeft, {560, 70}, {330, y});
    row.Child(Label("Label", label, 34, kLeft, {220, 60}, {110, 0}, nullptr, 3));
    row.Child(Picture("Track", "bar_track", kRight, {320, 22}, {-170, 0}, Colour(1, 1, 1, 0.15f)));
    // Same anchor, size and offset as the track, so the fill covers it exactly. It starts at 0,
    // and VehicleSelection gets the bar's path to fill it from the vehicle's figures.
    Node bar = Element("Bar", kRight, {320, 22}, {-170, 0});
    bar.Add(J{{"type", "Image"},
              {"sprite", "bar_stat"},
              {"color", Colour(0.25f, 0.8f, 1)},
              {"imageType", 3},
              {"fillMethod", 0},
              {"fillAmount", 0.0}});
    row.Child(bar);
    return row;
}

// The coin offers opened when a vehicle costs more than the balance.
inline Node CoinOffers() {
    // The offers and texts below are addressed from this path, so it must follow the panel's name
    // and its place under the garage panel.
    const std::string at = kGaragePath + "/CoinOffers/";
    Node panel = Picture("CoinOffers", "panel_dim", kStretch, {0, 0});
    panel.Active(false);
    Node box = Picture("Box", "popup", kCentre, {1300, 700});
    box.Child(Label("Title", "NOT ENOUGH COINS", 70, kTop, {1100, 110}, {0, -80}, Colour(1, 0.85f, 0.2f)));
    box.Child(Label("Text", "Watch a video to earn coins", 40, kTop, {1100, 70}, {0, -170}));
    box.Child(Label("Balance", "0", 48, kTop, {500, 70}, {0, -240}, Colour(1, 0.85f, 0.2f)));
    const char* const offers[] = {"BuyCoinPack1", "BuyCoinPack2", "BuyCoinPack3"};
    for (int k = 0; k < 3; ++k) {
        // Centres at -380, 0 and 380 with a width of 340 leave gaps of 40. The nodes are numbered
        // from 1, as the reward paths given to IAPPanel expect.
        Node offer = Tap("Offer" + std::to_string(k + 1), "button_video", "", kCentre, {340, 200},
                         {-380.0f + 380.0f * static_cast<float>(k), -60},
                         J::array({Bind(at + "Box", std::string("IAPPanel.") + offers[k])}));
        offer.Child(Label("Reward", "", 44, kStretch, {0, 0}));
        box.Child(offer);
    }
    box.Child(Tap(
        "Close", "close", "", kTopRight, {110, 110}, {-70, -70},
        J::array({Garage("CloseNotEnoughCashPanel"), Bind("ButtonSounds", "ButtonSounds.BackOneShotClip")})));
    // Sits on the box rather than on the dimmed panel, because the offer buttons bind to the path
    // of Box.
    box.Add(J{{"type", "IAPPanel"},
              {"coinsText", at + "Box/Balance"},
              {"reward1Text", at + "Box/Offer1/Reward"},
              {"reward2Text", at + "Box/Offer2/Reward"},
              {"reward3Text", at + "Box/Offer3/Reward"}});
    panel.Child(box);
    return panel;
}

inline Node Customization() {
    Node panel = Group("GarageCustom");
    panel.Active(false);
    // Invisible but stretched over the whole view, so a drag can start wherever no button is.
    Node drag = Picture("DragArea", "pad", kStretch, {0, 0}, {0, 0}, Colour(1, 1, 1, 0));
    // One drag area serves both cameras: the start and end of a drag go to the orbit's
    // CameraRotate, the movement to the close-up's CameraDrag.
    drag.Add(J{{"type", "EventTrigger"},
               {"beginDrag", J::array({Bind("CustomizeCamera", "CameraRotate.OnBeginDrag")})},
               {"endDrag", J::array({Bind("CustomizeCamera", "CameraRotate.OnEndrag")})},
               {"drag", J::array({Bind("DetailCamera", "CameraDrag.OnDrag")})}});
    panel.Child(drag);
    panel.Child(Label("Title", "CUSTOMIZE", 80, kTop, {1000, 120}, {0, -90}));
    // Runs parallel to kDrag: entry k of both tables belongs to the same button. For k = 3 BODY
    // calls SetBodyPaintPos on the orbit and SetBodyPos on the close-up. A new preset needs an
    // entry in each table, a higher loop bound and new spacing.
    static const char* const kRotate[][2] = {{"MAIN", "SetMianPos"},           {"HOOD", "SetHoodPaintPos"},
                                             {"ROOF", "SetRoofPaintPos"},      {"BODY", "SetBodyPaintPos"},
                                             {"GLASS", "SetWindowPaintPos"},   {"RIMS", "SetRimPos"},
                                             {"STANCE", "SetTuningStancePos"}, {"LED", "SetLEDPos"},
                                             {"VINYLS", "SetVinylsPos"},       {"TUNING", "SetUpgradePos"}};
    static const char* const kDrag[] = {"SetMianPos",   "SetHoodPos", "SetRoofPos",         "SetBodyPos",
                                        "SetWindowPos", "SetRimPos",  "SetTuningStancePos", "SetLEDPos",
                                        "SetVinylsPos", "Reset"};
    Node presets = Group("Presets", kBottom, {1880, 120}, {0, 160});
    // Centres run from -837 to -837 + 186 * 9 = 837, so the row is symmetric. Buttons 178 wide
    // leave gaps of 8, and the outer edges at 926 stay inside the group's half width of 940.
    for (int k = 0; k < 10; ++k)
        presets.Child(Tap(kRotate[k][0], "button_blue", kRotate[k][0], kCentre, {178, 90},
                          {-837.0f + 186.0f * static_cast<float>(k), 0},
                          J::array({Bind("CustomizeCamera", std::string("CameraRotate.") + kRotate[k][1]),
                                    Bind("DetailCamera", std::string("CameraDrag.") + kDrag[k]),
                                    Bind("ButtonSounds", "ButtonSounds.PlayOneShotClip")})));
    panel.Child(presets);
    // Each of these two buttons calls the camera of the view it is named for, while its label
    // names the view that camera has as NextCam.
    panel.Child(Tap("OrbitView", "button_grey", "CLOSE-UP", kTopLeft, {280, 100}, {480, -90},
                    J::array({Bind("CustomizeCamera", "testingcam.Cam")})));
    panel.Child(Tap("CloseUpView", "button_grey", "ORBIT", kTopLeft, {280, 100}, {180, -90},
                    J::array({Bind("DetailCamera", "testingcam.Cam")})));
    panel.Child(Tap("Close", "close", "", kTopRight, {120, 120}, {-110, -90},
                    J::array({Bind(kUi + "GarageCustom", "CustomizationView.Close")})));
    panel.Add(J{{"type", "CustomizationView"},
                {"garage", kGaragePath},
                {"orbitCamera", "CustomizeCamera"},
                {"detailCamera", "DetailCamera"}});
    return panel;
}

// The garage panel: see-through, so the showroom behind it is the picture.
inline Node GaragePanel(const Node& hint) {
    const std::string at = kGaragePath + "/";
    Node panel = Group("Garage");
    panel.Active(false);
    Node pads = Group("TouchPads");
    // Each pad covers one half of the screen at full height, with no alpha so the car shows
    // through. The side is made a string before the comparison because == on two char pointers
    // would compare addresses.
    for (const char* side : {"Left", "Right"}) {
        Node pad = Picture(
            side, "pad", std::string(side) == "Left" ? Anchor{{0, 0}, {0.5f, 1}} : Anchor{{0.5f, 0}, {1, 1}},
            {0, 0}, {0, 0}, Colour(1, 1, 1, 0));
        pad.Add(J{{"type", "TouchPad"}});
        pads.Child(pad);
    }
    panel.Child(pads);
    // The title heads the statistics card, clear of the coin buttons at the top right.
    panel.Child(Label("Title", "GARAGE", 84, kTopLeft, {600, 110}, {330, -65}, Colour(1, 0.85f, 0.2f)));
    panel.Child(Label("SwipeHint", "SWIPE OR USE THE ARROW KEYS TO TURN", 26, kTopLeft, {600, 40}, {330, -135},
                      Colour(1, 1, 1, 0.6f)));

    Node card = Picture("Card", "panel_card", kTopLeft, {600, 330}, {330, -325});
    card.Child(StatRow("Speed", "SPEED", -80));
    card.Child(StatRow("Braking", "BRAKING", -160));
    card.Child(StatRow("Handling", "HANDLING", -240));
    panel.Child(card);

    // Hidden at first because the showroom opens on vehicle 0, which has nothing before it.
    panel.Child(Tap("Previous", "prev", "", kLeft, {140, 160}, {110, -40}, J::array({Garage("Previous")}))
                    .Active(false));
    panel.Child(Tap("Next", "next", "", kRight, {140, 160}, {-110, -40}, J::array({Garage("Next")})));
    // The price sits on the buy button, so it shows exactly while the vehicle can be bought.
    Node buy = Picture("Buy", "button_green", kBottomRight, {380, 130}, {-250, 150});
    buy.Active(false).Add(J{{"type", "Button"}, {"onClick", J::array({Garage("BuyVehicle")})}});
    buy.Child(Label("Label", "BUY", 40, kLeft, {140, 100}, {85, 0}));
    buy.Child(Picture("Coin", "coin", kLeft, {60, 60}, {190, 0}));
    buy.Child(Label("PriceText", "", 44, kLeft, {170, 100}, {310, 0}, Colour(1, 0.9f, 0.35f), 3));
    panel.Child(buy);
    panel.Child(Tap("Unlock", "button_video", "FREE", kBottomRight, {380, 130}, {-660, 150},
                    J::array({Garage("watchvideoadtounlock")}))
                    .Active(false));
    panel.Child(Tap("Continue", "button_green", "CONTINUE", kBottomRight, {380, 130}, {-250, 150},
                    J::array({Garage("Continue")})));
    // Calls the same operation as Continue; VehicleSelection receives the two as selectButton1 and
    // selectButton.
    panel.Child(Tap("Drive", "button_play", "DRIVE", kBottomRight, {380, 130}, {-660, 150},
                    J::array({Garage("Continue")})));
    panel.Child(
        Tap("Back", "button_back", "", kBottomLeft, {150, 130}, {140, 120}, J::array({Garage("Back")})));
    // Also puts the orbit camera on its main preset, the one behind MAIN, so the view does not
    // depend on the preset used last.
    panel.Child(Tap("Customize", "setting", "", kBottomLeft, {150, 130}, {330, 120},
                    J::array({Garage("customization"), Bind("CustomizeCamera", "CameraRotate.SetMianPos"),
                              Bind("ButtonSounds", "ButtonSounds.PlayOneShotClip")})));
    // Calls BuyCoinPack1 on VehicleSelection, whereas the first offer in CoinOffers calls the
    // method of that name on IAPPanel.
    panel.Child(IconTap("CoinsVideo", "button_video", "+1000", kTopRight, {260, 90}, {-520, -75},
                    J::array({Garage("BuyCoinPack1")})));
    panel.Child(Node("AdsCaller")
                    .Active(false)
                    .Add(J{{"type", "Adscaller_Quarro"}, {"PanelName", "Vehicle_Selection"}}));
    panel.Child(CoinOffers());
    // The Tutorial list below looks for Garage/Hint1, so the caller has to pass a node with that
    // name.
    panel.Child(hint);
    metagame::AddGift(panel, at);

    J vehicles = J::array(), race = J::array(), brake = J::array(), handling = J::array(),
      prices = J::array();
    for (int i = 0; i < kGarageVehicles; ++i)
        vehicles.push_back(kCars + "/" + VehicleName(i));
    // Figures returns one entry per vehicle in index order, so the four lists line up with the
    // paths above. The first price is 0 and each later one is at least 100 above the one before.
    for (const VehicleFigures& f : Figures()) {
        race.push_back(f.race);
        brake.push_back(f.brake);
        handling.push_back(f.handling);
        prices.push_back(f.price);
    }
    // Ties the panel to the nodes built above and to others elsewhere under the canvas. The bar
    // paths follow the row names given to StatRow, as in Card/Speed/Bar.
    panel.Add(J{{"type", "VehicleSelection"},
                {"selectButton", at + "Continue"},
                {"selectButton1", at + "Drive"},
                {"buyButton", at + "Buy"},
                {"watchvideoadunlock", at + "Unlock"},
                {"mainPanel", kUi + "MainPanel"},
                {"modeSelectionPanel", kUi + "ModePanel"},
                {"notEnoughCashPanel", at + "CoinOffers"},
                {"vehicles", vehicles},
                {"raceFillBar", at + "Card/Speed/Bar"},
                {"brakeFillBar", at + "Card/Braking/Bar"},
                {"handlingFillBar", at + "Card/Handling/Bar"},
                {"race", race},
                {"brake", brake},
                {"handling", handling},
                {"prices", prices},
                {"priceText", at + "Buy/PriceText"},
                {"coinsText", kUi + "CoinsBar/CoinsText"},
                {"next", at + "Next"},
                {"perivous", at + "Previous"},
                {"allcars", kCars},
                {"coinsbar", kUi + "CoinsBar"},
                {"camer", kCamera},
                {"touchpad", at + "TouchPads"},
                {"custompanel", kUi + "GarageCustom"},
                {"Tutorial", J::array({at + "Hint1", kUi + "ModePanel/Hint2"})},
                {"dust", kShowroom + "/Dust"},
                {"Adscaller", at + "AdsCaller"},
                {"Giftbtn", at + "Giftpack"},
                {"FakeLoading", kUi + "FakeLoading"}});
    return panel;
}

} // namespace levelgen::garage
