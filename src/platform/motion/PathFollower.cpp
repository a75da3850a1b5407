/*
 * Keeps a place on a waypoint path as a segment index and a distance from the first point, and
 * updates it each frame in one of two ways. In Move mode the distance is advanced by speed and the
 * object is put there; in Guide mode the object's own position is looked up on the path and the
 * distance follows it. The guide queries then read that stored place, so they are as fresh as the
 * last Update, Restart or Relocate.
 */
#include "platform/motion/PathFollower.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

void PathFollower::ReadPoints() {
    // Remembered so that OnEnable and Update can notice that `path` now refers to another object
    // and restart.
    readFrom_ = path.getOrNull();
    if (!readFrom_) {
        path_.Clear();
        return;
    }
    const auto& children = readFrom_->transform().children();
    path_.Build(
        children.size(), [&](std::size_t i) { return children[i]->position(); }, cornerGrip);
}

void PathFollower::Restart() {
    ReadPoints();
    segment_ = 0;
    along_ = 0;
    travelled_ = 0;
    offset_ = 0;
    finished_ = false;
    if (path_.size() == 0) return;
    if (mode == Mode::Guide) {
        Relocate();
        travelled_ = 0;
    } else {
        transform().SetPosition(path_.point(0));
    }
}

void PathFollower::Relocate() {
    if (!path_.usable()) return;
    const WaypointPath::Place place = path_.LocateAnywhere(transform().position());
    segment_ = place.segment;
    along_ = place.distance;
    offset_ = place.offset;
    // Recomputed rather than only set, so an object put back from the end of the path becomes
    // unfinished again. The distance travelled is kept.
    finished_ = !loop && along_ >= path_.length() - 0.5f;
}

void PathFollower::OnEnable() {
    // Enabling again on the same path keeps the place reached; only a changed or still empty path
    // starts over.
    if (path.getOrNull() != readFrom_ || path_.size() == 0) Restart();
}

void PathFollower::Update() {
    if (path.getOrNull() != readFrom_) Restart();
    if (!path_.usable()) return;
    if (mode == Mode::Guide) {
        Track();
        return;
    }
    if (paused_ || finished_) return;
    Advance(speed * engine::Time::deltaTime());
    transform().SetPosition(path_.PointAt(along_));
    if (faceAlongPath) Face(path_.DirectionAt(along_));
}

void PathFollower::Advance(float step) {
    const float length = path_.length();
    along_ += std::max(step, 0.0f);
    travelled_ += std::max(step, 0.0f);
    if (along_ >= length) {
        if (loop && length > 1e-6f) {
            along_ = std::fmod(along_, length);
        } else {
            // Takes back the overshoot: on a 100 m path, a 5 m step from 98 m counts as 2 m
            // travelled. A loop counts all 5 m and goes on from 3 m.
            travelled_ -= along_ - length;
            along_ = length;
            finished_ = true;
        }
    }
    if (along_ < path_.distanceAt(segment_)) segment_ = 0; // wrapped round a loop
    // The bound stops at the last segment, which starts at the last point but one, so `segment_ +
    // 1` is always a valid point here.
    while (segment_ + 2 < path_.size() && path_.distanceAt(segment_ + 1) <= along_)
        ++segment_;
}

// Guide: where the object has got to. Only a short stretch ahead of the last place is searched,
// so a path that passes near itself is not mistaken for a later stretch.
void PathFollower::Track() {
    // The stretch grows with speed: 30 m up to a speed of 15, then 40 m at 20.
    const float window = std::max(30.0f, 2.0f * speed);
    const WaypointPath::Place place = path_.Locate(transform().position(), segment_, window);
    if (loop && segment_ + 2 >= path_.size() && place.segment + 2 < path_.size() && along_ > place.distance) {
        // Past the end of a loop: start the next lap from the first segment.
        const WaypointPath::Place lap = path_.Locate(transform().position(), 0, window);
        if (lap.offset < place.offset) {
            travelled_ += path_.length() - along_ + lap.distance;
            segment_ = lap.segment;
            along_ = lap.distance;
            offset_ = lap.offset;
            return;
        }
    }
    // Moving backwards changes the place but takes nothing off the distance travelled.
    travelled_ += std::max(place.distance - along_, 0.0f);
    segment_ = place.segment;
    along_ = place.distance;
    offset_ = place.offset;
    if (!loop && along_ >= path_.length() - 0.5f) finished_ = true;
}

engine::Vec3 PathFollower::guidePoint() const {
    if (!path_.usable()) return transform().position();
    // The speed takes over from `lookAhead` once 0.6 of it is larger: with 12 m, a speed of 10
    // still looks 12 m ahead, and a speed of 30 looks 18 m.
    const float ahead = std::max(lookAhead, 0.6f * speed);
    float at = along_ + ahead;
    if (loop && at > path_.length()) at = std::fmod(at, path_.length());
    return path_.PointAt(at);
}

float PathFollower::guideSpeed() const {
    if (!enabled || paused_ || finished_ || !path_.usable()) return 0;
    // Looks as far as a full stop would take, v² / 2a, plus `lookAhead`: at speed 10 and braking 6
    // that is about 8.3 + 12 m. The floor of 0.1 keeps the division finite when braking is zero.
    const float horizon = speed * speed / (2.0f * std::max(braking, 0.1f)) + lookAhead;
    return path_.SpeedLimit(along_, horizon, braking, speed);
}

float PathFollower::bendLimit() const {
    if (!path_.usable()) return 0;
    const float horizon = speed * speed / (2.0f * std::max(braking, 0.1f)) + lookAhead;
    return path_.SpeedLimit(along_, horizon, braking, std::numeric_limits<float>::max());
}

void PathFollower::Face(const engine::Vec3& direction) {
    const engine::Quat goal = engine::LookRotation(direction);
    const float maxTurn = glm::radians(turnSpeed * engine::Time::deltaTime());
    const engine::Quat now = transform().rotation();
    const float angle = glm::angle(glm::normalize(glm::inverse(now) * goal));
    // Takes the fraction of the turn that this frame allows: at 360 degrees per second and a 1/60
    // s frame the limit is 6 degrees, so a heading 90 degrees away gets t = 1/15. A tiny angle
    // snaps to the goal instead of being divided by.
    const float t = angle <= maxTurn || angle < 1e-5f ? 1.0f : maxTurn / angle;
    transform().SetRotation(glm::slerp(now, goal, t));
}

} // namespace platform
