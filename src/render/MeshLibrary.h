#pragma once

#include "render/Gl.h"
#include "render/MeshBuilder.h"

#include <cstdint>
#include <vector>

namespace render {

// Every mesh the renderer draws, built once and kept in one vertex and one index buffer.
// Shapes with a proportion (torus tube, capsule length) get one mesh per proportion, rounded to
// hundredths; they are built the first time a scene asks for them and then cached. Round shapes
// come in kDetailLevels meshes, the coarser for shapes seen small.
class MeshLibrary {
public:
    struct Range {
        GLint baseVertex;
        GLsizei firstIndex;
        GLsizei indexCount;
    };

    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The mesh's number, building it when new (only then does this allocate).
    int Get(MeshShape shape, float param = 0, int detail = 0);
    const Range& range(int mesh) const { return ranges_[static_cast<std::size_t>(mesh)]; }
    int count() const { return static_cast<int>(ranges_.size()); }
    // Binds the vertex array (uploading any meshes added since the last bind).
    void Bind();
    std::size_t vertexCount() const { return vertices_.size(); }

    static std::int32_t QuantizeParam(MeshShape shape, float param);
    // Boxes, ramps, planes and rocks have a single mesh: detail 0 whatever is asked.
    static int DetailOf(MeshShape shape, int detail);

private:
    struct Key {
        MeshShape shape;
        std::int32_t param;
        std::int8_t detail;
    };

    std::vector<Key> keys_;
    std::vector<Range> ranges_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    bool dirty_ = true;
};

} // namespace render
