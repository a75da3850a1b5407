/*
 * Fills in the race result from the shared ranking list when the panel is enabled. The order of
 * that list is taken as the finishing order: its first entry decides between win and loss, one
 * pass then stops the racers and writes the player's place, and the three name labels come last.
 * Nothing is refreshed afterwards, so the ranking must be settled before the panel opens.
 */
#include "gameplay/MissionCompleteRaceResult.h"

#include "gameplay/GameplayObjects.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "physics/Rigidbody.h"
#include "platform/motion/PathFollower.h"
#include "track/MP_Manager.h"
#include "track/UserInfo.h"

namespace gameplay {

using engine::At;
using gameplay::Show;

namespace {
const engine::Vec4 kRed{1, 0, 0, 1};
const engine::Vec4 kGreen{0, 1, 0, 1};

void SetText(engine::ui::Text& text, const char* value, const engine::Vec4& colour) {
    text.text = value;
    text.color = colour;
}
} // namespace

const engine::TypeInfo<GameWinController> GameWinController::type{
    "GameWinController",
    engine::Fields{{"firstPlacName", &GameWinController::firstPlacName},
                   {"SecondPlacName", &GameWinController::SecondPlacName},
                   {"ThirdPlacName", &GameWinController::ThirdPlacName},
                   {"WinText", &GameWinController::WinText},
                   {"playerPosition", &GameWinController::playerPosition},
                   {"NextButton", &GameWinController::NextButton},
                   {"tryAgain", &GameWinController::tryAgain},
                   {"winobj", &GameWinController::winobj}},
    engine::Operations{{"NextlevelButton", &GameWinController::NextlevelButton}}};

void GameWinController::OnEnable() {
    // Computer cars join the race one by one after the start, so a race won early has fewer
    // racers than places on the panel: a place nobody holds shows no name.
    const auto& racers = track::MP_Manager::Instance->playersRankManager->AllPlayer;
    // Only a computer car in front makes a loss: an empty list or a leader that no longer exists
    // is shown as a win.
    const track::UserInfo* leader = racers.empty() ? nullptr : racers.front().getOrNull();
    const bool computerWon = leader && !leader->isPlayer();
    if (computerWon) {
        SetText(WinText.get(), "TRY AGAIN!", kRed);
        Show(tryAgain, false);
        Show(At(winobj, 2, "GameWinController.winobj"), false);
    } else {
        SetText(WinText.get(), "YOU WIN !", kGreen);
        Show(NextButton, true);
        Show(At(winobj, 0, "GameWinController.winobj"), true);
        Show(At(winobj, 1, "GameWinController.winobj"), true);
    }

    static const char* const kPlaces[] = {"1ST", "2ND", "3RD"};
    for (std::size_t i = 0; i < racers.size(); ++i) {
        track::UserInfo& racer = racers[i].get();
        if (!racer.isPlayer()) {
            // A path follower can go on moving a kinematic body, so it is paused separately from
            // the physics below.
            if (auto* path = racer.gameObject().GetComponent<platform::PathFollower>()) path->Pause();
        } else if (i < 3) {
            // A player at index 1 gets 2ND in red; only first place is green. From fourth place
            // down the label keeps the text it had.
            SetText(playerPosition.get(), kPlaces[i], i == 0 ? kGreen : kRed);
        }
        if (auto* body = racer.gameObject().GetComponent<physics::Rigidbody>()) body->isKinematic = true;
    }
    // Returns an empty name for a place past the end of the list, so with two racers the third
    // label is blanked rather than left with old text.
    const auto nameAt = [&racers](std::size_t place) -> std::string {
        const track::UserInfo* racer = place < racers.size() ? racers[place].getOrNull() : nullptr;
        return racer ? racer->playername : std::string();
    };
    firstPlacName->text = nameAt(0);
    SecondPlacName->text = nameAt(1);
    ThirdPlacName->text = nameAt(2);
}

void GameWinController::NextlevelButton() { Show(NextButton, true); }

} // namespace gameplay
