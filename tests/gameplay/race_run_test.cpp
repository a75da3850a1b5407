// Whole races on the real gameplay screen and race levels: the computer cars spawn on their grid,
// start at the lights, drive their paths to the finish, and the race result reaches the podium
// and the level-complete flow.
#include "GameplayFixture.h"

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "physics/Rigidbody.h"
#include "platform/motion/PathFollower.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/MP_Manager.h"
#include "track/PlayerVehicle.h"
#include "track/PlayersRankManager.h"
#include "track/UserInfo.h"
#include "track/moneyadd.h"

#include <string>

namespace {

class RaceRunTest : public gameplay_test::GameplayTest {
protected:
    // What the menu writes for race level `level` of the first race environment, then the screen.
    void PlayRace(int level) {
        state::Set(state::keys::CurrentName, "Tester");
        Play(2, 4, level, 0);
        // The race draws its computer cars' models after the screen has loaded: from a seed of its
        // own, so what the rest of the screen draws while it loads does not choose them.
        engine::Random::Seed(kRaceSeed);
    }
    static constexpr std::uint64_t kRaceSeed = 1234;
    const std::vector<engine::Ref<track::UserInfo>>& racers() {
        return track::MP_Manager::Instance->playersRankManager->AllPlayer;
    }
    // Steps until `done` holds or `seconds` pass; true when it held.
    template <class F> bool StepUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            if (done()) return true;
            StepSeconds(0.25);
        }
        return done();
    }
    std::string Text(const std::string& path) { return Find(path).GetComponent<engine::ui::Text>()->text; }
};

TEST_F(RaceRunTest, PlayerHeldStillFinishesLastOnEveryRaceLevel) {
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE("race level " + std::to_string(level));
        PlayRace(level);
        ASSERT_TRUE(track::MP_Manager::Instance) << "the race level brings its race manager";
        ASSERT_TRUE(StepUntil([&] { return racers().size() == 3; }, 10))
            << "two computer cars join the player";
        Step(); // the car spawned last names itself on its first frame
        for (const auto& r : racers()) {
            if (r->isPlayer()) {
                EXPECT_EQ(r->playername, "Tester") << "the player races under the stored name";
                continue;
            }
            EXPECT_FALSE(r->playername.empty()) << "a computer racer has a name";
            EXPECT_LT(glm::distance(r->transform().position(), gm().vehicleObj->transform().position()), 8.0f)
                << "computer cars start on the grid beside the player";
        }
        ASSERT_TRUE(StepUntil([] { return state::GlobalConstant::m_RaceStart; }, 15))
            << "the start lights release the race";

        physics::Rigidbody& player = *gm().vehicleObj->GetComponent<physics::Rigidbody>();
        const engine::Vec3 start = player.position();
        // About 1.5 km at the computer cars' pace: well inside two minutes.
        ASSERT_TRUE(StepUntil([&] { return gm().win; }, 120)) << "both computer cars reach the finish";
        EXPECT_LT(glm::distance(player.position(), start), 3.0f) << "the player's car was held still";
        ASSERT_EQ(racers().size(), 3u);
        EXPECT_TRUE(racers()[2]->isPlayer()) << "the player is last";
        EXPECT_EQ(Text(track::MP_Manager::kHudPlace), "3rd");
        if (level != 3) continue;

        StepSeconds(2.5);
        EXPECT_TRUE(gm().MulitplayerNewEndingP->activeInHierarchy()) << "the podium follows the win";
        const engine::Transform& eye = Find("/MulitplayerNewEndingP/PodiumCamera").transform();
        const float far = glm::distance(eye.position(), player.position());
        EXPECT_EQ(Text("/MulitplayerNewEndingP/Place"), "3RD");
        EXPECT_LT(
            glm::distance(player.position(), Find("/MulitplayerNewEndingP/CarSlot2").transform().position()),
            0.5f);
        EXPECT_FALSE(state::GlobalConstant::RaceWining);
        StepSeconds(8);
        EXPECT_LT(glm::distance(eye.position(), player.position()), far) << "the podium camera closes in";
        EXPECT_GE(glm::distance(eye.position(), player.position()), 17.0f) << "but stops short after a loss";
        EXPECT_TRUE(gm().isGameOver) << "the podium opens the level-complete flow";
        EXPECT_EQ(state::Get(state::keys::ModeLevelsUnlocked(4)), 0) << "a lost race unlocks nothing";
    }
}

TEST_F(RaceRunTest, PlayerFirstOverTheLineWinsAndIsPaidTheFirstPlaceReward) {
    PlayRace(0);
    ASSERT_TRUE(StepUntil([&] { return racers().size() == 3 && state::GlobalConstant::m_RaceStart; }, 15));
    if (!gm().vehicleObj->GetComponent<track::moneyadd>())
        GTEST_SKIP() << "the player's vehicles do not carry the trigger dispatcher that handles the finish";
    const int coins = state::Get(state::keys::Coins);
    StepSeconds(3);
    const engine::Transform& line = gm().MultiplayerendPointPositions->GetChild(0);
    track::TeleportPlayerVehicle(*engine, line.position() + engine::Vec3(0, 1, 0),
                                 {0, line.eulerAngles().y, 0});
    ASSERT_TRUE(StepUntil([&] { return gm().win; }, 2)) << "the finish line takes the player's car";
    EXPECT_TRUE(racers()[0]->isPlayer()) << "the player leads the rank list";
    StepSeconds(1);
    const std::string order = racers()[0]->playername + racers()[1]->playername;
    EXPECT_EQ(Text(track::MP_Manager::kHudPlace), "1st");

    StepSeconds(2);
    EXPECT_TRUE(gm().MulitplayerNewEndingP->activeInHierarchy());
    EXPECT_EQ(Text("/MulitplayerNewEndingP/Place"), "1ST");
    EXPECT_TRUE(state::GlobalConstant::RaceWining);
    EXPECT_EQ(racers()[0]->playername + racers()[1]->playername, order) << "the order stands after the win";
    ASSERT_TRUE(StepUntil([&] { return gm().isGameOver; }, 8)) << "the podium opens the level-complete flow";
    StepSeconds(6); // the complete sequence and its count-up
    EXPECT_EQ(state::Get(state::keys::Coins), coins + gm().levelreward) << "the race reward is paid";
    EXPECT_GT(gm().levelreward, 0);
    EXPECT_EQ(state::Get(state::keys::ModeLevelsUnlocked(4)), 1) << "the win unlocks the next race";
    EXPECT_TRUE(gm().RaceCompletePanel->activeInHierarchy());
}

class RaceOnTrackTest : public RaceRunTest {
protected:
    // A race under way: the computer car on the left lane and its path follower.
    void Start() {
        PlayRace(0);
        ASSERT_TRUE(
            StepUntil([&] { return racers().size() == 3 && state::GlobalConstant::m_RaceStart; }, 15));
        StepSeconds(2);
        for (const auto& r : racers())
            if (!r->isPlayer() &&
                (!computer || r->transform().position().x < computer->transform().position().x))
                computer = &r.get();
    }
    platform::PathFollower& mover() { return *computer->gameObject().GetComponent<platform::PathFollower>(); }
    // Stands the player's car across the computer car's line, `metres` ahead of it.
    void BlockAhead(float metres) {
        const engine::Vec3 at = mover().waypoints().PointAt(mover().progress() + metres);
        track::TeleportPlayerVehicle(*engine, at + engine::Vec3(0, 0.6f, 0), {0, 90, 0});
        blockedAt = mover().progress() + metres;
    }
    track::UserInfo* computer = nullptr;
    float blockedAt = 0;
};

TEST_F(RaceOnTrackTest, ComputerCarSteersPastACarStandingInItsWay) {
    Start();
    BlockAhead(80);
    StepSeconds(0.5); // the player's car settles on its wheels
    const engine::Vec3 player = gm().vehicleObj->transform().position();
    bool passed = false;
    for (int i = 0; i < 80 && !passed; ++i) {
        StepSeconds(0.1);
        EXPECT_FALSE(mover().paused()) << "no contact";
        passed = mover().progress() > blockedAt + 15.0f;
    }
    EXPECT_TRUE(passed) << "it overtakes";
    EXPECT_LT(glm::distance(gm().vehicleObj->transform().position(), player), 0.5f) << "without touching it";
    StepSeconds(3);
    EXPECT_LT(mover().offPath(), 1.5f) << "and returns to its line";
}

TEST_F(RaceOnTrackTest, ComputerCarKnockedByThePlayerLiftsOffAndDrivesOn) {
    Start();
    auto& mover = this->mover();
    BlockAhead(7); // too close to steer round
    ASSERT_TRUE(StepUntil([&] { return mover.paused(); }, 4)) << "the knock makes it lift off";
    EXPECT_FALSE(gm().win);
    StepSeconds(4.5);
    EXPECT_TRUE(mover.paused()) << "for 5 s";
    StepSeconds(1);
    EXPECT_FALSE(mover.paused()) << "then it drives on";
    EXPECT_GT((computer->transform().rotation() * engine::kUp).y, 0.8f) << "on its wheels";
}

} // namespace
