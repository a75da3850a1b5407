/*
 * Gives other driving code access to the run host's references: the HUD fields by address, the
 * vehicle's body, and the cameras on the main rig.
 */
#include "track/DrivingHost.h"

#include "camera/CameraFollow.h"
#include "engine/core/GameObject.h"
#include "engine/media/Camera.h"
#include "physics/Rigidbody.h"
#include "track/TrackObjects.h"

namespace track {

// The pointers lead to the host's own fields, so later reassignments show through them, and the
// bundle must not outlive the host.
DrivingHud DrivingHost::hud() {
    return {.vsi = &vsi,
            .vehicleObj = &vehicleObj,
            .nosbtn = &nosbtn,
            .NosButton = &NosButton,
            .NosButton1 = &NosButton1,
            .RaceButton = &RaceButton,
            .Nosbar = &Nosbar,
            .Nosbar1 = &Nosbar1,
            .boosterparticle = &boosterparticle,
            .NitroSound = &NitroSound,
            .MotionBlur = &MotionBlur,
            .Speedtxt = &Speedtxt};
}

physics::Rigidbody* DrivingHost::vehicleBody() const {
    engine::GameObject* v = vehicleObj.getOrNull();
    return v ? v->GetComponent<physics::Rigidbody>() : nullptr;
}

camera::CameraFollow& FollowCamera(const DrivingHost& run) {
    return *RequireComponent<camera::CameraFollow>(run.maincam.get(), "GameManager.maincam");
}

engine::Camera& DrivingCamera(const DrivingHost& run) {
    // The camera is found by position, so another object placed first under the rig would be taken
    // instead.
    engine::GameObject& driving = run.maincam->transform().GetChild(0).gameObject();
    return *RequireComponent<engine::Camera>(driving, "the first child of GameManager.maincam");
}

} // namespace track
