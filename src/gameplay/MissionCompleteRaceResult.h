#pragma once

#include "engine/core/TypeInfo.h"

#include <vector>

namespace engine::ui {
class Text;
}

namespace gameplay {

// The race result panel: when it opens it shows whether the player won, the player's place and
// the names of the first three, and stops every racer where it stands.
class GameWinController final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> firstPlacName, SecondPlacName, ThirdPlacName, WinText, playerPosition;
    engine::Ref<engine::GameObject> NextButton, tryAgain;
    std::vector<engine::Ref<engine::GameObject>> winobj; // 0 and 1 shown on a win, 2 hidden on a loss

    void OnEnable() override;
    void NextlevelButton();

    static const engine::TypeInfo<GameWinController> type;
};

} // namespace gameplay
