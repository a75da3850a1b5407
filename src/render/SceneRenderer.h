#pragma once

#include "render/FrameStats.h"
#include "render/MeshLibrary.h"
#include "render/ParticleDriver.h"
#include "render/ParticlePass.h"
#include "render/Particles.h"
#include "render/SkyPass.h"
#include "render/WorldPass.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class VehicleController;
} // namespace engine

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
    void Collect(const engine::Camera& camera, const engine::Mat4& viewProjection, float farClip,
                 float pixelsPerRadian);
    void SetLook(FrameLighting& lighting, SkyLook& sky) const;
    void FindVehicles(engine::GameObject& object);
    // Wheels at their poses for vehicles without wheel models, and a soft shadow under each car.
    void AddVehicles(const engine::Camera& camera);

    MeshLibrary meshes_;
    WorldPass world_;
    SkyPass sky_;
    ParticlePass particlePass_;
    ParticleField particles_;
    ParticleDriver particleDriver_;
    std::vector<engine::Camera*> cameras_;
    std::vector<const engine::VehicleController*> vehicles_;
    engine::Mat4 mainViewProjection_{1};
    bool hasMainCamera_ = false;
};

} // namespace render
