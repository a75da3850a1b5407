#include "render/RunPause.h"

#include "gameplay/GameManager.h"

namespace render {
namespace {

bool Showing(const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* object = panel.getOrNull();
    return object && object->activeInHierarchy();
}

} // namespace

bool PauseLevelRun() {
    gameplay::GameManager* run = gameplay::GameManager::instance.getOrNull();
    if (!run || !Showing(run->gameplayPanel) || Showing(run->pausePanel)) return false;
    run->Pause();
    return true;
}

bool ResumeLevelRun() {
    gameplay::GameManager* run = gameplay::GameManager::instance.getOrNull();
    if (!run || !Showing(run->pausePanel)) return false;
    run->Resume();
    return true;
}

} // namespace render
