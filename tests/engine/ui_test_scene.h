#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

// Helpers for the UI suites: a component that records the operations bound to it, and JSON for
// a canvas element.
namespace uitest {

class Recorder final : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void Hit(std::string name) { calls.push_back(std::move(name)); }
    void Fail() { throw std::runtime_error("bound operation failed"); }
    void Value(float v) { calls.push_back("value " + std::to_string(v)); }
    void Text(std::string s) { calls.push_back("text " + s); }
    static inline const engine::TypeInfo<Recorder> type{"UiTestRecorder", engine::Fields{},
                                                        engine::Operations{{"Hit", &Recorder::Hit},
                                                                           {"Fail", &Recorder::Fail},
                                                                           {"Value", &Recorder::Value},
                                                                           {"Text", &Recorder::Text}}};
};

// A root object "Log" carrying the recorder.
inline std::string LogObject() { return R"({"name": "Log", "components": [{"type": "UiTestRecorder"}]})"; }

// A button `name` at anchored position (x, y) of size (w, h) whose click records its name;
// `extra` adds fields to the Button, `image` to its Image, `object` keys to the object.
inline std::string ButtonObject(const std::string& name, float x, float y, float w, float h,
                                const std::string& extra = "", const std::string& image = "",
                                const std::string& object = "") {
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(, 0]}, )" + object +
           R"("components": [{"type": "RectTransform", "sizeDelta": [)" + std::to_string(w) + ", " +
           std::to_string(h) + R"(]}, {"type": "Image")" + image +
           R"(}, {"type": "Button", "onClick": [{"target": "Log", "method": "UiTestRecorder.Hit", "args": [")" +
           name + R"("]}])" + extra + "}]}";
}

inline std::string CanvasObject(const std::string& name, const std::string& children,
                                const std::string& canvasFields = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas")" + canvasFields +
           R"(}], "children": [)" + children + "]}";
}

} // namespace uitest
