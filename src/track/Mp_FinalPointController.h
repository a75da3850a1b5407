#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

namespace track {

// The podium: when it is shown after the race, the racers' cars stand on their slots in
// finishing order with a character beside each, the player's place is written, a win is
// celebrated with confetti, and the level-complete flow opens 7 s later.
class Mp_FinalPointController final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> carPosition;
    std::vector<engine::Ref<engine::Transform>> heroPosition;
    std::vector<std::string> heroPlayer;       // character prefabs for the player ...
    std::vector<std::string> heroPlayerUnique; // ... and for computer racers
    std::vector<std::string> animator;         // animation controller per place
    std::vector<engine::Ref<engine::GameObject>> confetii;
    engine::Ref<engine::ui::Text> playerPosition;
    engine::Ref<engine::GameObject> temp;
    int randomNum2 = 0, lastRandomNum2 = 0;
    engine::Ref<engine::GameObject> LevelCompleteUI;

    void OnEnable() override;
    void OnUI();
    int GetRandomNum();

    static const engine::TypeInfo<Mp_FinalPointController> type;

private:
    engine::Routine Confetti();
};

} // namespace track
