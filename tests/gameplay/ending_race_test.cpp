// The end of a race against computer cars: only a race the player leads opens the next level,
// asks for a rating and shows the first-place decoration; the result panel names the places and
// stops every racer.
#include "ending_world.h"

#include "engine/ui/Text.h"
#include "physics/Rigidbody.h"
#include "platform/motion/PathFollower.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/MP_Manager.h"
#include "track/UserInfo.h"

#include <algorithm>

namespace ending_test {
namespace {

using G = state::GlobalConstant;
namespace keys = state::keys;

class RaceEnd : public EndingTest {
protected:
    // A race on its track with the player and two computer cars, the order then held as given:
    // the player in `playerPlace`.
    std::vector<engine::Ref<track::UserInfo>>& RaceWithPlayerIn(int playerPlace) {
        Play(2, 4, 3);
        track::PlayersRankManager& ranks = track::MP_Manager::Instance->playersRankManager.get();
        for (int i = 0; i < 60 * 10 && ranks.AllPlayer.size() < 3; ++i)
            Step();
        EXPECT_GE(ranks.AllPlayer.size(), 3u);
        Step(2); // the last car spawned takes its name on its first frame
        ranks.enabled = false;
        auto& racers = ranks.AllPlayer;
        const auto player = std::find_if(racers.begin(), racers.end(), [](auto& r) { return r->isPlayer(); });
        std::iter_swap(player, racers.begin() + playerPlace);
        for (std::size_t i = 0; i < racers.size(); ++i)
            racers[i]->playername = "Racer" + std::to_string(i);
        return racers;
    }
    std::string Text(const std::string& path) { return Find(path).GetComponent<engine::ui::Text>()->text; }
};

TEST_F(RaceEnd, ALostRaceOpensNothingAsksNothingAndSaysTryAgain) {
    state::Set(keys::ModeLevelsUnlocked(4), 3);
    state::Set(keys::RATEUSCONTER, 5);
    auto& racers = RaceWithPlayerIn(1);
    const int coins = Coins();
    CompleteAndSettle();

    EXPECT_EQ(Unlocked(4), 3);
    EXPECT_FALSE(G::RaceWining);
    EXPECT_EQ(Coins(), coins + gm().levelreward) << "the level's reward is paid all the same";
    EXPECT_TRUE(Active("/Canvas/EndPanels/RaceCompletePanel"));
    EXPECT_FALSE(Active("/Canvas/EndPanels/RewardedPanel"));
    EXPECT_FALSE(Active("/Canvas/EndPanels/RateUsPanel"));
    EXPECT_FALSE(Active("/RaceObjects/FirstPlace"));
    EXPECT_EQ(Text("/Canvas/EndPanels/RaceCompletePanel/WinText"), "TRY AGAIN!");
    EXPECT_EQ(Text("/Canvas/EndPanels/RaceCompletePanel/PlayerPosition"), "2ND");
    EXPECT_EQ(Text("/Canvas/EndPanels/RaceCompletePanel/Place0"), "Racer0");
    EXPECT_EQ(Text("/Canvas/EndPanels/RaceCompletePanel/Place2"), "Racer2");
    for (auto& racer : racers) {
        EXPECT_TRUE(racer->gameObject().GetComponent<physics::Rigidbody>()->isKinematic);
        if (auto* path = racer->gameObject().GetComponent<platform::PathFollower>()) {
            EXPECT_TRUE(path->paused());
        }
    }
}

TEST_F(RaceEnd, AWonRaceOpensTheNextLevelAndMayAskForARating) {
    state::Set(keys::ModeLevelsUnlocked(4), 3);
    state::Set(keys::RATEUSCONTER, 5);
    RaceWithPlayerIn(0);
    CompleteAndSettle();

    EXPECT_EQ(Unlocked(4), 4);
    EXPECT_TRUE(G::RaceWining);
    EXPECT_TRUE(Active("/RaceObjects/FirstPlace"));
    EXPECT_EQ(Text("/Canvas/EndPanels/RaceCompletePanel/WinText"), "YOU WIN !");
    EXPECT_EQ(Text("/Canvas/EndPanels/RaceCompletePanel/PlayerPosition"), "1ST");
    EXPECT_TRUE(Find("/Canvas/EndPanels/RaceCompletePanel/NextButton").activeSelf());
    EXPECT_TRUE(Active("/Canvas/EndPanels/RateUsPanel"));
    EXPECT_FALSE(Active("/Canvas/EndPanels/RaceCompletePanel")) << "the prompt covers the result";
    gm().rateuslater();
    EXPECT_TRUE(Active("/Canvas/EndPanels/RaceCompletePanel"));
    EXPECT_EQ(Count(Analytics(), "Multiplayer_Mode_Complete_3"), 1);
}

// The computer cars join one by one after the start, so a race won early has fewer racers than
// the panel has places: the result is read from the racers there, an empty place shows no name.
TEST_F(RaceEnd, ARaceWonBeforeEveryCarJoinedShowsTheRacersThereAndEmptyPlaces) {
    state::Set(keys::ModeLevelsUnlocked(4), 3);
    Play(2, 4, 3);
    Step();
    ASSERT_LT(track::MP_Manager::Instance->playersRankManager->AllPlayer.size(), 3u);
    CompleteAndSettle();

    EXPECT_EQ(Text("/Canvas/EndPanels/RaceCompletePanel/WinText"), "YOU WIN !");
    EXPECT_EQ(Text("/Canvas/EndPanels/RaceCompletePanel/PlayerPosition"), "1ST");
    EXPECT_EQ(Text("/Canvas/EndPanels/RaceCompletePanel/Place2"), "");
    EXPECT_EQ(Unlocked(4), 4);
}

} // namespace
} // namespace ending_test
