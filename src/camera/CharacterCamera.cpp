/*
 * Places a camera behind a figure, keeping only a smoothed yaw from frame to frame. OnEnable and
 * LateUpdate both go through Place, which turns the yaw towards the figure's facing, builds the
 * eye point from it, and pulls the eye in when a ray finds something in the way. Without a figure
 * the camera stays put.
 */
#include "camera/CharacterCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Yaw.h"
#include "physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace camera {

const engine::TypeInfo<CharacterCamera> CharacterCamera::type{
    "CharacterCamera", engine::Fields{{"target", &CharacterCamera::target},
                                      {"distance", &CharacterCamera::distance},
                                      {"height", &CharacterCamera::height},
                                      {"lookHeight", &CharacterCamera::lookHeight},
                                      {"turnRate", &CharacterCamera::turnRate},
                                      {"clearance", &CharacterCamera::clearance}}};

namespace {
// Gives the shorter way round, within -180 to 180: from 350 to 10, -340 becomes 20. The fmod also
// copes with a yaw_ that has run past a full turn.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
} // namespace

void CharacterCamera::OnEnable() {
    if (const engine::GameObject* figure = target.getOrNull()) yaw_ = figure->transform().eulerAngles().y;
    Place(0);
}

void CharacterCamera::LateUpdate() { Place(engine::Time::deltaTime()); }

void CharacterCamera::Place(float dt) {
    const engine::GameObject* figure = target.getOrNull();
    if (!figure) return;
    const engine::Transform& t = figure->transform();
    const float facing = engine::YawDegrees(t.rotation());
    // The cap stops a frame longer than 1/3 s from overshooting at turnRate 3.
    yaw_ += DeltaAngle(yaw_, facing) * std::min(1.0f, turnRate * dt);
    // OnEnable passes 0 to stand straight behind at once.
    if (dt == 0) yaw_ = facing;

    const engine::Vec3 look = t.position() + engine::Vec3(0, lookHeight, 0);
    engine::Vec3 back = engine::EulerToQuat({0, yaw_, 0}) * -engine::kForward;
    engine::Vec3 offset = back * distance + engine::Vec3(0, height, 0);
    const float length = glm::length(offset);
    const engine::Vec3 dir = offset / length;
    // Whatever solid stands between the look point and the eye brings the eye in front of it.
    // The ray starts inside the figure's own capsule, which a ray does not hit.
    physics::RaycastHit hit;
    float reach = length;
    // The ray runs on by clearance, so a wall just beyond the eye also moves it; a hit at 3 gives
    // a reach of 2.7. The floor of 0.2 keeps the eye off the look point, where LookRotation would
    // have no direction.
    if (physics::Physics::Raycast(look, dir, hit, length + clearance, physics::Physics::kDefaultRaycastLayers,
                                  physics::QueryTriggers::Ignore))
        reach = std::max(0.2f, hit.distance - clearance);
    const engine::Vec3 eye = look + dir * reach;
    transform().SetPosition(eye);
    transform().SetRotation(engine::LookRotation(look - eye, engine::kUp));
}

} // namespace camera
