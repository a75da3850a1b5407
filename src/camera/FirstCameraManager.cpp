/*
 * Moves or turns a camera once per frame according to moveType; without a target, or in the two
 * modes that have no step, it leaves the camera alone.
 */
#include "camera/FirstCameraManager.h"

namespace camera {

void FirstCameraManager::LateUpdate() {
    engine::Transform* t = target.getOrNull();
    if (!t) return;
    engine::Transform& self = transform();
    switch (moveType) {
    case MoveType::Follow:
        desiredPosition = t->position() + offset;
        // With 0.125 a gap of 8 shrinks to 7 in one frame, whatever the frame time.
        smoothedPosition = engine::Lerp(self.position(), desiredPosition, smoothSpeed);
        self.SetPosition(smoothedPosition);
        self.LookAt(t->position());
        break;
    case MoveType::LookAt:
        relativePos = t->position() - self.position();
        rotation = engine::LookRotation(relativePos, engine::kUp);
        self.SetRotation(rotation);
        break;
    case MoveType::MoveArround:
    case MoveType::MoveToWard:
        break;
    }
}

} // namespace camera
