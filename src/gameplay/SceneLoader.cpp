/*
 * Starts a background scene load and copies its progress to the bar every frame.
 */
#include "gameplay/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

namespace gameplay {

const engine::TypeInfo<SceneLoader> SceneLoader::type{
    "SceneLoader", engine::Fields{{"progressBar", &SceneLoader::progressBar}},
    engine::Operations{{"LoadScene", &SceneLoader::LoadScene}}};

void SceneLoader::LoadScene(const std::string& name) {
    // If this throws for an unknown scene, the previous load and the bar are left as they were.
    load_ = engine::Engine::Current().scenes().LoadSceneAsync(name);
    if (engine::ui::Image* bar = progressBar.getOrNull()) bar->fillAmount = 0;
}

void SceneLoader::Update() {
    // Empty until the first successful LoadScene.
    if (!load_) return;
    if (engine::ui::Image* bar = progressBar.getOrNull()) bar->fillAmount = load_->progress;
}

} // namespace gameplay
