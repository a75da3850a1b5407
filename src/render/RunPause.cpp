/*
 * Pauses or resumes the current level run, using which of its panels is showing as the test of its
 * state.
 */
#include "render/RunPause.h"

#include "engine/core/GameObject.h"
#include "track/DrivingHost.h"

namespace render {
namespace {

// A panel that is gone or has an inactive ancestor counts as not showing.
bool Showing(const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* object = panel.getOrNull();
    return object && object->activeInHierarchy();
}

} // namespace

bool PauseLevelRun() {
    track::DrivingHost* run = track::DrivingHost::current();
    if (!run || !Showing(run->gameplayPanel) || Showing(run->pausePanel)) return false;
    run->Pause();
    return true;
}

bool ResumeLevelRun() {
    track::DrivingHost* run = track::DrivingHost::current();
    if (!run || !Showing(run->pausePanel)) return false;
    run->Resume();
    return true;
}

} // namespace render
