#pragma once

#include "render/CameraHandOver.h"
#include "render/FollowViewGuard.h"
#include "render/FrameStats.h"
#include "render/MeshLibrary.h"
#include "render/ParticleDriver.h"
#include "render/ParticlePass.h"
#include "render/Particles.h"
#include "render/ShadowMap.h"
#include "render/SkyPass.h"
#include "render/WorldPass.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class Transform;
class ShapeRenderer;
struct Material;
} // namespace engine
namespace physics {
class VehicleController;
} // namespace physics

namespace render {

// Draws the scene's enabled cameras by depth, each into its viewport: its clear, the visible
// shapes on its layers, the sky and the particles. Reads the scene only.
class SceneRenderer {
public:
    SceneRenderer();

    void Draw(int width, int height, FrameStats& stats);
    ParticleField& particles() { return particles_; }
    // The view-projection of the main camera (else the first drawn) last frame, for world-space UI.
    const engine::Mat4& mainViewProjection() const { return mainViewProjection_; }
    bool hasMainCamera() const { return hasMainCamera_; }

private:
    // Where one camera draws and what it sees this frame.
    struct CameraView {
        int x = 0, y = 0, w = 1, h = 1;
        engine::Mat4 viewProjection{1};
        engine::Vec3 eye{0};
        engine::Quat rotation{1, 0, 0, 0};
        float farClip = 1;
        float pixelsPerRadian = 0;
    };
    CameraView ViewOf(const engine::Camera& camera, int width, int height, int quality) const;
    // Where a camera stands as the game placed it (the follow rig's guarded), before any glide.
    void PoseOf(const engine::Camera& camera, engine::Vec3& eye, engine::Quat& rotation) const;
    void Collect(const engine::Camera& camera, const engine::Mat4& viewProjection, const engine::Vec3& eye,
                 float farClip, float pixelsPerRadian);
    void SetLook(FrameLighting& lighting, SkyLook& sky) const;
    void FindVehicles(engine::GameObject& object);
    // Tail lights lit while their vehicle brakes, headlights lit at night.
    void LightLamp(const engine::ShapeRenderer& lamp, bool brake, WorldPass::Surface& surface) const;
    // Wheels at their poses for vehicles without wheel models, and (without a shadow map) a soft
    // patch of shade under each car.
    void AddVehicles(const engine::Camera& camera, bool withShadowMap);
    // Where the follow rig's cameras are drawn from this frame: the guard's offset from the rig.
    void GuardFollowView();

    MeshLibrary meshes_;
    WorldPass world_;
    SkyPass sky_;
    ShadowMap shadowMap_;
    ParticlePass particlePass_;
    ParticleField particles_;
    ParticleDriver particleDriver_;
    std::vector<engine::Camera*> cameras_;
    std::vector<const physics::VehicleController*> vehicles_;
    const engine::Material* brakeLight_ = nullptr;
    const engine::Material* headlight_ = nullptr;
    bool night_ = false;
    FollowViewGuard followGuard_;
    const engine::Transform* followRig_ = nullptr;
    engine::Vec3 followOffset_{0};
    CameraHandOver handOver_;
    engine::Mat4 mainViewProjection_{1};
    bool hasMainCamera_ = false;
};

} // namespace render
