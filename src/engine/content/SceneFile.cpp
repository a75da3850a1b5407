#include "engine/content/SceneFile.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A scene's objects built ahead of its load: detached, so nothing of them wakes or is found
// before the load. They belong to the engine that built them; their lives tell whether it has
// deleted them since (an engine that ended).
class BuiltAhead {
public:
    void Keep(Engine& engine, Prefab document, std::vector<GameObject*> roots) {
        Drop();
        engine_ = &engine;
        document_ = std::move(document);
        roots_ = std::move(roots);
        for (GameObject* root : roots_)
            lives_.push_back(root->life());
    }
    bool Holds(const Engine& engine, const Prefab& document) const {
        if (engine_ != &engine || document_ != document) return false;
        for (const auto& life : lives_)
            if (!life->alive) return false;
        return true;
    }
    // The roots when they were built by `engine` from `document`; otherwise none, and what was
    // kept is thrown away.
    std::vector<GameObject*> Take(Engine& engine, const Prefab& document) {
        std::vector<GameObject*> roots;
        if (Holds(engine, document)) roots = std::exchange(roots_, {});
        Drop();
        return roots;
    }
    void Drop() {
        for (std::size_t i = 0; i < roots_.size(); ++i)
            if (lives_[i]->alive) engine_->DiscardDetached(*roots_[i]);
        roots_.clear();
        lives_.clear();
        document_ = nullptr;
        engine_ = nullptr;
    }

private:
    Engine* engine_ = nullptr;
    Prefab document_;
    std::vector<GameObject*> roots_;
    std::vector<std::shared_ptr<Life>> lives_;
};

} // namespace

SceneSource SceneFile(std::string relativePath) {
    auto ahead = std::make_shared<BuiltAhead>();
    SceneSource source;
    source.prepare = [relativePath, ahead] {
        std::vector<GameObject*> validated;
        const Prefab document = Resources::LoadFile(relativePath, &validated);
        if (!Engine::HasCurrent()) return;
        Engine& engine = Engine::Current();
        // A file read just now was built detached to validate it: those objects serve the load.
        if (!validated.empty() || !ahead->Holds(engine, document))
            ahead->Keep(engine, document,
                        validated.empty() ? ContentLoader::Build(engine, document->value, document->file)
                                          : std::move(validated));
    };
    source.build = [relativePath = std::move(relativePath), ahead](Engine& engine) {
        const Prefab document = Resources::LoadFile(relativePath);
        std::vector<GameObject*> roots = ahead->Take(engine, document);
        if (roots.empty()) roots = ContentLoader::Build(engine, document->value, document->file);
        for (GameObject* root : roots)
            engine.AddToScene(*root, nullptr);
    };
    return source;
}

} // namespace engine
