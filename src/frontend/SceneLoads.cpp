/*
 * Moves from one scene to another behind a loading panel, and finds the next scene in build order.
 */
#include "frontend/SceneLoads.h"

#include "gameplay/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneManager.h"

#include <stdexcept>

namespace frontend {

void LoadBehind(engine::GameObject& panel, const std::string& scene, const char* where) {
    panel.SetActive(true);
    auto* loader = panel.GetComponentInChildren<gameplay::SceneLoader>(true);
    if (!loader)
        throw engine::MissingReference(std::string(where) + ": the loading panel holds no SceneLoader");
    // The loader's own object may be inactive under the panel, so it is activated before it is
    // asked to load.
    loader->gameObject().SetActive(true);
    loader->LoadScene(scene);
}

std::string NextSceneName() {
    const auto& scenes = engine::Engine::Current().scenes();
    const auto names = scenes.names(); // in build order
    // Writing i + 1 < size avoids unsigned underflow on an empty list and leaves the last scene to
    // the throw below.
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
        if (names[i] == scenes.activeSceneName()) return names[i + 1];
    throw std::out_of_range("no scene after '" + scenes.activeSceneName() + "' in the build");
}

} // namespace frontend
