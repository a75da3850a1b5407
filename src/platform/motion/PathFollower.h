#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace platform {

// Moves its object along a path of waypoints at a speed in metres per second, in game time.
// It moves while enabled; Pause and Resume hold it without losing its place, and the speed can
// change at any time. The path is the children of `path`, in order.
class PathFollower final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> path;
    float speed = 10;
    bool loop = false;
    bool faceAlongPath = true;
    float turnSpeed = 360; // degrees per second when facing along the path

    void OnEnable() override;
    void Update() override;

    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    void SetSpeed(float metresPerSecond) { speed = metresPerSecond; }
    bool paused() const { return paused_; }
    bool finished() const { return finished_; }
    float distanceTravelled() const { return travelled_; }
    int currentWaypoint() const { return static_cast<int>(segment_) + 1; }
    // Re-reads the waypoints (after `path` changed) and starts from the first.
    void Restart();

    static inline const engine::TypeInfo<PathFollower> type{
        "PathFollower",
        engine::Fields{{"path", &PathFollower::path},
                       {"speed", &PathFollower::speed},
                       {"loop", &PathFollower::loop},
                       {"faceAlongPath", &PathFollower::faceAlongPath},
                       {"turnSpeed", &PathFollower::turnSpeed}},
        engine::Operations{{"Pause", &PathFollower::Pause},
                           {"Resume", &PathFollower::Resume},
                           {"SetSpeed", &PathFollower::SetSpeed},
                           {"Restart", &PathFollower::Restart}}};

private:
    void ReadPoints();

    std::vector<engine::Vec3> points_;
    std::size_t segment_ = 0;
    float along_ = 0; // metres into the current segment
    float travelled_ = 0;
    bool paused_ = false;
    bool finished_ = false;
    const engine::GameObject* readFrom_ = nullptr;
};

} // namespace platform
