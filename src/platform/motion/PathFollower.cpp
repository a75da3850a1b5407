#include "platform/motion/PathFollower.h"

#include "engine/core/Time.h"

namespace platform {

void PathFollower::ReadPoints() {
    points_.clear();
    readFrom_ = path.getOrNull();
    if (!readFrom_) return;
    for (const engine::Transform* child : readFrom_->transform().children())
        points_.push_back(child->position());
}

void PathFollower::Restart() {
    ReadPoints();
    segment_ = 0;
    along_ = 0;
    travelled_ = 0;
    finished_ = false;
    if (!points_.empty()) transform().SetPosition(points_.front());
}

void PathFollower::OnEnable() {
    if (path.getOrNull() != readFrom_ || points_.empty()) Restart();
}

void PathFollower::Update() {
    if (path.getOrNull() != readFrom_) Restart();
    if (paused_ || finished_ || points_.size() < 2) return;
    float step = speed * engine::Time::deltaTime();
    engine::Vec3 direction{0, 0, 1};
    while (step > 0) {
        const engine::Vec3 a = points_[segment_], b = points_[segment_ + 1];
        const float length = glm::length(b - a);
        if (length > 1e-6f) direction = (b - a) / length;
        const float take = std::min(step, length - along_);
        along_ += take;
        travelled_ += take;
        step -= take;
        if (along_ >= length - 1e-6f) {
            along_ = 0;
            if (++segment_ + 1 >= points_.size()) {
                if (!loop) {
                    finished_ = true;
                    segment_ = points_.size() - 2;
                    along_ = glm::length(points_.back() - points_[segment_]);
                    break;
                }
                segment_ = 0;
            }
        }
    }
    const engine::Vec3 a = points_[segment_], b = points_[segment_ + 1];
    const float length = glm::length(b - a);
    transform().SetPosition(length > 1e-6f ? a + (b - a) * (along_ / length) : a);
    if (faceAlongPath) {
        const engine::Quat goal = engine::LookRotation(direction);
        const float maxTurn = glm::radians(turnSpeed * engine::Time::deltaTime());
        const engine::Quat now = transform().rotation();
        const float angle = glm::angle(glm::normalize(glm::inverse(now) * goal));
        const float t = angle <= maxTurn || angle < 1e-5f ? 1.0f : maxTurn / angle;
        transform().SetRotation(glm::slerp(now, goal, t));
    }
}

} // namespace platform
