#pragma once

#include "Levels.h"
#include "Ui.h"

#include "state/GameTypes.h"

#include <string>
#include <vector>

// The story line typed out at the start of a level run: one list per game type, one line per
// level, telling what the level holds. Each game type's line shows only in that game type.
namespace levelgen {

// Numbered("Level ", 0) gives "Level 1"; the space has to come from `what`.
inline std::string Numbered(const char* what, std::size_t index) { return what + std::to_string(index + 1); }

// `tips` must not be empty, as its size is the divisor below. An empty level list gives an empty
// result.
inline std::vector<std::string> LinesFor(const std::vector<LevelInfo>& levels, const char* what,
                                         const std::vector<const char*>& tips) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::string line = Numbered(what, i);
        line += ": ";
        // Without the default phrase an empty summary would read "Level 3: . ". The full stop is
        // added afterwards, so summaries come without one.
        line += levels[i].summary.empty() ? std::string("a clear road") : levels[i].summary;
        line += ". ";
        // Tips go round by position alone: with seven career tips, level 8 has i = 7, and 7 % 7 =
        // 0 brings back the first.
        line += tips[i % tips.size()];
        out.push_back(std::move(line));
    }
    return out;
}

// `at` must end in a slash, since `at + name` is the label's own path and no separator is put in.
// The label itself starts empty.
inline Node StoryText(const std::string& name, int gameType, const std::vector<std::string>& lines,
                      const std::string& at) {
    J list = J::array();
    for (const std::string& l : lines)
        list.push_back(l);
    // Over the road ahead, between the corner columns; it goes once it has been read.
    Node label = Label(name, "", 28, kTopBand, {-1040, 220}, {0, -550}, nullptr, 1);
    label.Add(J{{"type", "objfalse"}, {"time", 10.0}});
    label.Add(J{{"type", "storywite"}, {"storytext", at + name}, {"mystring", list}});
    label.Add(J{{"type", "GameTypeOnly"}, {"gameTypes", J::array({gameType})}});
    return label;
}

// The labels, as children of the HUD's top group at `at`.
inline std::vector<Node> StoryTexts(const LevelSet& set, const std::string& at) {
    std::vector<Node> out;
    out.push_back(StoryText("StoryCareer", state::kCareer,
                            LinesFor(set.career, "Level ",
                                     {"Follow the road and reach the finish.", "Keep your speed up on the ramps.",
                                      "Brake early in the turns, accelerate out.", "Every gate counts.",
                                      "Save your nitro for the straights.", "Mud and brake strips slow you down.",
                                      "Knock the bottles, but mind the barriers."}),
                            at));
    // Free drive plays level 60 of the list.
    out.push_back(StoryText("StoryFreeDrive", state::kFreeDrive,
                            std::vector<std::string>(61, "Free drive: the city is yours. Try the parked cars, "
                                                         "knock the bottles and balls, and mind the speed cameras."),
                            at));
    out.push_back(StoryText("StoryRace", state::kRace,
                            LinesFor(set.race, "Race ",
                                     {"Beat both rivals to the line.", "Grab the boost pickups in the lanes.",
                                      "Overtake in the straights."}),
                            at));
    out.push_back(StoryText("StoryMegaRamp", state::kMegaRamp,
                            LinesFor(set.mega, "Mega ramp ",
                                     {"Full throttle down the tower and fly.", "Land straight and keep going.",
                                      "The gap grows every level: do not lift."}),
                            at));
    out.push_back(StoryText("StoryGtStunt", state::kGtStunt,
                            LinesFor(set.gt, "GT stunt ",
                                     {"A long stunt track: watch the clock.", "Spinning bars start at the gates.",
                                      "Jump after jump: keep it straight."}),
                            at));
    out.push_back(StoryText("StoryParking", state::kParking,
                            LinesFor(set.parking, "Parking ",
                                     {"Two touches of a cone and you are out.", "Slow and steady into the bay.",
                                      "Mind the poles and lasers at the bay."}),
                            at));
    // Written out by hand as a single entry, so it has no level number or summary.
    out.push_back(StoryText("StoryHeroes", state::kGtaMegaRamp,
                            {"Heroes: each character drives the next ramp. Reach every ending point."}, at));
    // With two tips, odd-numbered levels get the wrecks and even-numbered ones the big wheels.
    out.push_back(StoryText("StoryMonsterTruck", state::kMonsterTruck,
                            LinesFor(set.truck, "Monster truck ",
                                     {"Crush the wrecks and plough through the mud.",
                                      "Big wheels, big jumps: keep the power on."}),
                            at));
    return out;
}

} // namespace levelgen
