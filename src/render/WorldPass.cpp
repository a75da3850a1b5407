#include "render/WorldPass.h"

#include "render/Coordinates.h"
#include "render/Shaders.h"

#include <algorithm>
#include <cstddef>

namespace render {

WorldPass::WorldPass(MeshLibrary& meshes)
    : meshes_(meshes), program_("world", shaders::kWorldVertex, shaders::kWorldFragment),
      shadowProgram_("shadow", shaders::kShadowVertex, shaders::kShadowFragment) {
    shadowLightViewProjection_ = shadowProgram_.Uniform("uLightViewProjection");
    lightViewProjection_ = program_.Uniform("uLightViewProjection");
    shadowMap_ = program_.Uniform("uShadowMap");
    shadow_ = program_.Uniform("uShadow");
    viewProjection_ = program_.Uniform("uViewProjection");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    lightDirection_ = program_.Uniform("uLightDirection");
    lightColor_ = program_.Uniform("uLightColor");
    skyAmbient_ = program_.Uniform("uSkyAmbient");
    groundAmbient_ = program_.Uniform("uGroundAmbient");
    fogColor_ = program_.Uniform("uFogColor");
    fog_ = program_.Uniform("uFog");
    glGenBuffers(1, &instanceBuffer_);
}

WorldPass::~WorldPass() { glDeleteBuffers(1, &instanceBuffer_); }

void WorldPass::Clear() {
    for (auto& list : opaque_)
        list.clear();
    for (auto& list : translucent_)
        list.clear();
}

void WorldPass::Add(int mesh, const engine::Mat4& model, const Surface& surface) {
    const auto m = static_cast<std::size_t>(mesh);
    if (m >= opaque_.size()) {
        opaque_.resize(m + 1);
        translucent_.resize(m + 1);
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
    (surface.color.w < 0.995f ? translucent_ : opaque_)[m].push_back(instance);
}

void WorldPass::PointInstances(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    auto at = [first](std::size_t offset) { return GlOffset(first * sizeof(Instance) + offset); };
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

void WorldPass::Stage(const engine::Vec3& eye) {
    // Opaque surfaces front to back, and the wide ground planes after everything standing on
    // them, so the depth test spares the shading of hidden pixels.
    auto distance = [&eye](const Instance& i) { return glm::length(engine::Vec3(i.model[3]) - eye); };
    for (auto& list : opaque_)
        std::sort(list.begin(), list.end(),
                  [&](const Instance& a, const Instance& b) { return distance(a) < distance(b); });
    order_.clear();
    for (std::size_t m = 0; m < opaque_.size(); ++m)
        if (static_cast<int>(m) != drawLast_) order_.push_back(m);
    if (drawLast_ >= 0 && static_cast<std::size_t>(drawLast_) < opaque_.size())
        order_.push_back(static_cast<std::size_t>(drawLast_));

    staged_.clear();
    for (std::size_t m : order_)
        staged_.insert(staged_.end(), opaque_[m].begin(), opaque_[m].end());
    for (const auto& list : translucent_)
        staged_.insert(staged_.end(), list.begin(), list.end());
    if (staged_.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = staged_.size() * sizeof(Instance);
    if (bytes > bufferCapacity_) {
        bufferCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staged_.data());
}

int WorldPass::DrawLists(bool withTranslucent) {
    meshes_.Bind();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    int draws = 0;
    std::size_t first = 0;
    auto drawList = [&](std::size_t m, const std::vector<Instance>& list) {
        if (list.empty()) return;
        const auto& r = meshes_.range(static_cast<int>(m));
        PointInstances(first);
        glDrawElementsInstancedBaseVertex(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT,
                                          GlOffset(r.firstIndex * sizeof(std::uint32_t)),
                                          static_cast<GLsizei>(list.size()), r.baseVertex);
        first += list.size();
        ++draws;
    };
    for (std::size_t m : order_)
        if (withTranslucent || static_cast<int>(m) != drawLast_)
            drawList(m, opaque_[m]);
        else
            first += opaque_[m].size();
    if (withTranslucent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (std::size_t m = 0; m < translucent_.size(); ++m)
            drawList(m, translucent_[m]);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    return draws;
}

// The ground planes (the mesh drawn last) only receive shadows: leaving them out of the sun's
// picture spares filling most of it.
int WorldPass::Shadows(const engine::Mat4& lightViewProjection) {
    if (staged_.empty()) return 0;
    shadowProgram_.Use();
    SetUniform(shadowLightViewProjection_, lightViewProjection);
    // Both faces cast (the ground planes have one), pushed back against acne.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    const int draws = DrawLists(false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    return draws;
}

int WorldPass::Draw(const FrameLighting& lighting) {
    if (staged_.empty()) return 0;
    program_.Use();
    SetUniform(viewProjection_, lighting.viewProjection);
    SetUniform(cameraPosition_, lighting.cameraPosition);
    SetUniform(lightDirection_, glm::normalize(lighting.lightDirection));
    SetUniform(lightColor_, lighting.lightColor);
    SetUniform(skyAmbient_, lighting.skyAmbient);
    SetUniform(groundAmbient_, lighting.groundAmbient);
    SetUniform(fogColor_, lighting.fogColor);
    SetUniform(fog_, engine::Vec4(static_cast<float>(lighting.fogMode), lighting.fogDensity,
                                  lighting.fogStart, lighting.fogEnd));
    SetUniform(lightViewProjection_, lighting.lightViewProjection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, lighting.shadowTexture);
    glUniform1i(shadowMap_, 0);
    glUniform2f(shadow_, lighting.shadowTexture ? (lighting.wideShadowEdges ? 2.0f : 1.0f) : 0.0f,
                lighting.shadowTexel);
    return DrawLists(true);
}

} // namespace render
