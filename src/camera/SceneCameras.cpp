#include "camera/SceneCameras.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace camera {

namespace {
constexpr float kTurntableStep = 2; // degrees per frame, whatever the frame time
} // namespace

void carrotate::Update() { transform().Rotate({0, kTurntableStep, 0}); }

void testingcam::Cam() {
    NextCam->SetActive(true);
    gameObject().SetActive(false);
}

void testingcam::Cam1() { gameObject().SetActive(false); }

} // namespace camera
