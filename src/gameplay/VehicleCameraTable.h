#pragma once

namespace gameplay {

// The tables of level set-up: the follow camera by vehicle and the finish style by level.
struct VehicleCamera {
    float height;
    float distance;
    bool resetsThirdCutscene; // the big truck never plays the third cut scene
};
VehicleCamera VehicleCameraFor(int vehicle);

// Which of the four finish objects stands at the end of a level.
int CareerFinishStyle(int level);
int MegaRampFinishStyle(int level); // 1, 2, 3, 0 by level mod 4
int GtStuntFinishStyle(int level);  // 3, 1, 2, 0 by level mod 4

} // namespace gameplay
