/*
 * Stages the podium when the object is enabled: it walks the race manager's rank list, leader
 * first, and uses the index there as the place for car slot, character spot and pose. The list is
 * no longer re-sorted once the run counts as won, so the order read here is the result. A player
 * in first place also sets the global win flag and starts the confetti. The level-complete call is
 * scheduled in either case.
 */
#include "track/Mp_FinalPointController.h"

#include "engine/content/Resources.h"
#include "engine/core/Random.h"
#include "engine/media/Animator.h"
#include "engine/ui/Text.h"
#include "physics/Rigidbody.h"
#include "platform/motion/PathFollower.h"
#include "state/GlobalConstant.h"
#include "track/DrivingHost.h"
#include "track/MP_Manager.h"
#include "track/TrackObjects.h"

namespace track {

const engine::TypeInfo<Mp_FinalPointController> Mp_FinalPointController::type{
    "Mp_FinalPointController",
    engine::Fields{{"carPosition", &Mp_FinalPointController::carPosition},
                   {"heroPosition", &Mp_FinalPointController::heroPosition},
                   {"heroPlayer", &Mp_FinalPointController::heroPlayer},
                   {"heroPlayerUnique", &Mp_FinalPointController::heroPlayerUnique},
                   {"animator", &Mp_FinalPointController::animator},
                   {"confetii", &Mp_FinalPointController::confetii},
                   {"playerPosition", &Mp_FinalPointController::playerPosition},
                   {"temp", &Mp_FinalPointController::temp},
                   {"randomNum2", &Mp_FinalPointController::randomNum2},
                   {"lastRandomNum2", &Mp_FinalPointController::lastRandomNum2},
                   {"LevelCompleteUI", &Mp_FinalPointController::LevelCompleteUI}},
    engine::Operations{{"OnUI", &Mp_FinalPointController::OnUI},
                       {"GetRandomNum", &Mp_FinalPointController::GetRandomNum}}};

// The same no-repeat draw as the race manager's, over the computer racers' characters.
int Mp_FinalPointController::GetRandomNum() {
    const std::size_t count = heroPlayerUnique.size();
    if (count < 2) return 0;
    // Both fields are equal after every draw, so each call draws again until the number differs
    // from the one before. Only neighbours differ: two entries alternate 1, 0, 1, 0, and the first
    // draw from the default zeros is never 0.
    if (randomNum2 == lastRandomNum2) {
        while (randomNum2 == lastRandomNum2)
            randomNum2 = engine::Random::RangeExclusive(0, static_cast<int>(count));
        lastRandomNum2 = randomNum2;
    }
    return randomNum2;
}

void Mp_FinalPointController::OnEnable() {
    MP_Manager& manager = MP_Manager::Instance.get();
    const auto& racers = manager.playersRankManager->AllPlayer;
    static const char* const kPlaces[] = {"1ST", "2ND", "3RD"};
    for (std::size_t i = 0; i < carPosition.size() && i < racers.size(); ++i) {
        UserInfo& racer = racers[i].get();
        engine::GameObject& car = racer.gameObject();
        // The index is drawn over heroPlayerUnique but also picks from heroPlayer, so that list
        // needs at least as many entries.
        const int k = GetRandomNum();
        const engine::Transform& spot =
            engine::At(heroPosition, static_cast<long long>(i), "Mp_FinalPointController.heroPosition").get();
        std::string hero;
        if (racer.isPlayer()) {
            if (car.transform().childCount() > 0) car.transform().GetChild(0).gameObject().SetActive(false);
            hero = engine::At(heroPlayer, k, "Mp_FinalPointController.heroPlayer");
            // From fourth place on the text stays as it was.
            if (i < 3) playerPosition->text = kPlaces[i];
        } else {
            // A follower still running would go on moving the car along its path and off the slot.
            if (auto* mover = car.GetComponent<platform::PathFollower>()) mover->Pause();
            hero = engine::At(heroPlayerUnique, k, "Mp_FinalPointController.heroPlayerUnique");
        }
        temp = &engine::Instantiate(engine::Resources::Load(hero), spot.position(), spot.rotation());

        const engine::Transform& slot = carPosition[i].get();
        car.transform().SetPosition(slot.position());
        car.transform().SetLocalRotation(slot.rotation());
        if (auto* body = car.GetComponent<physics::Rigidbody>()) {
            // Kinematic first, so that forces and gravity no longer move the car. The body then
            // gets the same pose as the transform, with the rotation read back from the car
            // because the slot's was applied as a local one.
            body->isKinematic = true;
            body->SetPosition(slot.position());
            body->SetRotation(car.transform().rotation());
        }

        if (auto* pose = temp->GetComponent<engine::Animator>()) {
            pose->controller =
                engine::At(animator, static_cast<long long>(i), "Mp_FinalPointController.animator");
            pose->enabled = true;
        }
    }
    if (!racers.empty() && racers[0]->isPlayer()) {
        // Mp_MoveTowardPlayer reads this flag once, in its Start, to choose how close to stop.
        state::GlobalConstant::RaceWining = true;
        StartCoroutine(Confetti());
    }
    Invoke(&Mp_FinalPointController::OnUI, 7.0f);
}

engine::Routine Mp_FinalPointController::Confetti() {
    for (auto& c : confetii) {
        c->SetActive(true);
        // The first piece shows at once and the rest 0.3 s apart, so five pieces take 1.2 s.
        co_await engine::Seconds{0.3f};
    }
}

void Mp_FinalPointController::OnUI() { track::Run().MissionComplete(); }

} // namespace track
