#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace platform {

// A polyline of waypoints with the distance along it of every point, for movers that follow it:
// where a position lies along the path, the point and heading at a distance, and the speed its
// bends allow a car with a given grip. Storage is kept between rebuilds, so a path rebuilt from
// the same number of points allocates nothing.
class WaypointPath {
public:
    struct Place {
        std::size_t segment = 0; // the segment from point `segment` to point `segment + 1`
        float distance = 0;      // metres from the first point, measured along the path
        float offset = 0;        // metres between the position and the path
    };

    // Rebuilds from `count` points; `lateralGrip` (m/s²) sets the bend speeds.
    template <class PointAt> void Build(std::size_t count, PointAt&& pointAt, float lateralGrip) {
        points_.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            points_[i] = pointAt(i);
        Measure(lateralGrip);
    }
    void Clear() {
        points_.clear();
        start_.clear();
        bendSpeed_.clear();
    }

    std::size_t size() const { return points_.size(); }
    bool usable() const { return points_.size() >= 2; }
    float length() const { return start_.empty() ? 0.0f : start_.back(); }
    const engine::Vec3& point(std::size_t i) const { return points_[i]; }
    float distanceAt(std::size_t i) const { return start_[i]; }

    // The nearest place on the path to `position`, looking from segment `from` up to `ahead`
    // metres past its end and one segment back (movers go forwards; the window keeps a path that
    // passes near itself from snapping to the wrong stretch). Needs a usable path.
    Place Locate(const engine::Vec3& position, std::size_t from, float ahead) const;
    // The nearest place on the whole path.
    Place LocateAnywhere(const engine::Vec3& position) const;

    // The point and unit heading `distance` metres along the path, clamped to its ends.
    engine::Vec3 PointAt(float distance) const;
    engine::Vec3 DirectionAt(float distance) const;

    // The fastest a car may go at `distance` so that, braking at `deceleration`, it takes every
    // bend in the next `horizon` metres at that bend's speed. `cap` when nothing ahead is slower.
    float SpeedLimit(float distance, float horizon, float deceleration, float cap) const;
    // The speed the bend at waypoint i allows (large on straights and at the ends).
    float bendSpeed(std::size_t i) const { return bendSpeed_[i]; }

private:
    void Measure(float lateralGrip);
    std::size_t SegmentAt(float distance) const;

    std::vector<engine::Vec3> points_;
    std::vector<float> start_;     // distance along the path of each point
    std::vector<float> bendSpeed_; // per point
};

} // namespace platform
