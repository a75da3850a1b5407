#pragma once

#include "GameplayFixture.h"

#include <string>
#include <vector>

namespace ending_test {

// The gameplay scene with the ad layer the splash screen leaves running: every network fills
// after 0.5 s and a full-screen advert lasts 2 s, so a rewarded offer pays 2 s after it is asked
// for unless a test holds the advert on screen.
class EndingTest : public gameplay_test::GameplayTest {
protected:
    EndingTest();

    // Starts a level run as the menu does. Its coin rings are taken off the track, so the coins of
    // a run are exactly the rings a test collects with CollectRings.
    void Play(int type, int mode, int level, int vehicle = 0);

    // As the ring trigger does: one more ring counted and its 100 coins paid at once.
    void CollectRings(int rings);
    // Completes the run and waits until the complete sequence and its count-up are over.
    void CompleteAndSettle();
    // Fails the run and waits until the loss sequence is over.
    void FailAndSettle();
    // Asks for the rewarded offer `request` and lets the advert run to its end.
    void WatchAdvert(void (gameplay::GameManager::*request)());

    int Coins();
    int Unlocked(int subMode);
    std::vector<std::string> Analytics() { return EventNames("analytics"); }
    // The game-analytics progression events as "status:progression".
    std::vector<std::string> Progressions();
    static int Count(const std::vector<std::string>& names, const std::string& name);
};

} // namespace ending_test
