#include "platform/motion/WaypointPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr float kStraight = 1.0e6f; // the "speed" of a point that is no bend

// Nearest point to p on segment a-b, as the fraction along it.
float Fraction(const engine::Vec3& p, const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared < 1e-12f) return 0.0f;
    return std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

engine::Vec3 Flat(const engine::Vec3& v) { return {v.x, 0.0f, v.z}; }

} // namespace

void WaypointPath::Measure(float lateralGrip) {
    const std::size_t n = points_.size();
    start_.resize(n);
    bendSpeed_.resize(n);
    float total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) total += glm::distance(points_[i - 1], points_[i]);
        start_[i] = total;
        bendSpeed_[i] = kStraight;
    }
    // A bend is judged in the ground plane: a kicker's change of slope is no reason to slow down.
    // The polyline through an arc turns by the same angle at every point, so the radius follows
    // from the chords either side: r = chord / (2 sin(turn / 2)).
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const engine::Vec3 in = Flat(points_[i] - points_[i - 1]), out = Flat(points_[i + 1] - points_[i]);
        const float lin = glm::length(in), lout = glm::length(out);
        if (lin < 1e-4f || lout < 1e-4f) continue;
        const float cosine = std::clamp(glm::dot(in, out) / (lin * lout), -1.0f, 1.0f);
        const float turn = std::acos(cosine);
        if (turn < 1e-3f) continue;
        const float radius = 0.5f * (lin + lout) / (2.0f * std::sin(turn / 2.0f));
        bendSpeed_[i] = std::sqrt(std::max(lateralGrip, 0.0f) * radius);
    }
}

WaypointPath::Place WaypointPath::Locate(const engine::Vec3& position, std::size_t from, float ahead) const {
    Place best;
    float bestSquared = std::numeric_limits<float>::max();
    const std::size_t segments = points_.size() - 1;
    const std::size_t first = from > 0 ? std::min(from, segments) - 1 : 0;
    // Measured from the end of the current segment, so the next one is always looked at however
    // long the current one is.
    const float limit = start_[std::min(from + 1, segments)] + ahead;
    for (std::size_t s = first; s < segments; ++s) {
        if (s > first && start_[s] > limit) break;
        const engine::Vec3 &a = points_[s], &b = points_[s + 1];
        // A long segment reaching past the window counts only up to its edge.
        const float span = start_[s + 1] - start_[s];
        const float reach = span > 1e-6f ? (limit - start_[s]) / span : 1.0f;
        const float t = std::min(Fraction(position, a, b), std::max(reach, 0.0f));
        const engine::Vec3 on = a + (b - a) * t;
        const float squared = glm::dot(position - on, position - on);
        if (squared < bestSquared) {
            bestSquared = squared;
            best.segment = s;
            best.distance = start_[s] + (start_[s + 1] - start_[s]) * t;
        }
    }
    best.offset = std::sqrt(bestSquared);
    return best;
}

WaypointPath::Place WaypointPath::LocateAnywhere(const engine::Vec3& position) const {
    return Locate(position, 0, std::numeric_limits<float>::max());
}

std::size_t WaypointPath::SegmentAt(float distance) const {
    // The last point whose distance is at most `distance`, as a segment index.
    const auto it = std::upper_bound(start_.begin(), start_.end(), distance);
    const std::size_t i = it == start_.begin() ? 0 : static_cast<std::size_t>(it - start_.begin()) - 1;
    return std::min(i, points_.size() - 2);
}

engine::Vec3 WaypointPath::PointAt(float distance) const {
    if (points_.empty()) return engine::Vec3(0);
    if (points_.size() == 1) return points_[0];
    const std::size_t s = SegmentAt(distance);
    const float span = start_[s + 1] - start_[s];
    const float t = span > 1e-6f ? std::clamp((distance - start_[s]) / span, 0.0f, 1.0f) : 0.0f;
    return points_[s] + (points_[s + 1] - points_[s]) * t;
}

engine::Vec3 WaypointPath::DirectionAt(float distance) const {
    if (points_.size() < 2) return engine::kForward;
    std::size_t s = SegmentAt(distance);
    // A segment of no length has no heading: take the next one that has.
    while (s + 2 < points_.size() && start_[s + 1] - start_[s] < 1e-6f)
        ++s;
    const engine::Vec3 d = points_[s + 1] - points_[s];
    const float length = glm::length(d);
    return length > 1e-6f ? d / length : engine::kForward;
}

float WaypointPath::SpeedLimit(float distance, float horizon, float deceleration, float cap) const {
    float limit = cap;
    if (points_.size() < 3) return limit;
    for (std::size_t i = SegmentAt(distance) + 1; i + 1 < points_.size(); ++i) {
        const float gap = start_[i] - distance;
        if (gap > horizon) break;
        if (bendSpeed_[i] >= kStraight) continue;
        const float v = std::sqrt(bendSpeed_[i] * bendSpeed_[i] + 2.0f * deceleration * std::max(gap, 0.0f));
        limit = std::min(limit, v);
    }
    return limit;
}

} // namespace platform
