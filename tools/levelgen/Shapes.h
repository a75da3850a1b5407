#pragma once

#include "Json.h"

// The visible shapes and colliders the generated content puts on its objects. Every unit shape
// spans 1 along each axis (a cylinder: diameter 1, height 1, upright); sizes are the objects'
// scales, so the renderer and the colliders agree by construction.
namespace levelgen {

// The numbers of the renderer's and the colliders' shape kinds.
inline int ShapeNumber(const std::string& shape) {
    static const char* const kNames[] = {"box", "ramp", "cylinder", "sphere", "torus", "plane", "capsule"};
    for (int i = 0; i < 7; ++i)
        if (shape == kNames[i]) return i;
    throw std::runtime_error("unknown shape " + shape);
}

// A unit shape drawn with a palette material: "box", "ramp", "cylinder", "sphere", "torus",
// "plane", "capsule".
inline Node& Visual(Node& n, const std::string& shape, const std::string& material) {
    J c = Component("ShapeRenderer");
    if (shape != "box") c["shape"] = ShapeNumber(shape);
    c["material"] = material;
    n.Add(std::move(c));
    return n;
}
// A drawn shape that turns about the vertical through its centre, `spin` degrees per second
// (a coin); only the picture turns, not the object.
inline Node& SpinningVisual(Node& n, const std::string& shape, const std::string& material, float spin) {
    J c = Component("ShapeRenderer");
    if (shape != "box") c["shape"] = ShapeNumber(shape);
    c["material"] = material;
    c["spin"] = spin;
    n.Add(std::move(c));
    return n;
}
// A drawn box with its edges rounded by `bevel` metres (the collider, if any, stays a box).
inline Node& RoundedVisual(Node& n, const std::string& material, float bevel) {
    J c = Component("ShapeRenderer");
    c["material"] = material;
    c["bevel"] = Round(bevel, 3);
    n.Add(std::move(c));
    return n;
}
// A solid (or trigger) collider matching a unit shape.
inline Node& Solid(Node& n, const std::string& shape, bool trigger = false) {
    J c;
    if (shape == "box")
        c = Component("BoxCollider");
    else if (shape == "sphere")
        c = Component("SphereCollider");
    else
        c = J{{"type", "MeshCollider"}, {"shape", ShapeNumber(shape)}};
    if (trigger) c["isTrigger"] = true;
    n.Add(std::move(c));
    return n;
}
inline Node Block(const std::string& name, const std::string& shape, const std::string& material,
                  const Vec3& pos, const engine::Quat& rot, const Vec3& size, bool solid = true) {
    Node n(name);
    n.Pos(pos).Rot(rot).Scale(size);
    Visual(n, shape, material);
    if (solid) Solid(n, shape);
    return n;
}

} // namespace levelgen
