#pragma once

#include "engine/core/TypeInfo.h"

namespace camera {

// Spins its object about the vertical axis, 2 degrees every frame (a turntable).
class carrotate final : public engine::Behaviour {
public:
    void Update() override;

    static inline const engine::TypeInfo<carrotate> type{"carrotate"};
};

// Hands the view over from its camera to the next (`Cam`) or just leaves it (`Cam1`).
class testingcam final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> NextCam;

    void Cam();
    void Cam1();

    static inline const engine::TypeInfo<testingcam> type{
        "testingcam", engine::Fields{{"NextCam", &testingcam::NextCam}},
        engine::Operations{{"Cam", &testingcam::Cam}, {"Cam1", &testingcam::Cam1}}};
};

} // namespace camera
