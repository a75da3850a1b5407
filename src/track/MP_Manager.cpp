/*
 * Runs the computer cars and the player's place in a race. Awake finds the HUD text and camera,
 * Start enters the player's vehicle in the shared AllPlayer list, and SpawnCars, begun on enable,
 * adds the computer cars over time. Update reads the player's index from that list, steadies it
 * through ShownPlace and writes the label when it changes. The damage sound and camera adjustment
 * are separate services for callers.
 */
#include "track/MP_Manager.h"

#include "camera/CameraFollow.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Text.h"
#include "platform/motion/PathFollower.h"
#include "state/GlobalConstant.h"
#include "track/DrivingHost.h"
#include "track/TrackObjects.h"

namespace track {

const engine::TypeInfo<MP_Manager> MP_Manager::type{
    "MP_Manager",
    engine::Fields{{"playersRankManager", &MP_Manager::playersRankManager},
                   {"flags", &MP_Manager::flags},
                   {"namesList", &MP_Manager::namesList},
                   {"finalPoint", &MP_Manager::finalPoint},
                   {"Cars", &MP_Manager::Cars},
                   {"genManager", &MP_Manager::genManager},
                   {"playerRank", &MP_Manager::playerRank},
                   {"AI_Object", &MP_Manager::AI_Object},
                   {"damgeAudio", &MP_Manager::damgeAudio},
                   {"clipDamge", &MP_Manager::clipDamge},
                   {"CameraFollow", &MP_Manager::CameraFollow},
                   {"randomNum", &MP_Manager::randomNum},
                   {"lastRandomNum", &MP_Manager::lastRandomNum},
                   {"randomNum2", &MP_Manager::randomNum2},
                   {"lastRandomNum2", &MP_Manager::lastRandomNum2},
                   {"updatedRank", &MP_Manager::updatedRank},
                   {"lastRank", &MP_Manager::lastRank},
                   {"placeMargin", &MP_Manager::placeMargin}},
    engine::Operations{{"GetRandomNum", &MP_Manager::GetRandomNum},
                       {"GetRandomNumCar", &MP_Manager::GetRandomNumCar},
                       {"PlayeDamageSound", &MP_Manager::PlayeDamageSound},
                       {"ChnageCameraHight", &MP_Manager::ChnageCameraHight}}};

namespace {

// A draw that never repeats the index returned last. With fewer than two entries there is no
// other index to find (the rule would draw forever), so the one entry is returned.
int NoRepeat(int& stored, int& last, std::size_t count) {
    // An empty list gives 0 as well, which is not a valid index into it.
    if (count < 2) return 0;
    if (stored == last) {
        // After a draw both values hold the new index, so the next call draws again. With both at
        // 2 and four entries, a draw of 2 is rejected and a draw of 0 is stored in both and
        // returned.
        while (stored == last)
            stored = engine::Random::RangeExclusive(0, static_cast<int>(count));
        last = stored;
    }
    return stored;
}

} // namespace

int MP_Manager::Level() {
    const track::DrivingHost* gm = track::RunOrNull();
    // Without a run, the first spawn set is used.
    return gm ? gm->currentLevel : 0;
}

void MP_Manager::Awake() {
    // The flag is global and would otherwise carry over from an earlier run.
    state::GlobalConstant::isGameSuccess = false;
    // The first manager to wake stays the shared instance; a later one does not replace it.
    if (!Instance) Instance = this;
    // A race level is content of its own and cannot name the screen's objects: the HUD place and
    // the follow camera are the running screen's, found here when the level leaves them unset.
    if (!playerRank)
        if (engine::GameObject* hud = engine::Engine::Current().FindPath(kHudPlace))
            playerRank = hud->GetComponent<engine::ui::Text>();
    if (engine::ui::Text* place = playerRank.getOrNull()) place->gameObject().SetActive(true);
    if (!CameraFollow) CameraFollow = camera::CameraFollow::instance.getOrNull();
}

void MP_Manager::OnDestroy() {
    // A manager that never became the instance must not clear the one that did.
    if (Instance == this) Instance = nullptr;
}

void MP_Manager::OnEnable() { StartCoroutine(SpawnCars()); }

engine::Routine MP_Manager::SpawnCars() {
    co_await engine::Seconds{2};
    // This reference is held across the waits below, so genManager must not be resized or replaced
    // while cars are still spawning.
    const GenManager& set = engine::At(genManager, Level(), "MP_Manager.genManager");
    // Car i appears 2 + 2.5 * i seconds after enable, the third at 7 s. The model is drawn anew
    // for each car, never the same twice running when Cars has at least two entries.
    for (std::size_t i = 0; i < set.path.size(); ++i) {
        const std::string& model = engine::At(Cars, GetRandomNumCar(), "MP_Manager.Cars");
        // Paths and spawn points pair up by index, so genPoints needs at least as many entries as
        // path.
        const engine::Transform& spot =
            engine::At(set.genPoints, static_cast<long long>(i), "GenManager.genPoints").get();
        engine::GameObject& car =
            engine::Instantiate(engine::Resources::Load(model), spot.position(), spot.rotation());
        // Overwritten on each pass, so it ends up naming the last car spawned.
        AI_Object = &car;
        if (auto* mover = car.GetComponent<platform::PathFollower>()) mover->path = set.path[i].getOrNull();
        // A model without a UserInfo still drives but takes no part in the ranking.
        if (auto* info = car.GetComponent<UserInfo>()) playersRankManager->AllPlayer.emplace_back(info);
        co_await engine::Seconds{2.5f};
    }
}

void MP_Manager::Start() {
    track::DrivingHost* gm = track::RunOrNull();
    engine::GameObject* vehicle = gm ? gm->vehicleObj.getOrNull() : nullptr;
    if (!vehicle) return;
    // A vehicle built without a racer record still races as the player.
    UserInfo* info = vehicle->GetComponent<UserInfo>();
    if (!info) info = vehicle->AddComponent<UserInfo>();
    playersRankManager->AllPlayer.emplace_back(info);
}

// Keeps the label from flickering when two cars run almost level, by holding on to the last shown
// place until the gap exceeds placeMargin.
int MP_Manager::ShownPlace(int computed) const {
    const auto& racers = playersRankManager->AllPlayer;
    // With no player found, or a last place that does not fit the current list, there is nothing
    // to hold on to.
    if (computed < 0 || lastRank < 0 || static_cast<std::size_t>(lastRank) >= racers.size()) return computed;
    // The computed place doubles as the player's index in AllPlayer, so the list order has to be
    // the race order.
    const UserInfo& player = racers[static_cast<std::size_t>(computed)].get();
    // The places the player may be said to hold: at least the racers clearly ahead, at most all
    // that are not clearly behind. The shown place stays while it lies within them.
    int clearlyAhead = 0, notClearlyBehind = 0;
    // Less remaining distance means further ahead. With a margin of 5 and the player at 100,
    // rivals at 98 and 120 give 0 clearly ahead and 1 not clearly behind, so a shown place of 0
    // stays. Once the first rival reaches 94, the lower bound becomes 1 and the computed place
    // takes over.
    for (const auto& r : racers) {
        const UserInfo* other = r.getOrNull();
        if (!other || other == &player) continue;
        if (other->_remainDistance < player._remainDistance - placeMargin) ++clearlyAhead;
        if (other->_remainDistance < player._remainDistance + placeMargin) ++notClearlyBehind;
    }
    return lastRank >= clearlyAhead && lastRank <= notClearlyBehind ? lastRank : computed;
}

void MP_Manager::Update() {
    const auto& racers = playersRankManager->AllPlayer;
    if (racers.empty()) return;
    // updatedRank holds the raw place, while lastRank holds the one shown, which may lag behind
    // it.
    updatedRank = PlayersRankManager::PlayerIndex(racers);
    const int shown = ShownPlace(updatedRank);
    if (shown == lastRank) return;
    lastRank = shown;
    static const char* const kPlaces[] = {"1st", "2nd", "3rd"};
    // Only three labels exist; other places are recorded in lastRank without touching the text.
    if (shown < 0 || shown > 2) return;
    if (engine::ui::Text* place = playerRank.getOrNull()) place->text = kPlaces[shown];
}

int MP_Manager::GetRandomNum() { return NoRepeat(randomNum, lastRandomNum, flags.size()); }
int MP_Manager::GetRandomNumCar() { return NoRepeat(randomNum2, lastRandomNum2, Cars.size()); }

void MP_Manager::PlayeDamageSound() {
    engine::AudioSource& source = damgeAudio.get();
    // With no clips listed, the source keeps the clip it already has.
    if (!clipDamge.empty())
        source.clip = engine::AudioClip::Named(clipDamge[static_cast<std::size_t>(
            engine::Random::RangeExclusive(0, static_cast<int>(clipDamge.size())))]);
    // Hits that arrive during playback do not restart the sound.
    if (!source.isPlaying()) source.Play();
}

// Moves the camera part of the way per call, so it must be called every frame until the target is
// reached. CameraFollow has to be set, by content or by Awake.
void MP_Manager::ChnageCameraHight(float hight, float Distance) {
    auto& settings = CameraFollow->smoothFollowSettings;
    // Scaling by frame time keeps the speed similar across frame rates. At 0.02 s, t is 0.08, so a
    // height of 2 heading for 5 becomes 2.24.
    const float t = 4.0f * engine::Time::deltaTime();
    settings.height = engine::Lerp(settings.height, hight, t);
    settings.distance = engine::Lerp(settings.distance, Distance, t);
}

} // namespace track
