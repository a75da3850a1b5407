#pragma once

#include "Shapes.h"
#include "Ui.h"

#include <string>

// The parts a player's vehicle carries besides its model and driving components, and the HUD
// pieces that show which vehicle is driven.
namespace levelgen::parts {

// Where the follow camera's pivot sits: just over the roof at the middle, which the camera table
// of level set-up is tuned for. The monster truck's stands over its tail and higher: the table's
// height and distance for it suit a smaller truck, and from the middle our big body filled the
// lower third of the screen, hid its own wheels and the road just ahead of it.
template <class Style> inline Vec3 CameraPivotAt(const Style& s, float top) {
    if (std::string(s.name) == "monster") return {0, top + 1.0f, -s.length * 0.5f};
    return {0, top + 0.6f, 0};
}

// The win celebration (the vehicle's third child, shown when the level is won): one of three
// stunt clips in turn over the wins of a session, and neon party rims standing in for the wheels
// while it shows.
template <class Style> inline void DecorateCelebration(Node& celebration, const std::string& vehicle, const Style& s) {
    const std::string at = vehicle + "/Celebration";
    celebration.Add(J{{"type", "Animator"}, {"controller", "VehicleStunts"}});
    celebration.Add(J{{"type", "Stunt"},
                      {"anim", at},
                      {"animclips", J::array({"StuntWheelie", "StuntSpin", "StuntHop"})}});
    Node rims("PartyRims");
    J wheels = J::array();
    const char* const names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int w = 0; w < 4; ++w) {
        const float x = (w % 2 ? 1.0f : -1.0f) * (s.width / 2 - 0.15f);
        const float z = (w < 2 ? 1.0f : -1.0f) * (s.length / 2 - 0.8f);
        Node rim(std::string("Rim") + names[w]);
        rim.Pos({x, s.attachHeight - s.rest, z}).Rot(engine::EulerToQuat({0, 0, 90})).Scale({2.1f * s.wheelRadius, 0.3f, 2.1f * s.wheelRadius});
        Visual(rim, "torus", w % 2 ? "neon_pink" : "neon_blue");
        rims.Child(rim);
        wheels.push_back(vehicle + "/Wheels/" + names[w]);
    }
    rims.Add(J{{"type", "wheeldisable"}, {"wheels", wheels}});
    celebration.Child(rims);
}

// The player's vehicle: its utility operations (the held-pose pushes, the coin panel's close,
// the parked-car offer's close), the race respawn at the last race checkpoint, the mountain's
// dead end, the nitro refill pads, and a nitro effect of another colour in parking.
inline void AddVehicleParts(Node& root, Node& nitroEffect) {
    root.Add(Component("camerhight"));
    root.Add(Component("CheckPointController"));
    root.Add(Component("ending"));
    root.Add(J{{"type", "Nos"}, {"activmat", "metal"}});
    nitroEffect.Add(J{{"type", "ChangeMaterial"}, {"materials", J::array({"neon_blue", "neon_green"})}});
}

// A HUD line naming the vehicle being driven: every name is hidden when the HUD comes up and
// the current vehicle's is shown on the run's first frame (after a change of vehicle the line
// stays empty rather than name the old one).
template <class Title> inline Node VehicleNameLine(const std::string& path, int vehicles, Title title) {
    Node line = Group("VehicleName", kTopLeft, {460, 50}, {300, -410});
    J names = J::array();
    for (int i = 0; i < vehicles; ++i) {
        const std::string name = "Name" + std::to_string(i);
        line.Child(Label(name, title(i), 30, kStretch, {0, 0}, {0, 0}, Colour(0.85f, 0.9f, 1.0f), 3).Active(false));
        names.push_back(path + "/" + name);
    }
    line.Add(J{{"type", "deactivecars"}, {"Cars", names}});
    line.Add(J{{"type", "Caractive"}, {"Cars", names}});
    return line;
}

// The free-drive car offer: the name of the car driven steps aside while another is offered, and
// a close button comes after 2 s for a player who does not want it.
inline void DecorateCarOffer(Node& offer, const std::string& offerPath, const std::string& nameLine) {
    offer.Child(Tap("Close", "close", "", kTopRight, {130, 130}, {-110, -110},
                    J::array({Bind(offerPath, "GameObject.SetActive", J::array({false}))}))
                    .Active(false));
    offer.Add(J{{"type", "Cardisable"}, {"car", nameLine}, {"Closebtn", offerPath + "/Close"}, {"time", 2.0}});
}

} // namespace levelgen::parts
