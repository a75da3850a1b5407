/*
 * Builds unit meshes on first request and packs them end to end in shared vertex and index arrays,
 * which are uploaded to a single vertex array object. Get reduces a request to a key and returns
 * the matching mesh's number or appends a new mesh; Bind uploads whatever was added. keys_ and
 * ranges_ grow together, so one number indexes both. A GL context must be current for
 * construction, Bind and destruction.
 */
#include "render/MeshLibrary.h"

#include "engine/app/StartupTimes.h"

#include <algorithm>
#include <cmath>

namespace render {

MeshLibrary::MeshLibrary() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    const double start = engine::startup::Now();
    // Shapes with a single mesh find their first entry again at details 1 and 2, so this makes 6 ×
    // 3 + 4 = 22 meshes.
    for (int s = 0; s < static_cast<int>(MeshShape::Count); ++s)
        for (int detail = 0; detail < kDetailLevels; ++detail)
            Get(static_cast<MeshShape>(s), 0, detail);
    engine::startup::AddInside("meshes", engine::startup::Now() - start);
}

MeshLibrary::~MeshLibrary() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

std::int32_t MeshLibrary::QuantizeParam(MeshShape shape, float param) {
    if (shape != MeshShape::Torus && shape != MeshShape::Capsule && shape != MeshShape::RoundedBox) return 0;
    // Infinity and NaN have no integer to round to, so they share the mesh for 0.
    if (!std::isfinite(param)) return 0;
    if (shape == MeshShape::RoundedBox) return static_cast<std::int32_t>(std::lround(std::fmax(param, 0.0f))); // packed
    return static_cast<std::int32_t>(std::lround(std::fmin(std::fmax(param, 0.0f), 1000.0f) * 100.0f));
}

int MeshLibrary::DetailOf(MeshShape shape, int detail) {
    switch (shape) {
    case MeshShape::Cylinder:
    case MeshShape::Sphere:
    case MeshShape::Capsule:
    case MeshShape::Torus:
    case MeshShape::RoundedBox:
    case MeshShape::Foliage:
        return std::clamp(detail, 0, kDetailLevels - 1);
    default:
        return 0;
    }
}

int MeshLibrary::Get(MeshShape shape, float param, int detail) {
    const std::int32_t q = QuantizeParam(shape, param);
    const auto d = static_cast<std::int8_t>(DetailOf(shape, detail));
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].shape == shape && keys_[i].param == q && keys_[i].detail == d) return static_cast<int>(i);
    // Building from the rounded key keeps the mesh independent of which request came first: torus
    // params 0.25 and 0.254 both give 25, built as 0.25.
    MeshData mesh = BuildMesh(
        shape, shape == MeshShape::RoundedBox ? static_cast<float>(q) : static_cast<float>(q) / 100.0f, d);
    // Taken before the inserts below, while the array sizes are still this mesh's starting
    // offsets.
    ranges_.push_back({static_cast<GLint>(vertices_.size()), static_cast<GLsizei>(indices_.size()),
                       static_cast<GLsizei>(mesh.indices.size())});
    keys_.push_back({shape, q, d});
    vertices_.insert(vertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
    indices_.insert(indices_.end(), mesh.indices.begin(), mesh.indices.end());
    dirty_ = true;
    return static_cast<int>(keys_.size() - 1);
}

void MeshLibrary::Bind() {
    // Must come first, because the index buffer binding and the attribute layout are recorded in
    // the bound vertex array.
    glBindVertexArray(vao_);
    if (!dirty_) return;
    dirty_ = false;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), GlOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), GlOffset(offsetof(Vertex, normal)));
}

} // namespace render
