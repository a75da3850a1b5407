#pragma once

#include "Ui.h"

#include "state/GameTypes.h"

namespace levelgen::menu {

// A level button with the label that shows the level's best finish time (empty until the level
// has a best run), below the level's number.
inline Node WithBestTime(Node button, int subMode, int level) {
    Node label = Label("BestTime", "", 64, kBottom, {480, 90}, {0, 205});
    label.Add(J{{"type", "LevelBestTime"},
                {"gameType", state::FindSubMode(subMode)->gameType},
                {"submode", subMode},
                {"level", level}});
    button.Child(label);
    return button;
}

} // namespace levelgen::menu
