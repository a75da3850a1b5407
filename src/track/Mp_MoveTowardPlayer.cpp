/*
 * Eases an object towards the player's vehicle until it is within a stop distance chosen once at
 * start from the win flag.
 */
#include "track/Mp_MoveTowardPlayer.h"

#include "engine/core/Time.h"
#include "state/GlobalConstant.h"
#include "track/DrivingHost.h"
#include "track/TrackObjects.h"

#include <algorithm>

namespace track {

void Mp_MoveTowardPlayer::Start() {
    if (track::DrivingHost* gm = track::RunOrNull())
        if (engine::GameObject* vehicle = gm->vehicleObj.getOrNull()) target = &vehicle->transform();
    // Replaces whatever distance was set on the component.
    distance = state::GlobalConstant::RaceWining ? 8.5f : 17.5f;
}

void Mp_MoveTowardPlayer::Update() {
    const engine::Transform* goal = target.getOrNull();
    if (!goal) return;
    if (glm::distance(transform().position(), goal->position()) < distance)
        isStop = true;
    else if (!isStop)
        transform().SetPosition(engine::Lerp(transform().position(), goal->position(),
                                             std::clamp(0.5f * engine::Time::deltaTime(), 0.0f, 1.0f)));
}

} // namespace track
