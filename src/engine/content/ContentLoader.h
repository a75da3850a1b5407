#pragma once

#include "engine/core/Value.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// Reads the scene/prefab format: {"objects": [object, ...]} where an object is
//   {"name": "Car", "tag": "Player", "layer": 8 | "Player", "active": true,
//    "transform": {"position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z]},
//    "components": [{"type": "Rigidbody", "enabled": true, "mass": 1200, ...}],
//    "children": [object, ...]}
// or a prefab placed in the file: {"prefab": "Coin", "name": .., "tag": .., "active": ..,
// "transform": ..}. References to other objects are paths from the file's roots ("Car/Body").
// Any fault refuses the whole file with a ContentError naming the file and the JSON path.
class ContentLoader {
public:
    // Builds the file's root objects detached from the scene (nothing wakes yet).
    static std::vector<GameObject*> Build(Engine& engine, const Value& document, const std::string& file);
    static Value ParseFile(const std::filesystem::path& path, const std::string& displayName);
    static Value ParseText(std::string_view text, const std::string& displayName);

    // Deeper JSON is refused before building it could exhaust the stack (content uses under 20).
    static constexpr int kMaxDepth = 256;
    static constexpr int kMaxPrefabNesting = 16;
};

} // namespace engine
