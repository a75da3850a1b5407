#pragma once

#include "Json.h"

#include <string>

// Building the gameplay screen's interface: rectangles on a 1920x1080 canvas, labels, pictures,
// buttons and their bindings.
namespace levelgen {

using engine::Vec2;

// Where an element hangs in its parent: anchor (0..1 each way) and its offset from there.
struct Anchor {
    Vec2 min, max;
};
inline constexpr Anchor kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor kStretch{{0, 0}, {1, 1}};
inline constexpr Anchor kTopLeft{{0, 1}, {0, 1}};
inline constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor kTopRight{{1, 1}, {1, 1}};
inline constexpr Anchor kLeft{{0, 0.5f}, {0, 0.5f}};
inline constexpr Anchor kRight{{1, 0.5f}, {1, 0.5f}};
inline constexpr Anchor kBottomLeft{{0, 0}, {0, 0}};
inline constexpr Anchor kBottom{{0.5f, 0}, {0.5f, 0}};
inline constexpr Anchor kBottomRight{{1, 0}, {1, 0}};
// Hung from the top, as wide as the screen less its size's negative width: a band that narrows
// with the screen.
inline constexpr Anchor kTopBand{{0, 1}, {1, 1}};

inline J V2(const Vec2& v) { return J::array({Round(v.x), Round(v.y)}); }

// An element: its rectangle only.
inline Node Element(const std::string& name, Anchor anchor, Vec2 size, Vec2 offset = {0, 0}) {
    Node n(name);
    n.Layer("UI");
    J rect{{"type", "RectTransform"}};
    if (anchor.min != Vec2(0.5f)) rect["anchorMin"] = V2(anchor.min);
    if (anchor.max != Vec2(0.5f)) rect["anchorMax"] = V2(anchor.max);
    rect["sizeDelta"] = V2(size);
    n.Add(rect);
    n.Pos({offset.x, offset.y, 0});
    return n;
}

inline J Colour(float r, float g, float b, float a = 1) { return J::array({r, g, b, a}); }

inline Node Picture(const std::string& name, const std::string& sprite, Anchor anchor, Vec2 size,
                    Vec2 offset = {0, 0}, J colour = nullptr) {
    Node n = Element(name, anchor, size, offset);
    J image{{"type", "Image"}, {"sprite", sprite}};
    if (!colour.is_null()) image["color"] = colour;
    n.Add(image);
    return n;
}

// A panel that only groups and blocks nothing.
inline Node Group(const std::string& name, Anchor anchor = kStretch, Vec2 size = {0, 0},
                  Vec2 offset = {0, 0}) {
    return Element(name, anchor, size, offset);
}

inline J TextComponent(const std::string& text, int fontSize, int alignment = 4, J colour = nullptr) {
    J t{{"type", "Text"},
        {"text", text},
        {"fontSize", fontSize},
        {"alignment", alignment},
        {"raycastTarget", false}};
    if (!colour.is_null()) t["color"] = colour;
    return t;
}

inline Node Label(const std::string& name, const std::string& text, int fontSize, Anchor anchor, Vec2 size,
                  Vec2 offset = {0, 0}, J colour = nullptr, int alignment = 4) {
    Node n = Element(name, anchor, size, offset);
    n.Add(TextComponent(text, fontSize, alignment, std::move(colour)));
    return n;
}

// {"target": path, "method": "Type.Operation", "args": [...]}
inline J Bind(const std::string& target, const std::string& method, J args = J::array()) {
    J b{{"target", target}, {"method", method}};
    if (!args.empty()) b["args"] = std::move(args);
    return b;
}

// A tap button: picture, label and what a click calls.
inline Node Tap(const std::string& name, const std::string& sprite, const std::string& label, Anchor anchor,
                Vec2 size, Vec2 offset, J onClick) {
    Node n = Picture(name, sprite, anchor, size, offset);
    n.Add(J{{"type", "Button"}, {"onClick", std::move(onClick)}});
    if (!label.empty()) n.Child(Label("Label", label, 40, kStretch, {0, 0}));
    return n;
}

// A wide tap button whose picture draws its icon at the left end: the label takes the rest of the
// button, so longer words keep clear of the icon.
inline Node IconTap(const std::string& name, const std::string& sprite, const std::string& label, Anchor anchor,
                    Vec2 size, Vec2 offset, J onClick) {
    Node n = Picture(name, sprite, anchor, size, offset);
    n.Add(J{{"type", "Button"}, {"onClick", std::move(onClick)}});
    n.Child(Label("Label", label, 40, kStretch, {-0.75f * size.y, 0}, {0.375f * size.y, 0}));
    return n;
}

// A press-and-hold control: what pressing and releasing call.
inline Node Hold(const std::string& name, const std::string& sprite, const std::string& label, Anchor anchor,
                 Vec2 size, Vec2 offset, J down, J up) {
    Node n = Picture(name, sprite, anchor, size, offset);
    n.Add(J{{"type", "Button"}, {"onPointerDown", std::move(down)}, {"onPointerUp", std::move(up)}});
    if (!label.empty()) n.Child(Label("Label", label, 36, kStretch, {0, 0}));
    return n;
}

} // namespace levelgen
