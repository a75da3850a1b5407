#pragma once

#include "Ui.h"

#include <string>

// Interface widgets of the menu and gameplay panels: the cross-promotion tiles, the steering wheel
// and gear lever of the driving controls, the start lights' numeric count, a typed waiting line and
// the touch-layout switch of the settings.
namespace levelgen::widgets {

// A cross-promotion tile (`type` is one of the three tile kinds, each with its own table): a
// random one of seven promoted games while online, its picture and link from the same entry.
inline void MakePromoTile(Node& tile, const std::string& type, const std::string& tilePath,
                          const std::string& screen) {
    static const char* const kGames[] = {"monster_truck_jumps", "bike_trials", "city_taxi", "drift_king",
                                         "tractor_farm",        "police_chase", "airport_bus"};
    J pictures = J::array(), keys = J::array(), links = J::array();
    for (const char* game : kGames) {
        pictures.push_back(std::string("promo_") + game);
        keys.push_back(screen + "_CrossPromo_" + game + "_");
        links.push_back(std::string("market://details?id=com.example.") + game);
    }
    tile.Add(J{{"type", type}, {"crossimage", pictures}, {"active", true}, {"eventKeys", keys}, {"storeLinks", links}});
    tile.Add(J{{"type", "Button"}, {"onClick", J::array({Bind(tilePath, type + ".GoStore")})}});
}

inline Node PromoTile(const std::string& name, const std::string& type, const std::string& path,
                      const std::string& screen, Anchor anchor, Vec2 size, Vec2 offset) {
    Node tile = Picture(name, "promo", anchor, size, offset);
    MakePromoTile(tile, type, path, screen);
    return tile;
}

// The wheel layout's wheel: dragged round its centre it steers, let go it springs back.
inline void MakeSteeringWheel(Node& wheel, const std::string& wheelPath, const std::string& input) {
    wheel.Add(J{{"type", "Steeringwheel"}, {"UI_Element", wheelPath}, {"inp", input}});
}

// A gear lever left of the pedals: down is drive (the accelerator), up is reverse (`reverse`, a
// pedal in the accelerator's place that backs the car).
inline void AddGearLever(Node& controls, const std::string& controlsPath, Node reverse) {
    reverse.Child(Label("Label", "REVERSE", 30, kStretch, {0, 0}));
    controls.Child(reverse.Active(false));
    Node lever = Picture("GearLever", "bar_track", kBottomRight, {70, 220}, {-560, 190}, Colour(1, 1, 1, 0.25f));
    lever.Add(J{{"type", "Slider"},
                {"direction", 2},
                {"onValueChanged", J::array({Bind(controlsPath + "/GearLever", "changinggear.ChangeValue")})}});
    lever.Add(J{{"type", "changinggear"},
                {"slider", controlsPath + "/GearLever"},
                {"Race", controlsPath + "/AccelButton"},
                {"Revers", controlsPath + "/ReverseButton"}});
    // The letters stand beside the ends of the track, where the knob never covers them.
    lever.Child(Label("Drive", "D", 36, kBottomLeft, {44, 44}, {-30, 35}));
    lever.Child(Label("Reverse", "R", 36, kTopLeft, {44, 44}, {-30, -35}));
    controls.Child(lever);
}

// The start lights count the seconds to go in numbers under the lamps (the lamps go green
// 8.9 s after they come up) and say GO; a skip of the lights takes the count away.
inline void AddCount(Node& lights, const std::string& lightsPath) {
    lights.Child(Label("Count", "9", 120, kCentre, {200, 160}, {0, -180}, Colour(1, 0.2f, 0.2f))
                     .Add(J{{"type", "CounterTime"},
                            {"count", 9},
                            {"countDown", lightsPath + "/Count"},
                            {"gamePlayPannel", lightsPath + "/Go"}}));
    // Where the lamps were: they go out as it shows.
    lights.Child(Label("Go", "GO!", 120, kCentre, {300, 160}, {0, -30}, Colour(0.2f, 0.9f, 0.3f))
                     .Active(false)
                     .Add(J{{"type", "objfalse"}, {"time", 1.0}}));
}

// A line that types itself each time its panel opens and clears when it closes.
inline void TypeInto(Node& label, const std::string& labelPath, const std::string& text) {
    label.Add(J{{"type", "writetext2"}, {"mystring", text}, {"storytext", labelPath}});
}

// The touch controls' layout compatibility switch of the settings panel.
inline Node CompatibilitySwitch(const std::string& path, J click) {
    Node row = Group("TouchLayout", kCentre, {760, 120}, {490, 220});
    row.Child(Label("Label", "TOUCH", 44, kLeft, {200, 80}, {100, 0}));
    static const char* const kNames[] = {"STANDARD", "COMPATIBLE"};
    for (int i = 0; i < 2; ++i)
        row.Child(Tap(i ? "Compatible" : "Standard", "button_blue", kNames[i], kCentre, {240, 100},
                      {-10.0f + 260.0f * static_cast<float>(i), 0},
                      J::array({Bind(path, "UICompatibility.SetCompatibility", J::array({i})), click})));
    row.Add(Component("UICompatibility"));
    return row;
}

} // namespace levelgen::widgets
