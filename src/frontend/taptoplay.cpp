/*
 * Waits for the first press on the splash screen, then swaps the prompt for the loading text and
 * starts the next scene. The scene is prepared on the second frame under the same name that is
 * loaded later.
 */
#include "frontend/taptoplay.h"

#include "frontend/SceneLoads.h"
#include "gameplay/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Input.h"

namespace frontend {

const engine::TypeInfo<taptoplay> taptoplay::type{"taptoplay",
                                                  engine::Fields{{"Playtext", &taptoplay::Playtext},
                                                                 {"Loadingbar", &taptoplay::Loadingbar},
                                                                 {"Loadingtext", &taptoplay::Loadingtext},
                                                                 {"SceneLoad", &taptoplay::SceneLoad}}};

namespace {
bool TouchBegan() {
    using engine::Input;
    // The mouse is asked only if no touch has just begun; a finger already resting on the screen
    // does not count.
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return Input::GetMouseButtonDown(0);
}
} // namespace

void taptoplay::Update() {
    // On the second frame: the first is on screen without waiting for the parse.
    if (++framesShown_ == 2) engine::Engine::Current().scenes().Prepare(frontend::NextSceneName());
    // tapped_ is never cleared, so further presses cannot start a second load.
    if (tapped_ || !TouchBegan()) return;
    tapped_ = true;
    Playtext->SetActive(false);
    Loadingbar->SetActive(false);
    Loadingtext->SetActive(true);
    SceneLoad->LoadScene(frontend::NextSceneName());
}

} // namespace frontend
