#pragma once

#include "render/FrameLighting.h"
#include "render/MeshLibrary.h"
#include "render/ShaderProgram.h"
#include "render/Shaders.h"

#include <array>
#include <memory>
#include <vector>

namespace render {

// Where a surface is, for ordering and for finding what casts into the sun's picture.
struct SurfaceBounds {
    engine::Vec3 centre{0};
    float radius = -1; // below 0: the unit mesh's box under the model matrix
};

// Draws the scene's surfaces: one instanced draw per mesh and shader variant for opaque
// surfaces, the ground after what stands on it, then the translucent ones over them. Instance
// lists keep their capacity between frames, so a steady scene allocates nothing.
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

    void Clear();
    // `ground`: a surface things stand on (a ground plane, a slab of land): drawn after the rest
    // so that the depth test spares its hidden pixels, and receiving shadows without casting any.
    void Add(int mesh, const engine::Mat4& model, const Surface& surface, bool ground = false,
             SurfaceBounds bounds = {});
    // Orders the surfaces for `eye` and uploads them; Shadows and Draw then reuse the upload.
    // With the sun's view-projection, the surfaces inside its box come first in each list, so
    // that the sun's picture draws only them.
    void Stage(const engine::Vec3& eye, const engine::Mat4* lightViewProjection = nullptr);
    // Depth from the sun into the bound shadow map: the opaque surfaces but the ground, those
    // inside the box staged for it. Returns draw calls.
    int Shadows(const engine::Mat4& lightViewProjection);
    // Returns the number of draw calls issued.
    int Draw(const FrameLighting& lighting);
    std::size_t instanceCount() const { return staged_.size(); }
    // Triangles of the last Shadows or Draw call.
    long long lastTriangles() const { return triangles_; }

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
    // One world shader variant and where its uniforms are.
    struct Program {
        Program(shaders::SurfaceKind kind, bool shadowed);
        ShaderProgram program;
        GLint lightViewProjection, shadowMap, shadowSpread, viewProjection, cameraPosition, lightDirection,
            lightColor, skyAmbient, groundAmbient, fogColor, fog;
    };
    // An instance with its place, how near the eye it comes and whether it casts a shadow.
    struct Entry {
        Instance instance;
        engine::Vec3 centre;
        float radius;
        float distance;
        bool caster;
    };
    // Instances are listed by mesh, surface kind and whether they are ground.
    static std::size_t ListOf(int mesh, shaders::SurfaceKind kind, bool ground) {
        return (static_cast<std::size_t>(mesh) * shaders::kSurfaceKinds + static_cast<std::size_t>(kind)) * 2 +
               (ground ? 1 : 0);
    }
    static shaders::SurfaceKind KindOfList(std::size_t list) {
        return static_cast<shaders::SurfaceKind>(list / 2 % shaders::kSurfaceKinds);
    }
    static bool GroundList(std::size_t list) { return list % 2 == 1; }
    int MeshOfList(std::size_t list) const { return static_cast<int>(list / 2 / shaders::kSurfaceKinds); }
    Program& ProgramFor(shaders::SurfaceKind kind, bool shadowed);
    void PointInstances(std::size_t first);
    // One instanced draw per non-empty list, in staging order: all of them, or (for the sun's
    // depth picture) the casters of the opaque ones but the ground. `use` switches to a list's
    // variant.
    template <typename UseProgram>
    int DrawLists(bool shadows, UseProgram use);

    MeshLibrary& meshes_;
    ShaderProgram shadowProgram_;
    GLint shadowLightViewProjection_;
    // Built the first time a frame needs them: [surface kind][without, with the shadow map].
    std::array<std::array<std::unique_ptr<Program>, 2>, shaders::kSurfaceKinds> programs_;
    GLuint instanceBuffer_ = 0;
    std::size_t bufferCapacity_ = 0;
    std::vector<std::vector<Entry>> opaque_, translucent_; // by list
    std::vector<std::size_t> casters_;                     // of each opaque list, first in it
    std::vector<Instance> staged_;
    std::vector<std::size_t> order_; // of the opaque lists
    std::vector<float> listKeys_;    // each opaque list's nearest surface
    long long triangles_ = 0;
};

} // namespace render
