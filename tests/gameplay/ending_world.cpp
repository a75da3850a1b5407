/*
 * Brings a level run to a chosen ending and reads what it left. The ending is asked of the game
 * manager, then simulated time is stepped until it has played out. Coins and unlock counters are
 * read from stored state, progressions from the recorded events.
 */
#include "ending_world.h"

#include "state/StoredKeys.h"
#include "testkit/AdLayer.h"

#include <algorithm>

namespace ending_test {

EndingTest::EndingTest() {
    testkit::StartAdLayer(*engine, *platform, [this](double seconds) { StepSeconds(seconds); });
}

void EndingTest::Play(int type, int mode, int level, int vehicle) {
    GameplayTest::Play(type, mode, level, vehicle);
    // Must follow the base Play, so that the rings of the run just started are the ones untagged.
    for (engine::GameObject* ring : engine->FindGameObjectsWithTag("Ring1"))
        ring->SetTag("Untagged");
}

void EndingTest::CollectRings(int rings) {
    gm().CollectCoins += rings;
    state::Set(state::keys::Coins, Coins() + 100 * rings);
}

void EndingTest::CompleteAndSettle() {
    gm().MissionComplete();
    StepSeconds(6);
}

void EndingTest::FailAndSettle() {
    gm().MissionFail();
    StepSeconds(4);
}

void EndingTest::WatchAdvert(void (gameplay::GameManager::*request)()) {
    (gm().*request)();
    // Five seconds outlast a 0.5 s fill and the 2 s advert.
    StepSeconds(5);
}

int EndingTest::Coins() { return state::Get(state::keys::Coins); }
int EndingTest::Unlocked(int subMode) { return state::Get(state::keys::ModeLevelsUnlocked(subMode)); }

std::vector<std::string> EndingTest::Progressions() {
    std::vector<std::string> out;
    for (const auto& e : Events("game_analytics"))
        if (e.name == "progression")
            out.push_back(e.params.value("status", "") + ":" + e.params.value("progression01", ""));
    return out;
}

int EndingTest::Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

} // namespace ending_test
