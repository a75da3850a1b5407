#include "engine/content/SceneFile.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"

#include <utility>

namespace engine {

SceneSource SceneFile(std::string relativePath) {
    SceneSource source;
    source.prepare = [relativePath] { Resources::LoadFile(relativePath); };
    source.build = [relativePath = std::move(relativePath)](Engine& engine) {
        const Prefab document = Resources::LoadFile(relativePath);
        for (GameObject* root : ContentLoader::Build(engine, document->value, document->file))
            engine.AddToScene(*root, nullptr);
    };
    return source;
}

} // namespace engine
