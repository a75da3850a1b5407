#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace render {

// The primitive shapes a scene is built of. Each is generated once as a unit mesh in engine
// space; the scene's size becomes the model matrix's scale (see ShapeMeshes.h for the rules).
enum class MeshShape : std::uint8_t {
    Box,
    Ramp,
    Cylinder,
    Sphere,
    Torus,
    Plane,
    Capsule,
    RoundedBox,
    Foliage,
    Boulder,
    Count
};

struct Vertex {
    engine::Vec3 position;
    engine::Vec3 normal;
};

// Triangles wind so that cross(b - a, c - a) points along the outward normal (in engine
// coordinates); Coordinates.h explains why the renderer culls clockwise faces.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Unit meshes, centred on the origin:
//   Box       1×1×1.
//   Ramp      a wedge on a 1×1 footprint: its bottom at y = -0.5, its slope rising along +Z from
//             its low edge (z = -0.5) to a vertical face 1 high at z = +0.5.
//   Cylinder  diameter 1, height 1, axis Y.
//   Sphere    diameter 1.
//   Torus     in the XZ plane, outer diameter 1; `param` is the tube's radius over the ring's
//             outer radius (0..1).
//   Plane     1×1 in XZ at y = 0, facing +Y.
//   Capsule   diameter 1, axis Y; `param` is the total height over the diameter (at least 1).
//   RoundedBox  1×1×1 with its edges and corners rounded by a radius per axis (each a share
//             of that side, 0.025..0.5, in steps of 0.025), smooth normals across the rounding;
//             `param` packs the three (RoundingParam).
//   Foliage   a sphere of diameter 1 at most, swelling into lumps like a tree's crown; smooth.
//   Boulder   a sphere of diameter 1 at most, dented irregularly into flat facets like a rock.
// `detail` 0 is the full mesh; 1 and 2 are coarser ones of the same shape and extent (fewer
// segments around round shapes, a single step per rounded edge) for shapes seen small.
MeshData BuildMesh(MeshShape shape, float param = 0, int detail = 0);

constexpr int kDetailLevels = 3;
// The detail a shape needs when its bounding sphere's radius covers `pixels` on screen: the
// coarser meshes stray from the full one's outline by about a pixel at most at their largest.
int DetailForPixels(float pixels);

// The RoundedBox param for these radii per axis, and back.
float RoundingParam(const engine::Vec3& radius);
engine::Vec3 RoundingOf(float param);

} // namespace render
