#pragma once

#include "Levels.h"

// Where the skip-ahead offer of the level opening puts the vehicle: a stretch of road of its own
// that ends in a finish line, so that a player who skips the drive for an advert lands on a road
// and finishes the run a moment later.
namespace levelgen {

// The spot the gameplay controller sets for the vehicle (under the vehicle parent, which stands at
// the world's origin) and the way it faces.
inline const Vec3 kSkipAheadSpot{-2416.75f, -185.55f, 3776.2f};
inline constexpr float kSkipAheadYaw = 17.0f;

inline Node SkipAheadRoad() {
    constexpr float kBehind = 15.0f, kLength = 140.0f, kWidth = 14.0f, kFinishAt = 110.0f;
    const Vec3 d = Dir(kSkipAheadYaw);
    const Vec3 surface = kSkipAheadSpot - Vec3(0, kSpawnLift, 0);
    const engine::Quat facing = engine::EulerToQuat({0, kSkipAheadYaw, 0});
    const Vec3 middle = surface + d * ((kLength - kBehind) / 2.0f);
    Node road("SkipAheadRoad");
    road.Child(Block("Road", "box", "asphalt", middle - Vec3(0, 0.5f, 0), facing, {kWidth, 1.0f, kLength}));
    road.Child(Block("Field", "box", "grass", middle - Vec3(0, 1.2f, 0), facing,
                     {kWidth + 80.0f, 0.4f, kLength + 60.0f}));
    Node line = Finish("FinishLine", "checker_flag", "finish", kWidth + 2.0f, "SkipAheadRoad/FinishLine");
    line.Pos(surface + d * kFinishAt).Yaw(kSkipAheadYaw);
    road.Child(line);
    // Beside the spot an arrow points the way to the line.
    Node arrow("Arrow");
    arrow.Pos(surface + d * 12.0f + RightOf(kSkipAheadYaw) * (kWidth / 2.0f + 1.5f) + Vec3(0, 3.0f, 0));
    arrow.Add(Component("follow"));
    arrow.Child(Block("Head", "ramp", "neon_green", {0, 0, 0.6f}, engine::EulerToQuat({90, 0, 0}), {1.4f, 1.6f, 0.3f}, false));
    arrow.Child(Block("Shaft", "box", "neon_green", {0, 0, -0.5f}, engine::Quat(1, 0, 0, 0), {0.5f, 0.3f, 1.4f}, false));
    road.Child(arrow);
    road.Child(Block("ArrowPost", "cylinder", "metal", surface + d * 12.0f + RightOf(kSkipAheadYaw) * (kWidth / 2.0f + 1.5f) +
                                                             Vec3(0, 1.25f, 0),
                     engine::Quat(1, 0, 0, 0), {0.2f, 2.5f, 0.2f}, false));
    return road;
}

} // namespace levelgen
