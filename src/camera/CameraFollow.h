#pragma once

#include "camera/CameraSettings.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/KeyCode.h"

namespace camera {

// The driving camera: trails its target (the vehicle's camera pivot) from behind and above,
// turning smoothly toward the direction the vehicle travels. Level set-up aims and tunes it,
// the finish and fail triggers stop it by clearing `target`, and stunt gates ask it for a swing.
class CameraFollow final : public engine::Behaviour {
public:
    enum class Mode : int { Fixed = 0, SmoothFollow = 1, MouseOrbit = 2 };

    Mode mode = Mode::SmoothFollow;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> targetFixedPosition;
    engine::KeyCode changeCameraKey = engine::KeyCode::C; // cycles the mode, as the camera button does
    CameraOrbitSettings orbitSettings;
    CameraSmoothFollowSettings smoothFollowSettings;

    // The last rig that woke.
    static inline engine::Ref<CameraFollow> instance;

    bool rotateCamSlomo = false; // a stunt swing is changing the follow distance
    float smoothDistance = 0;    // units per second the swing changes the distance by
    float preSmoothDistance = 0; // distance before the swing started

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void SlomoEffect(int angel);
    void SlomoEffect1();
    void CameraButtonClicked();
    void ResetCamera() { ResetSmoothFollow(); }
    void ResetSmoothFollow();
    void InitializeMouseOrbit();

    float smoothTargetAngle() const { return m_smoothTargetAngle; }

    static inline const engine::TypeInfo<CameraFollow> type{
        "CameraFollow",
        engine::Fields{{"mode", &CameraFollow::mode},
                       {"target", &CameraFollow::target},
                       {"targetFixedPosition", &CameraFollow::targetFixedPosition},
                       {"changeCameraKey", &CameraFollow::changeCameraKey},
                       {"orbitSettings", &CameraFollow::orbitSettings},
                       {"smoothFollowSettings", &CameraFollow::smoothFollowSettings},
                       {"rotateCamSlomo", &CameraFollow::rotateCamSlomo},
                       {"smoothDistance", &CameraFollow::smoothDistance},
                       {"preSmoothDistance", &CameraFollow::preSmoothDistance}},
        engine::Operations{{"SlomoEffect", &CameraFollow::SlomoEffect},
                           {"SlomoEffect1", &CameraFollow::SlomoEffect1},
                           {"CameraButtonClicked", &CameraFollow::CameraButtonClicked},
                           {"ResetCamera", &CameraFollow::ResetCamera},
                           {"ResetSmoothFollow", &CameraFollow::ResetSmoothFollow},
                           {"InitializeMouseOrbit", &CameraFollow::InitializeMouseOrbit}}};

private:
    void FollowStep(float dt);
    engine::Routine StuntSwing(int angel);
    engine::Routine BigStuntSwing();

    engine::Transform* m_transform = nullptr;
    Mode m_prevMode = Mode::SmoothFollow;
    engine::Vec3 m_smoothLastPos{0, 0, 0};
    engine::Vec3 m_smoothVelocity{0, 0, 0};
    float m_smoothTargetAngle = 0;
    // Game time since the target was last seen to move: the vehicle moves in fixed steps, so at
    // high frame rates most frames see it stand still; measuring over this span keeps the travel
    // direction estimate the same at any frame rate.
    float m_sinceTargetMoved = 0;
    float m_orbitX = 0, m_orbitY = 0, m_orbitDistance = 0;
    float wantedHeight = 0, currentRotationAngle = 0, currentHeight = 0;
};

} // namespace camera
