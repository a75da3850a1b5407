#pragma once

#include "engine/core/Math.h"
#include "engine/media/ShapeRenderer.h"

#include <cstdint>
#include <vector>

namespace physics {

using Shape = engine::ShapeRenderer::Shape;

// A shape's surface as points and triangles, sized in metres the way ShapeRenderer sizes it, so a
// collider given the same shape and size fits what is drawn.
struct ShapeMesh {
    std::vector<engine::Vec3> points;
    std::vector<std::uint32_t> triangles; // three indices each
};

ShapeMesh BuildShapeMesh(Shape shape, const engine::Vec3& size);
// The share of its size box the shape fills (weights the automatic centre of mass).
float ShapeFill(Shape shape, const engine::Vec3& size);

} // namespace physics
