#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/media/Materials.h"

#include <vector>

namespace engine {

// A solid drawn at its transform from a basic shape, sized in metres before the transform's scale:
//   Box       size = full extents x, y, z
//   Ramp      a wedge size.x wide, rising from 0 at its back (−z) to size.y at its front (+z), size.z long
//   Cylinder  diameter size.x (and z), height size.y, axis y
//   Sphere    diameters x, y, z
//   Torus     outer diameter size.x (and z), tube thickness size.y, lying in the x-z plane
//   Plane     size.x by size.z, facing up (+y)
//   Capsule   diameter size.x, full height size.y, axis y
// Shapes are centred on their transform, except the ramp, whose base sits at y = 0.
class ShapeRenderer final : public Component {
public:
    enum class Shape { Box = 0, Ramp = 1, Cylinder = 2, Sphere = 3, Torus = 4, Plane = 5, Capsule = 6 };

    Shape shape = Shape::Box;
    Vec3 size{1, 1, 1};
    MaterialName material = "concrete";
    bool visible = true;
    bool castShadows = true;
    Vec2 textureOffset{0, 0}; // shifts the material's pattern (moving water)
    float bevel = 0;          // box only: edges rounded with this radius in metres (drawn only)
    float spin = 0;           // degrees per second the drawn shape turns about the vertical (drawn only)
    float opacity = 1;        // scales the material's alpha: below 1 the shape is drawn see-through

    static const std::vector<ShapeRenderer*>& All(); // enabled renderers, visible or not

    void OnEnable() override;
    void OnDisable() override;

    static inline const TypeInfo<ShapeRenderer> type{
        "ShapeRenderer", Fields{{"shape", &ShapeRenderer::shape},
                                {"size", &ShapeRenderer::size},
                                {"material", &ShapeRenderer::material},
                                {"visible", &ShapeRenderer::visible},
                                {"castShadows", &ShapeRenderer::castShadows},
                                {"textureOffset", &ShapeRenderer::textureOffset},
                                {"bevel", &ShapeRenderer::bevel},
                                {"spin", &ShapeRenderer::spin},
                                {"opacity", &ShapeRenderer::opacity}}};
};

} // namespace engine
