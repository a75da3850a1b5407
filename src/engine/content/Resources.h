#pragma once

#include "engine/core/Math.h"
#include "engine/core/Value.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A parsed and validated content file (scene or prefab: the same format).
struct ContentDocument {
    std::string file; // as named in errors, relative to the content folder
    Value value;
};
using Prefab = std::shared_ptr<const ContentDocument>;

// Content by name, parsed and validated once and then served from a bounded cache.
class Resources {
public:
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& contentRoot();

    // A prefab by resource name: prefabs/<name>.json, else levels/<name>.json, else vehicles/<name>.json.
    // Throws ContentError when it does not exist or is refused.
    static Prefab Load(std::string_view name);
    // Same, nullptr when no such resource exists (a refused file still throws).
    static Prefab TryLoad(std::string_view name);
    // A file relative to the content folder (scenes name theirs this way). When it is read and
    // validated now and `built` is given, the objects validation built (detached, nothing woken)
    // are handed over there instead of being thrown away; otherwise `built` is left empty.
    static Prefab LoadFile(std::string_view relativePath, std::vector<GameObject*>* built = nullptr);
    // Registers a document built in memory under a resource name (tests, generated content).
    static Prefab AddFromText(std::string_view name, std::string_view jsonText);
    static void ClearCache();

    // The cache keeps the most recently used files whose source adds up to at most this many
    // bytes (the menu, the gameplay screen, the vehicles and a handful of levels).
    static constexpr std::size_t kCacheBytes = std::size_t{3} * 1024 * 1024;
    static std::size_t cachedBytes();
};

// Creates a copy of the prefab's root object (and its children) under `parent`, awake and live.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

} // namespace engine
