#include "render/ShapeMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace render {

using Shape = engine::ShapeRenderer::Shape;
using engine::Vec3;

ShapePlacement PlaceShape(Shape shape, const Vec3& size, float bevel, const Vec3& frameScale) {
    const Vec3 s = glm::abs(size);
    const float diameter = std::max(s.x, 1e-4f);
    switch (shape) {
    case Shape::Box:
        if (bevel > 0) {
            // Each side of the unit mesh rounds by its share of the side, so that scaled to the
            // box's metres every edge rounds by `bevel`.
            const Vec3 m = glm::max(s * glm::abs(frameScale), Vec3(1e-4f));
            return {MeshShape::RoundedBox, RoundingParam(glm::min(Vec3(bevel) / m, Vec3(0.5f))),
                    glm::scale(engine::Mat4(1), s), 0.5f * glm::length(s), {0, 0, 0}};
        }
        return {MeshShape::Box, 0, glm::scale(engine::Mat4(1), s), 0.5f * glm::length(s), {0, 0, 0}};
    case Shape::Ramp: {
        // The unit wedge is centred; the scene's ramp stands on its base at y = 0.
        const Vec3 centre(0, 0.5f * s.y, 0);
        return {MeshShape::Ramp, 0, glm::scale(glm::translate(engine::Mat4(1), centre), s),
                0.5f * glm::length(s), centre};
    }
    case Shape::Cylinder: {
        const Vec3 scale(s.x, s.y, s.x);
        return {
            MeshShape::Cylinder, 0, glm::scale(engine::Mat4(1), scale), 0.5f * glm::length(scale), {0, 0, 0}};
    }
    case Shape::Sphere:
        return {MeshShape::Sphere,
                0,
                glm::scale(engine::Mat4(1), s),
                0.5f * std::max({s.x, s.y, s.z}),
                {0, 0, 0}};
    case Shape::Torus: {
        // The unit torus's tube is its proportion of the outer radius; its thickness is that
        // proportion of the diameter, so a uniform scale keeps the tube round.
        const float proportion = std::clamp(s.y / diameter, 0.01f, 1.0f);
        return {MeshShape::Torus,
                proportion,
                glm::scale(engine::Mat4(1), Vec3(diameter)),
                0.5f * diameter,
                {0, 0, 0}};
    }
    case Shape::Plane: {
        const Vec3 scale(s.x, 1, s.z);
        return {
            MeshShape::Plane, 0, glm::scale(engine::Mat4(1), scale), 0.5f * std::hypot(s.x, s.z), {0, 0, 0}};
    }
    case Shape::Capsule: {
        const float proportion = std::max(s.y / diameter, 1.0f);
        return {MeshShape::Capsule,
                proportion,
                glm::scale(engine::Mat4(1), Vec3(diameter)),
                0.5f * std::max(diameter, s.y),
                {0, 0, 0}};
    }
    }
    return {MeshShape::Box, 0, glm::scale(engine::Mat4(1), s), 0.5f * glm::length(s), {0, 0, 0}};
}

} // namespace render
