/*
 * Collects the surfaces of a frame and draws them instanced, first into the shadow map and then
 * into the picture. Add sorts surfaces into lists by mesh, surface kind and ground, with opaque
 * and translucent ones apart. Stage orders them and uploads all instances into one buffer, and
 * Shadows and Draw walk that buffer through DrawLists. The order of calls is Clear, the Adds,
 * Stage, then the drawing; a surface added after Stage is not in the buffer that the draws read.
 */
#include "render/WorldPass.h"

#include "render/Coordinates.h"
#include "render/Shaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace render {

WorldPass::Program::Program(shaders::SurfaceKind kind, bool shadowed)
    : program("world", shaders::kWorldVertex, shaders::WorldFragment(kind, shadowed).c_str()) {
    // Uniform locations belong to one linked program, so each variant looks up its own set once
    // and keeps it.
    lightViewProjection = program.Uniform("uLightViewProjection");
    shadowMap = program.Uniform("uShadowMap");
    shadowSpread = program.Uniform("uShadowSpread");
    viewProjection = program.Uniform("uViewProjection");
    cameraPosition = program.Uniform("uCameraPosition");
    lightDirection = program.Uniform("uLightDirection");
    lightColor = program.Uniform("uLightColor");
    skyAmbient = program.Uniform("uSkyAmbient");
    groundAmbient = program.Uniform("uGroundAmbient");
    fogColor = program.Uniform("uFogColor");
    fog = program.Uniform("uFog");
}

WorldPass::WorldPass(MeshLibrary& meshes)
    : meshes_(meshes), shadowProgram_("shadow", shaders::kShadowVertex, shaders::kShadowFragment) {
    shadowLightViewProjection_ = shadowProgram_.Uniform("uLightViewProjection");
    glGenBuffers(1, &instanceBuffer_);
}

// Needs the GL context to be still current, so this object must go before the window does.
WorldPass::~WorldPass() { glDeleteBuffers(1, &instanceBuffer_); }

// Builds a variant the first time it is asked for and keeps it, so only combinations that are
// really drawn get compiled. That first use pays for the compilation in the middle of a frame.
WorldPass::Program& WorldPass::ProgramFor(shaders::SurfaceKind kind, bool shadowed) {
    std::unique_ptr<Program>& p = programs_[static_cast<std::size_t>(kind)][shadowed ? 1 : 0];
    if (!p) p = std::make_unique<Program>(kind, shadowed);
    return *p;
}

// Empties the lists but keeps them and their memory, so that the next frame can fill them without
// allocating again.
void WorldPass::Clear() {
    for (auto& list : opaque_)
        list.clear();
    for (auto& list : translucent_)
        list.clear();
}

// The list number encodes mesh, kind and ground, and MeshOfList, KindOfList and GroundList read it
// back when drawing. Both arrays grow together, so one number is valid in either. An alpha below
// 0.995 makes the surface translucent.
void WorldPass::Add(int mesh, const engine::Mat4& model, const Surface& surface, bool ground, SurfaceBounds bounds) {
    const std::size_t list = ListOf(mesh, shaders::SurfaceKindOf(surface.pattern), ground);
    if (list >= opaque_.size()) {
        opaque_.resize(list + 1);
        translucent_.resize(list + 1);
    }
    const glm::mat3 n = NormalMatrix(model);
    const Instance instance{
        model,
        n[0],
        n[1],
        n[2],
        surface.color,
        surface.patternColor,
        {surface.shininess, surface.emission, static_cast<float>(surface.pattern), surface.patternScale},
        {surface.shapeSize, 0},
        surface.patternOffset};
    // A negative radius means that the caller gave no bounds. Half the sum of the three axis
    // lengths can never be less than the distance to a corner: a 2 by 4 by 6 box gets 6, where its
    // half diagonal is about 3.7.
    if (bounds.radius < 0) { // the unit cube's corners under the model matrix
        bounds.centre = engine::Vec3(model[3]);
        bounds.radius = 0.5f * (glm::length(engine::Vec3(model[0])) + glm::length(engine::Vec3(model[1])) +
                                glm::length(engine::Vec3(model[2])));
    }
    (surface.color.w < 0.995f ? translucent_ : opaque_)[list].push_back(
        {instance, bounds.centre, bounds.radius, 0, true});
}

// Points the instance attributes at the instance numbered `first`. OpenGL 3.3 has no base instance
// for draw calls, so the start of each list goes into the attribute offsets instead, and this must
// run before each draw. The locations have to match those in the vertex shaders.
void WorldPass::PointInstances(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    auto at = [first](std::size_t offset) { return GlOffset(first * sizeof(Instance) + offset); };
    // A matrix attribute takes one location per column, here 2 to 5. The divisor of 1 advances it
    // once per instance, not once per vertex.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(2 + c);
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + c * sizeof(engine::Vec4)));
        glVertexAttribDivisor(2 + c, 1);
    }
    const std::size_t normals[3] = {offsetof(Instance, normalX), offsetof(Instance, normalY),
                                    offsetof(Instance, normalZ)};
    for (GLuint c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(6 + c);
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, at(normals[c]));
        glVertexAttribDivisor(6 + c, 1);
    }
    struct Attribute {
        GLuint location;
        GLint components;
        std::size_t offset;
    };
    const Attribute rest[] = {{9, 4, offsetof(Instance, color)},
                              {10, 4, offsetof(Instance, patternColor)},
                              {11, 4, offsetof(Instance, surface)},
                              {12, 4, offsetof(Instance, shapeSize)},
                              {13, 2, offsetof(Instance, patternOffset)}};
    for (const Attribute& a : rest) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, stride, at(a.offset));
        glVertexAttribDivisor(a.location, 1);
    }
}

namespace {
// Whether a ball reaches into the box an orthographic view-projection maps to -1..1.
bool InBox(const engine::Mat4& m, const engine::Vec3& centre, float radius) {
    // An orthographic matrix leaves w at 1, so no division is needed.
    const engine::Vec4 p = m * engine::Vec4(centre, 1);
    for (int axis = 0; axis < 3; ++axis) {
        // The length of a matrix row is how far one world unit can move a point along that axis of
        // the box. With a scale of 0.02 a ball of radius 5 reaches 0.1, so its centre may lie at
        // up to 1.1.
        const float scale = glm::length(engine::Vec3(m[0][axis], m[1][axis], m[2][axis]));
        if (std::abs(p[axis]) > 1 + radius * scale) return false;
    }
    return true;
}
} // namespace

// Without a light matrix every opaque surface counts as a caster, and the sort is then by distance
// alone.
void WorldPass::Stage(const engine::Vec3& eye, const engine::Mat4* lightViewProjection) {
    // Opaque surfaces front to back by their nearest point, so the depth test spares the shading
    // of hidden pixels; those in the sun's box before the rest, so its picture takes a prefix.
    casters_.assign(opaque_.size(), 0);
    listKeys_.assign(opaque_.size(), 0);
    for (std::size_t list = 0; list < opaque_.size(); ++list) {
        float nearest = 1e30f;
        for (Entry& e : opaque_[list]) {
            // Negative when the eye is inside the bounding ball, which sorts such a surface to the
            // very front of its group.
            e.distance = glm::length(e.centre - eye) - e.radius;
            e.caster = !lightViewProjection || InBox(*lightViewProjection, e.centre, e.radius);
            casters_[list] += e.caster ? 1 : 0;
            nearest = std::min(nearest, e.distance);
        }
        listKeys_[list] = nearest;
        // Casters must come first: the shadow pass draws only the first casters_[list] entries of
        // a list.
        std::sort(opaque_[list].begin(), opaque_[list].end(), [](const Entry& a, const Entry& b) {
            return a.caster != b.caster ? a.caster : a.distance < b.distance;
        });
    }
    // The lists by their nearest surface, so that what stands close to the eye (the car, the
    // road under it) covers the rest before it is shaded; the ground after all of them.
    order_.clear();
    for (std::size_t list = 0; list < opaque_.size(); ++list)
        if (!opaque_[list].empty()) order_.push_back(list);
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        // When just one of the two is ground, the other goes first, whatever their distances.
        if (GroundList(a) != GroundList(b)) return GroundList(b);
        return listKeys_[a] < listKeys_[b];
    });

    // This sequence must stay the same as the walk in DrawLists, opaque lists by order_ and then
    // translucent lists by number, because the draws find their instances by counting alone.
    staged_.clear();
    for (std::size_t m : order_)
        for (const Entry& e : opaque_[m])
            staged_.push_back(e.instance);
    for (const auto& list : translucent_)
        for (const Entry& e : list)
            staged_.push_back(e.instance);
    if (staged_.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = staged_.size() * sizeof(Instance);
    // Grows to twice the need, so that a scene gaining a few surfaces does not reallocate every
    // frame. The capacity is in bytes and never shrinks.
    if (bytes > bufferCapacity_) {
        bufferCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staged_.data());
}

// Draws the staged lists, one instanced call for each list with something to show, and returns the
// number of calls. `use` runs before each call to select the program for the list's surface kind.
// The triangle count starts afresh here, so it describes the latest pass only.
template <typename UseProgram>
int WorldPass::DrawLists(bool shadows, UseProgram use) {
    meshes_.Bind();
    // PointInstances ties the attributes to whatever buffer is bound here, so the binding has to
    // precede the first list.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    int draws = 0;
    triangles_ = 0;
    std::size_t first = 0;
    auto drawList = [&](std::size_t list, std::size_t count, std::size_t listSize) {
        if (count > 0) {
            use(KindOfList(list));
            const auto& r = meshes_.range(MeshOfList(list));
            PointInstances(first);
            glDrawElementsInstancedBaseVertex(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT,
                                              GlOffset(r.firstIndex * sizeof(std::uint32_t)),
                                              static_cast<GLsizei>(count), r.baseVertex);
            // Three indices make a triangle: 36 indices drawn for 5 instances count as 60.
            triangles_ += static_cast<long long>(r.indexCount / 3) * static_cast<long long>(count);
            ++draws;
        }
        // Moves on by the whole list even when only part of it was drawn. If 4 of 10 entries cast,
        // instances 0 to 3 are drawn and the next list still starts at 10.
        first += listSize;
    };
    for (std::size_t list : order_) {
        const std::size_t size = opaque_[list].size();
        drawList(list, !shadows ? size : GroundList(list) ? 0 : casters_[list], size);
    }
    // Translucent surfaces are left out of the shadow pass and so cast nothing. In the picture
    // they come after all opaque ones, to blend over what is already there.
    if (!shadows) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // They are still tested against the opaque depth but write none, so one translucent
        // surface cannot hide another drawn later.
        glDepthMask(GL_FALSE);
        for (std::size_t list = 0; list < translucent_.size(); ++list)
            drawList(list, translucent_[list].size(), translucent_[list].size());
        // Has to be switched back on, since clearing the depth buffer obeys this mask too.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    return draws;
}

// The ground only receives shadows: leaving it out of the sun's picture spares filling most of it.
int WorldPass::Shadows(const engine::Mat4& lightViewProjection) {
    // Expects the light matrix that Stage was given, because the casters were picked with it.
    if (staged_.empty()) return 0;
    shadowProgram_.Use();
    SetUniform(shadowLightViewProjection_, lightViewProjection);
    // Both faces cast (the ground planes have one), pushed back against acne.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // One program serves every surface kind here, so there is nothing to switch between lists.
    const int draws = DrawLists(true, [](shaders::SurfaceKind) {});
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    return draws;
}

int WorldPass::Draw(const FrameLighting& lighting) {
    if (staged_.empty()) return 0;
    // With no shadow texture the variants built without shadows are used.
    const bool shadowed = lighting.shadowTexture != 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, lighting.shadowTexture);
    const Program* current = nullptr;
    return DrawLists(false, [&](shaders::SurfaceKind kind) {
        const Program& p = ProgramFor(kind, shadowed);
        // Neighbouring lists of the same kind share the program, and their uniforms are set only
        // once. Uniform values are stored per program, so a switch has to set the whole group.
        if (&p == current) return;
        current = &p;
        p.program.Use();
        SetUniform(p.viewProjection, lighting.viewProjection);
        SetUniform(p.cameraPosition, lighting.cameraPosition);
        SetUniform(p.lightDirection, glm::normalize(lighting.lightDirection));
        SetUniform(p.lightColor, lighting.lightColor);
        SetUniform(p.skyAmbient, lighting.skyAmbient);
        SetUniform(p.groundAmbient, lighting.groundAmbient);
        SetUniform(p.fogColor, lighting.fogColor);
        SetUniform(p.fog, engine::Vec4(static_cast<float>(lighting.fogMode), lighting.fogDensity,
                                       lighting.fogStart, lighting.fogEnd));
        SetUniform(p.lightViewProjection, lighting.lightViewProjection);
        // The sampler takes the number of the texture unit, the 0 activated above, not the
        // texture's name.
        glUniform1i(p.shadowMap, 0);
        SetUniform(p.shadowSpread, lighting.shadowSpread);
    });
}

} // namespace render
