#pragma once

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "track/GenManager.h"
#include "track/PlayersRankManager.h"

#include <string>
#include <vector>

namespace camera {
class CameraFollow;
}
namespace engine {
class AudioSource;
namespace ui {
class Text;
}
} // namespace engine

namespace track {

// The race of one level: spawns the computer cars on their grid spots with their paths, keeps
// the rank list and shows the player's place on the HUD. Lists by level are indexed by the
// level being played (GameManager.currentLevel). The rank list is the race result the finish,
// the podium and the level-complete flow read (playersRankManager->AllPlayer, leader first).
class MP_Manager final : public engine::Behaviour {
public:
    static inline engine::Ref<MP_Manager> Instance;

    engine::Ref<PlayersRankManager> playersRankManager;
    std::vector<std::string> flags;                         // flag pictures of computer racers ...
    std::vector<std::string> namesList;                     // ... and their names, drawn by the same index
    std::vector<engine::Ref<engine::Transform>> finalPoint; // goal per level
    std::vector<std::string> Cars;                          // computer car prefabs
    std::vector<GenManager> genManager;                     // spawn set per level
    engine::Ref<engine::ui::Text> playerRank;
    engine::Ref<engine::GameObject> AI_Object;
    engine::Ref<engine::AudioSource> damgeAudio;
    std::vector<std::string> clipDamge;
    engine::Ref<camera::CameraFollow> CameraFollow;
    int randomNum = 0, lastRandomNum = 0, randomNum2 = 0, lastRandomNum2 = 0;
    int updatedRank = 0, lastRank = 0;
    // The screen's HUD text that shows the place, when the level does not set playerRank.
    static constexpr const char* kHudPlace = "RacePlace";
    // The HUD place moves only once the player is this many metres clear of the racer passed,
    // so two cars side by side do not make it flicker between two places.
    float placeMargin = 1.5f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int GetRandomNum();
    int GetRandomNumCar();
    void PlayeDamageSound();
    void ChnageCameraHight(float hight, float Distance);

    // The level being played, 0 outside a level run.
    static int Level();
    // The place the HUD shows (index into AllPlayer), with the margin above.
    int ShownPlace(int computed) const;

    static const engine::TypeInfo<MP_Manager> type;

private:
    engine::Routine SpawnCars();
};

} // namespace track
