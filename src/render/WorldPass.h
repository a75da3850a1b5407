#pragma once

#include "render/FrameLighting.h"
#include "render/MeshLibrary.h"
#include "render/ShaderProgram.h"

#include <vector>

namespace render {

// Draws the scene's surfaces: one instanced draw per mesh for opaque surfaces, then one per mesh
// for translucent ones over them. Instance lists keep their capacity between frames, so a steady
// scene allocates nothing.
class WorldPass {
public:
    // A material as the shader takes it, with the shape's size for the pattern's metres.
    struct Surface {
        engine::Vec4 color{1};
        engine::Vec4 patternColor{0};
        float shininess = 0.2f;
        float emission = 0;
        int pattern = 0;
        float patternScale = 1;
        engine::Vec3 shapeSize{1};
        engine::Vec2 patternOffset{0};
    };

    explicit WorldPass(MeshLibrary& meshes);
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // The mesh drawn after the other opaque ones (the ground plane).
    void SetDrawLast(int mesh) { drawLast_ = mesh; }
    void Clear();
    void Add(int mesh, const engine::Mat4& model, const Surface& surface);
    // Orders the surfaces for `eye` and uploads them; Shadows and Draw then reuse the upload.
    void Stage(const engine::Vec3& eye);
    // Depth from the sun into the bound shadow map: the opaque surfaces but the ground planes,
    // which only receive shadows. Returns draw calls.
    int Shadows(const engine::Mat4& lightViewProjection);
    // Returns the number of draw calls issued.
    int Draw(const FrameLighting& lighting);
    std::size_t instanceCount() const { return staged_.size(); }

private:
    struct Instance {
        engine::Mat4 model;
        glm::vec3 normalX, normalY, normalZ;
        engine::Vec4 color;
        engine::Vec4 patternColor;
        engine::Vec4 surface;
        engine::Vec4 shapeSize;
        engine::Vec2 patternOffset;
    };
    void PointInstances(std::size_t first);
    // One instanced draw per non-empty list, in staging order: all of them, or (for the sun's
    // depth picture) the opaque ones without the ground planes.
    int DrawLists(bool withTranslucent);

    MeshLibrary& meshes_;
    ShaderProgram program_;
    ShaderProgram shadowProgram_;
    GLint shadowLightViewProjection_, lightViewProjection_, shadowMap_, shadow_;
    GLint viewProjection_, cameraPosition_, lightDirection_, lightColor_, skyAmbient_, groundAmbient_,
        fogColor_, fog_;
    GLuint instanceBuffer_ = 0;
    std::size_t bufferCapacity_ = 0;
    std::vector<std::vector<Instance>> opaque_, translucent_; // by mesh
    std::vector<Instance> staged_;
    std::vector<std::size_t> order_;
    int drawLast_ = -1;
};

} // namespace render
