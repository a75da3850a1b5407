/*
 * Collects scene objects as JSON through Node and writes them out as text. Node's chained setters
 * fill one JSON object, rounding positions, rotations and scales on the way in and leaving out
 * default transforms; Child copies finished nodes into their parent. WriteDocument then wraps a
 * list of objects and has WriteCompact lay it out recursively. Keys keep the order they were added
 * in, so the order of calls shows in the file.
 */
#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

// Building content objects and writing them compactly: short arrays and objects stay on one line.
namespace levelgen {

using J = nlohmann::ordered_json;
using engine::Vec3;

// The double closest to v written with `digits` decimals, so files carry no binary noise.
inline double Round(double v, int digits = 3) {
    // Going through text turns 0.1f, stored as 0.100000001, into "0.100" and back into 0.1. The
    // buffer limits this to numbers of fewer than about 58 digits before the point.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    const double r = std::strtod(text, nullptr);
    return r == 0 ? 0.0 : r; // no "-0"
}
inline J Vec(const Vec3& v) { return J::array({Round(v.x), Round(v.y), Round(v.z)}); }
inline J Euler(const engine::Quat& q) {
    Vec3 e = engine::QuatToEuler(q);
    // An angle of 359.996 would round to 360.00, the same direction as 0, so it is written as 0;
    // 359.99 stays.
    for (int i = 0; i < 3; ++i)
        if (Round(e[i], 2) >= 360.0) e[i] = 0;
    return J::array({Round(e.x, 2), Round(e.y, 2), Round(e.z, 2)});
}

// One object of the scene/prefab format.
class Node {
public:
    explicit Node(const std::string& name) { j_["name"] = name; }

    Node& Tag(const std::string& tag) { return Set("tag", tag); }
    Node& Layer(const std::string& layer) { return Set("layer", layer); }
    Node& Active(bool active) { return Set("active", active); }
    Node& Pos(const Vec3& p) {
        // A zero position is left out, so this cannot move a node back to the origin once another
        // position is set. Scale treats 1 the same way.
        if (p != Vec3(0)) Transform()["position"] = Vec(p);
        return *this;
    }
    Node& Rot(const engine::Quat& q) {
        const J e = Euler(q);
        if (e != J::array({0.0, 0.0, 0.0})) Transform()["rotation"] = e;
        return *this;
    }
    Node& Yaw(float degrees) { return Rot(engine::EulerToQuat({0, degrees, 0})); }
    Node& Scale(const Vec3& s) {
        if (s != Vec3(1)) Transform()["scale"] = Vec(s);
        return *this;
    }
    Node& Add(J component) {
        j_["components"].push_back(std::move(component));
        return *this;
    }
    Node& Child(const Node& child) {
        // Copies the child as it is now; changes made to it afterwards do not reach the parent.
        j_["children"].push_back(child.j_);
        return *this;
    }
    bool HasChildren() const { return j_.contains("children"); }
    // The reference lives only as long as the node, so copy the value when calling this on a
    // temporary.
    const J& json() const { return j_; }

private:
    template <class V> Node& Set(const char* key, const V& v) {
        j_[key] = v;
        return *this;
    }
    // Creates the entry on first use, which is why the setters test for defaults before calling
    // it.
    J& Transform() { return j_["transform"]; }
    J j_;
};

inline J Component(const char* type) { return J{{"type", type}}; }

inline void WriteCompact(const J& v, std::string& out, int indent, std::size_t width = 110) {
    const std::string flat = v.dump();
    // Counts the indent but not a key before the value or a comma after it, so lines can run
    // slightly past width.
    if ((!v.is_object() && !v.is_array()) || flat.size() + static_cast<std::size_t>(indent) <= width) {
        out += flat;
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    const bool object = v.is_object();
    // Lists of numbers and short lists are packed several to a line.
    bool packable = !object;
    for (const J& item : v)
        if (item.is_object() || item.dump().size() > 40) packable = false;
    if (packable) {
        out += "[\n";
        out += pad;
        std::size_t column = pad.size();
        for (auto it = v.begin(); it != v.end(); ++it) {
            std::string item = it->dump();
            if (std::next(it) != v.end()) item += ',';
            // The second condition lets an item too wide for any line stand alone instead of
            // leaving a blank line before it.
            if (column + item.size() > width && column > pad.size()) {
                out += '\n';
                out += pad;
                column = pad.size();
            }
            out += item;
            column += item.size();
        }
        out += '\n';
        out.append(static_cast<std::size_t>(indent), ' ');
        out += ']';
        return;
    }
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        if (object) {
            out += J(it.key()).dump();
            out += ": ";
        }
        WriteCompact(it.value(), out, indent + 2, width);
    }
    // Appended piece by piece: GCC 12 misreads "\n" + a temporary string under -O3 (-Wrestrict).
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
    out += object ? '}' : ']';
}

// {"objects": [...]} written to `path`, one line per object that fits in `width` characters.
inline void WriteDocument(const std::string& path, const J& objects, std::size_t width = 110) {
    // The text is complete before the file is opened, so a failure while formatting leaves an
    // existing file untouched. The folder must already exist.
    std::string text;
    WriteCompact(J{{"objects", objects}}, text, 0, width);
    text += "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << text;
}

} // namespace levelgen
