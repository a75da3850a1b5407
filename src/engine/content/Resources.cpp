#include "engine/content/Resources.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"

#include <map>

namespace engine {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

std::map<std::string, Prefab, std::less<>>& Cache() {
    static std::map<std::string, Prefab, std::less<>> cache;
    return cache;
}

// Resource names come from content and stored settings; they must stay inside the content folder.
bool SafeRelativePath(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    if (name.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(name)};
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

// A file is validated by building it once detached and throwing the objects away.
void Validate(const ContentDocument& doc) {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    for (GameObject* root : ContentLoader::Build(engine, doc.value, doc.file))
        engine.DiscardDetached(*root);
}

Prefab Store(const std::string& key, ContentDocument doc) {
    auto prefab = std::make_shared<const ContentDocument>(std::move(doc));
    Cache()[key] = prefab; // cached before validation so a prefab may name itself safely
    try {
        Validate(*prefab);
    } catch (...) {
        Cache().erase(key);
        throw;
    }
    return prefab;
}

} // namespace

void Resources::SetContentRoot(std::filesystem::path root) {
    Root() = std::move(root);
    ClearCache();
}
const std::filesystem::path& Resources::contentRoot() { return Root(); }
void Resources::ClearCache() { Cache().clear(); }

Prefab Resources::LoadFile(std::string_view relativePath) {
    const std::string key = "file:" + std::string(relativePath);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    if (!SafeRelativePath(relativePath))
        throw ContentError(std::string(relativePath), "", "not a path inside the content folder");
    const std::string display(relativePath);
    return Store(key, {display, ContentLoader::ParseFile(Root() / display, display)});
}

Prefab Resources::TryLoad(std::string_view name) {
    const std::string key = "res:" + std::string(name);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    if (!SafeRelativePath(name)) throw ContentError(std::string(name), "", "not a valid resource name");
    for (const char* folder : {"prefabs/", "levels/", "vehicles/"}) {
        const std::string relative = folder + std::string(name) + ".json";
        if (std::filesystem::exists(Root() / relative))
            return Store(key, {relative, ContentLoader::ParseFile(Root() / relative, relative)});
    }
    return nullptr;
}

Prefab Resources::Load(std::string_view name) {
    if (Prefab p = TryLoad(name)) return p;
    throw ContentError(std::string(name), "", "no such resource in prefabs/, levels/ or vehicles/");
}

Prefab Resources::AddFromText(std::string_view name, std::string_view jsonText) {
    std::string display;
    display.reserve(name.size() + 2);
    display.append(1, '<').append(name).append(1, '>');
    return Store("res:" + std::string(name), {display, ContentLoader::ParseText(jsonText, display)});
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    Engine& engine = Engine::Current();
    std::vector<GameObject*> roots = ContentLoader::Build(engine, prefab->value, prefab->file);
    if (roots.empty()) throw ContentError(prefab->file, "/objects", "the prefab has no object");
    for (std::size_t i = 1; i < roots.size(); ++i)
        engine.DiscardDetached(*roots[i]);
    engine.AddToScene(*roots.front(), parent);
    return *roots.front();
}

GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    Engine& engine = Engine::Current();
    std::vector<GameObject*> roots = ContentLoader::Build(engine, prefab->value, prefab->file);
    if (roots.empty()) throw ContentError(prefab->file, "/objects", "the prefab has no object");
    for (std::size_t i = 1; i < roots.size(); ++i)
        engine.DiscardDetached(*roots[i]);
    GameObject& root = *roots.front();
    if (parent) {
        root.transform().SetLocalPosition(parent->InverseTransformPoint(position));
        root.transform().SetLocalRotation(glm::inverse(parent->rotation()) * rotation);
    } else {
        root.transform().SetPositionAndRotation(position, rotation);
    }
    engine.AddToScene(root, parent);
    return root;
}

} // namespace engine
