#include "engine/content/Resources.h"

#include "engine/content/CompactCache.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"

#include <cstdint>
#include <map>

namespace engine {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

// Parsed files by key, least recently used dropped first once their source text adds up to more
// than kCacheBytes: a long session that visits every level keeps a bounded amount of them parsed.
// A dropped document lives on while something still holds its Prefab.
struct Cached {
    Prefab prefab;
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
};
struct ContentCache {
    std::map<std::string, Cached, std::less<>> entries;
    std::size_t bytes = 0;
    std::uint64_t clock = 0;
};

ContentCache& Cache() {
    static ContentCache cache;
    return cache;
}

Prefab Lookup(std::string_view key) {
    ContentCache& cache = Cache();
    const auto it = cache.entries.find(key);
    if (it == cache.entries.end()) return nullptr;
    it->second.lastUse = ++cache.clock;
    return it->second.prefab;
}

void Forget(std::map<std::string, Cached, std::less<>>::iterator it) {
    Cache().bytes -= it->second.bytes;
    Cache().entries.erase(it);
}

void Remember(const std::string& key, Prefab prefab, std::size_t bytes) {
    ContentCache& cache = Cache();
    if (const auto old = cache.entries.find(key); old != cache.entries.end()) Forget(old);
    cache.entries[key] = {std::move(prefab), bytes, ++cache.clock};
    cache.bytes += bytes;
}

void Trim(std::string_view keep) {
    ContentCache& cache = Cache();
    while (cache.bytes > Resources::kCacheBytes && cache.entries.size() > 1) {
        auto oldest = cache.entries.end();
        for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it)
            if (it->first != keep &&
                (oldest == cache.entries.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == cache.entries.end()) return;
        Forget(oldest);
    }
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

// A file is validated by building it once detached; the objects are thrown away unless the
// caller keeps them.
void Validate(const ContentDocument& doc, std::vector<GameObject*>* built) {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    std::vector<GameObject*> roots = ContentLoader::Build(engine, doc.value, doc.file);
    if (built) {
        *built = std::move(roots);
        return;
    }
    for (GameObject* root : roots)
        engine.DiscardDetached(*root);
}

Prefab Store(const std::string& key, ContentDocument doc, std::size_t bytes,
             std::vector<GameObject*>* built = nullptr) {
    auto prefab = std::make_shared<const ContentDocument>(std::move(doc));
    // Cached before validation, so a prefab that places itself meets the nesting limit rather
    // than being read again and again.
    Remember(key, prefab, bytes);
    try {
        Validate(*prefab, built);
    } catch (...) {
        if (const auto it = Cache().entries.find(key); it != Cache().entries.end()) Forget(it);
        throw;
    }
    Trim(key);
    return prefab;
}

// A file of the content folder, from its compact copy where one was made from the same bytes;
// a file read from JSON gets its copy once it has passed validation.
Prefab ReadAndStore(const std::string& key, std::string relative, std::vector<GameObject*>* built = nullptr) {
    CompactCache::Read read = CompactCache::Load(Root() / relative, relative);
    const std::size_t bytes = static_cast<std::size_t>(read.source.size);
    Prefab prefab = Store(key, {std::move(relative), std::move(read.document)}, bytes, built);
    if (!read.fromCopy) CompactCache::Keep(prefab->file, prefab->value, read.source);
    return prefab;
}

} // namespace

void Resources::SetContentRoot(std::filesystem::path root) {
    Root() = std::move(root);
    ClearCache();
}
const std::filesystem::path& Resources::contentRoot() { return Root(); }
void Resources::ClearCache() {
    Cache().entries.clear();
    Cache().bytes = 0;
}
std::size_t Resources::cachedBytes() { return Cache().bytes; }

Prefab Resources::LoadFile(std::string_view relativePath, std::vector<GameObject*>* built) {
    if (built) built->clear();
    const std::string key = "file:" + std::string(relativePath);
    if (Prefab cached = Lookup(key)) return cached;
    if (!SafeRelativePath(relativePath))
        throw ContentError(std::string(relativePath), "", "not a path inside the content folder");
    return ReadAndStore(key, std::string(relativePath), built);
}

Prefab Resources::TryLoad(std::string_view name) {
    const std::string key = "res:" + std::string(name);
    if (Prefab cached = Lookup(key)) return cached;
    if (!SafeRelativePath(name)) throw ContentError(std::string(name), "", "not a valid resource name");
    for (const char* folder : {"prefabs/", "levels/", "vehicles/"}) {
        std::string relative = folder + std::string(name) + ".json";
        if (std::filesystem::exists(Root() / relative)) return ReadAndStore(key, std::move(relative));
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
    return Store("res:" + std::string(name), {display, ContentLoader::ParseText(jsonText, display)},
                 jsonText.size());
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
