#pragma once

#include "engine/core/TypeInfo.h"

namespace camera {

// A plain camera for scene shots: it either looks at its target from where it stands or follows
// it at an offset, easing a fixed fraction of the way each frame.
class FirstCameraManager final : public engine::Behaviour {
public:
    enum class MoveType : int { LookAt = 0, MoveArround = 1, MoveToWard = 2, Follow = 3 };

    engine::Ref<engine::Transform> target;
    MoveType moveType = MoveType::LookAt;
    float smoothSpeed = 0.125f;
    engine::Vec3 offset{0, 0, 0};

    void LateUpdate() override;

    static inline const engine::TypeInfo<FirstCameraManager> type{
        "FirstCameraManager", engine::Fields{{"target", &FirstCameraManager::target},
                                             {"moveType", &FirstCameraManager::moveType},
                                             {"smoothSpeed", &FirstCameraManager::smoothSpeed},
                                             {"offset", &FirstCameraManager::offset}}};

private:
    engine::Vec3 relativePos{0, 0, 0};
    engine::Vec3 desiredPosition{0, 0, 0};
    engine::Vec3 smoothedPosition{0, 0, 0};
    engine::Quat rotation{1, 0, 0, 0};
};

} // namespace camera
