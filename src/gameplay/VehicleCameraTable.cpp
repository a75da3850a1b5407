/*
 * Holds fixed look-up tables for level set-up, with a fallback for numbers that have no entry of
 * their own.
 */
#include "gameplay/VehicleCameraTable.h"

namespace gameplay {

VehicleCamera VehicleCameraFor(int vehicle) {
    switch (vehicle) {
    case 4:
    case 17:
        return {3.0f, 6.25f, false};
    case 8:
        return {3.75f, 5.5f, false};
    case 14:
    case 27:
        return {3.75f, 5.75f, false};
    case 23:
        return {6.9f, 12.0f, true};
    default:
        // Vehicles from 34 up sit slightly higher and closer than the common setting.
        return vehicle < 34 ? VehicleCamera{3.0f, 5.75f, false} : VehicleCamera{3.75f, 5.5f, false};
    }
}

int CareerFinishStyle(int level) {
    // Style 0 for the levels not listed under 1, 2 or 3.
    static constexpr int kStyle[60] = {
        0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 0, // 0-19
        3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 0, 3, 2, 0, 1, 3, 2, 0, 1, // 20-39
        3, 1, 2, 1, 0, 0, 2, 3, 2, 0, 3, 1, 3, 2, 1, 0, 1, 2, 1, 2, // 40-59
    };
    // Levels outside 0 to 59 get style 0 instead of reading past the table.
    return level >= 0 && level < 60 ? kStyle[level] : 0;
}

int MegaRampFinishStyle(int level) {
    static constexpr int kStyle[4] = {1, 2, 3, 0};
    // Adding 4 keeps negative levels in range, since % keeps the sign: -1 becomes index 3, style
    // 0. Level 5 becomes index 1, style 2.
    return kStyle[((level % 4) + 4) % 4];
}

int GtStuntFinishStyle(int level) {
    static constexpr int kStyle[4] = {3, 1, 2, 0};
    return kStyle[((level % 4) + 4) % 4];
}

} // namespace gameplay
