#pragma once

#include "engine/core/TypeInfo.h"

namespace gameplay {
class SceneLoader;
}

namespace frontend {

// The splash screen's way on: at the first touch or mouse press anywhere it swaps the prompt
// for the loading text and loads the next scene of the build through the scene loader. While it
// waits for the player it has the next scene's file parsed, so the tap leads straight to building.
class taptoplay final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Playtext, Loadingbar, Loadingtext;
    engine::Ref<gameplay::SceneLoader> SceneLoad;

    void Update() override;

    static const engine::TypeInfo<taptoplay> type;

private:
    bool tapped_ = false;
    int framesShown_ = 0;
};

} // namespace frontend
