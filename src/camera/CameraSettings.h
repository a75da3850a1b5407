#pragma once

#include "camera/RecordCodec.h"

#include <tuple>

namespace camera {

// Tuning of the driving camera rig: the follow settings that level set-up, the start lights,
// ramps and braking change at run time, and the orbit settings the camera button reads.
struct CameraSmoothFollowSettings {
    float distance = 10;          // horizontal distance behind the target
    float height = 5;             // height above the target the camera aims for
    float viewHeightRatio = 0.5f; // looks at the target raised by height x this
    float heightDamping = 2;      // per second
    float rotationDamping = 3;    // per second
    bool followVelocity = true;   // turn toward the travel direction, else the target's yaw
    float velocityDamping = 5;    // per second

    using M = CameraSmoothFollowSettings;
    static constexpr auto kMembers =
        std::tuple{camera::Member<M, float>{"distance", &M::distance},
                   camera::Member<M, float>{"height", &M::height},
                   camera::Member<M, float>{"viewHeightRatio", &M::viewHeightRatio},
                   camera::Member<M, float>{"heightDamping", &M::heightDamping},
                   camera::Member<M, float>{"rotationDamping", &M::rotationDamping},
                   camera::Member<M, bool>{"followVelocity", &M::followVelocity},
                   camera::Member<M, float>{"velocityDamping", &M::velocityDamping}};
};

// Kept with the rig although the game has no orbit step: only `distance` is read, when the
// camera button cycles the mode.
struct CameraOrbitSettings {
    float distance = 10;
    float horizontalSpeed = 5;
    float verticalSpeed = 2.5f;
    float distanceSpeed = 10;
    float minVerticalAngle = -20;
    float maxVerticalAngle = 80;
    float minDistance = 5;
    float maxDistance = 50;
    float orbitDamping = 4;
    float distanceDamping = 4;

    using M = CameraOrbitSettings;
    static constexpr auto kMembers =
        std::tuple{camera::Member<M, float>{"distance", &M::distance},
                   camera::Member<M, float>{"horizontalSpeed", &M::horizontalSpeed},
                   camera::Member<M, float>{"verticalSpeed", &M::verticalSpeed},
                   camera::Member<M, float>{"distanceSpeed", &M::distanceSpeed},
                   camera::Member<M, float>{"minVerticalAngle", &M::minVerticalAngle},
                   camera::Member<M, float>{"maxVerticalAngle", &M::maxVerticalAngle},
                   camera::Member<M, float>{"minDistance", &M::minDistance},
                   camera::Member<M, float>{"maxDistance", &M::maxDistance},
                   camera::Member<M, float>{"orbitDamping", &M::orbitDamping},
                   camera::Member<M, float>{"distanceDamping", &M::distanceDamping}};
};

} // namespace camera

template <>
struct engine::Codec<camera::CameraSmoothFollowSettings>
    : camera::RecordCodec<camera::CameraSmoothFollowSettings> {};
template <>
struct engine::Codec<camera::CameraOrbitSettings> : camera::RecordCodec<camera::CameraOrbitSettings> {};
