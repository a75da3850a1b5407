#pragma once

#include "engine/media/ShapeRenderer.h"
#include "render/MeshBuilder.h"

namespace render {

// How a scene shape of a given size is drawn from a unit mesh: which mesh, with what proportion,
// and the matrix that sizes and places it in the shape's own frame (before its transform).
struct ShapePlacement {
    MeshShape mesh;
    float param;
    engine::Mat4 local;
    float boundingRadius; // of the placed mesh around its centre, in the shape's frame
    engine::Vec3 centre;  // of the placed mesh in the shape's frame
};

// `bevel`: a box's rounding radius in metres (0: sharp edges); `frameScale`: the scale the shape's
// transform adds along its axes, so that the radius is in world metres.
ShapePlacement PlaceShape(engine::ShapeRenderer::Shape shape, const engine::Vec3& size, float bevel = 0,
                          const engine::Vec3& frameScale = engine::Vec3(1));

} // namespace render
