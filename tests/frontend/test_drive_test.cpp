// The test-drive offer of the gameplay screen's result panels over the real scenes: the vehicle
// it lends for one run, and how the loan ends at the next offer or at the next start of a game
// that was quit in between.
#include "MenuFixture.h"

#include "frontend/TestDrive.h"
#include "frontend/VehicleSelection.h"
#include "gameplay/GameManager.h"

#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

namespace menu_test {
namespace {

using G = state::GlobalConstant;
namespace keys = state::keys;

const std::string kFail = "/Canvas/EndPanels/MissionFailPanel";
const std::string kComplete = "/Canvas/EndPanels/MissionCompletePanel";

class TestDriveTest : public MenuTest {
protected:
    void StartRun() {
        state::Set(keys::FirstTime, 1);
        state::Set(keys::Mode, 0);
        state::Set(keys::LevelNo, 0);
        G::modeno = 0;
        engine->scenes().LoadSceneNow("GamePlay");
        Step();
    }
    frontend::TestDrive& Offer(const std::string& panel) {
        return *Find(panel + "/TestDrive").GetComponent<frontend::TestDrive>();
    }
    // Every vehicle the offer lists is owned but `except`.
    void OwnAllListed(int except) {
        for (int v : Offer(kFail).TestDriveVehicle)
            state::Set(keys::Vehicle(v), v == except ? 0 : 1);
    }
};

TEST_F(TestDriveTest, WithEveryListedVehicleOwnedTheClaimButtonShowsAndNothingIsOffered) {
    StartRun();
    OwnAllListed(-1);
    Find(kComplete).SetActive(true);
    EXPECT_TRUE(Shown(kComplete + "/TestDrive/Claim"));
    EXPECT_FALSE(Shown(kComplete + "/TestDrive/Claimad"));
    for (const auto& car : Offer(kComplete).Cars)
        EXPECT_FALSE(car->activeSelf()) << car->name;
    EXPECT_EQ(G::TestDriveCar, 0);
}

TEST_F(TestDriveTest, ATriedVehicleIsOwnedForOneRunAndGivenBackAtTheNextOfferOrTheNextStart) {
    StartAds();
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "the game is quit during the test drive" : "the next offer opens");
        G::TestDrive = false;
        state::Set(keys::CurrentVehicle, 4);
        state::Set(keys::Vehicle(4), 1);
        StartRun();
        OwnAllListed(7);

        Find(kFail).SetActive(true);
        EXPECT_EQ(Offer(kFail).indexValue, 7) << "the one listed vehicle still locked";
        EXPECT_TRUE(Shown(kFail + "/TestDrive/Cars/Car7"));
        Click(kFail + "/TestDrive/Claimad");
        EXPECT_EQ(G::watchvideo, 13);
        StepSeconds(3);
        EXPECT_TRUE(Shown(kFail + "/TestDrive/LetDrive"));
        EXPECT_FALSE(Shown(kFail + "/TestDrive/Claimad"));
        Click(kFail + "/TestDrive/LetDrive");
        EXPECT_EQ(state::Get(keys::Vehicle(7)), 1);
        EXPECT_EQ(state::Get(keys::CurrentVehicle), 7);
        StepSeconds(5);
        ASSERT_EQ(Scene(), "menu") << "a run that was not lost moves on to the next level";

        // The tried vehicle counts as owned in the garage too.
        Find("/Canvas/Garage").SetActive(true);
        Step();
        EXPECT_TRUE(
            Find("/Canvas/Garage").GetComponent<frontend::VehicleSelection>()->vehiclesUnlocked.at(7));
        Find("/Canvas/Garage").SetActive(false);

        if (quit) {
            state::GlobalConstant::ResetToInitial(); // a new process knows nothing of the test drive
            engine->scenes().LoadSceneNow("splash");
            Step();
        } else {
            StartRun();
            ASSERT_TRUE(gameplay::GameManager::instance);
            EXPECT_EQ(gameplay::GameManager::instance->currentVehicle, 7);
            EXPECT_EQ(gameplay::GameManager::instance->vehicleObj->name, "Vehicle07");
            Find(kComplete).SetActive(true);
        }
        EXPECT_EQ(state::Get(keys::Vehicle(7)), 0) << "the tried vehicle is locked again";
        EXPECT_EQ(state::Get(keys::CurrentVehicle), 4) << "the vehicle chosen before is back";
        EXPECT_EQ(state::Get(keys::TestDriveCar), -1);
        if (!quit) {
            EXPECT_TRUE(Shown(kComplete + "/TestDrive/Cars/Car7")) << "and it is offered again";
        }
    }
}

} // namespace
} // namespace menu_test
