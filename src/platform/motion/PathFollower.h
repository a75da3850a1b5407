#pragma once

#include "engine/core/TypeInfo.h"
#include "platform/motion/WaypointPath.h"

namespace platform {

// Follows a path of waypoints at a speed in metres per second, in game time: the children of
// `path`, in order. It works while enabled; Pause and Resume hold it without losing its place,
// and the speed can change at any time.
//
// Two modes. Move (the default) carries its object along the path and, with faceAlongPath, turns
// it to the heading there. Guide leaves the moving to something else (a car's driver, say): it
// finds where its object has got to along the path every frame and offers the point to head for,
// `lookAhead` metres further on, and the speed to drive there, slower before bends that a car
// with `cornerGrip` (m/s² sideways) can only take slower, braking at `braking` m/s².
class PathFollower final : public engine::Behaviour {
public:
    enum class Mode { Move = 0, Guide = 1 };

    engine::Ref<engine::GameObject> path;
    float speed = 10;
    bool loop = false;
    bool faceAlongPath = true;
    float turnSpeed = 360; // degrees per second when facing along the path
    Mode mode = Mode::Move;
    float lookAhead = 12; // Guide: metres ahead of the object's place; grows with speed
    float cornerGrip = 7; // Guide: sideways acceleration allowed in bends
    float braking = 6;    // Guide: deceleration assumed before bends

    void OnEnable() override;
    void Update() override;

    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    void SetSpeed(float metresPerSecond) { speed = metresPerSecond; }
    bool paused() const { return paused_; }
    bool finished() const { return finished_; }
    float distanceTravelled() const { return travelled_; }
    int currentWaypoint() const { return static_cast<int>(segment_) + 1; }
    // Re-reads the waypoints (after `path` changed) and starts from the first (Move) or from the
    // object's place along the path (Guide).
    void Restart();

    // Guide: where to head and how fast. The speed is 0 while disabled, paused or finished.
    engine::Vec3 guidePoint() const;
    float guideSpeed() const;
    engine::Vec3 guideHeading() const { return path_.DirectionAt(along_); }
    float offPath() const { return offset_; }
    float progress() const { return along_; }
    // Guide: the fastest the bends ahead allow from here, whatever the follower's own speed.
    float bendLimit() const;
    // Guide: finds the object again along the whole path (after it was put somewhere else).
    void Relocate();
    const WaypointPath& waypoints() const { return path_; }

    static inline const engine::TypeInfo<PathFollower> type{
        "PathFollower",
        engine::Fields{{"path", &PathFollower::path},
                       {"speed", &PathFollower::speed},
                       {"loop", &PathFollower::loop},
                       {"faceAlongPath", &PathFollower::faceAlongPath},
                       {"turnSpeed", &PathFollower::turnSpeed},
                       {"mode", &PathFollower::mode},
                       {"lookAhead", &PathFollower::lookAhead},
                       {"cornerGrip", &PathFollower::cornerGrip},
                       {"braking", &PathFollower::braking}},
        engine::Operations{{"Pause", &PathFollower::Pause},
                           {"Resume", &PathFollower::Resume},
                           {"SetSpeed", &PathFollower::SetSpeed},
                           {"Restart", &PathFollower::Restart},
                           {"Relocate", &PathFollower::Relocate}}};

private:
    void ReadPoints();
    void Advance(float step);
    void Track();
    void Face(const engine::Vec3& direction);

    WaypointPath path_;
    std::size_t segment_ = 0;
    float along_ = 0; // metres from the first point to the place on the path
    float travelled_ = 0;
    float offset_ = 0;
    bool paused_ = false;
    bool finished_ = false;
    const engine::GameObject* readFrom_ = nullptr;
};

} // namespace platform
