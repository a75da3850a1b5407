// Mid-run vehicle changes: the free-drive offer swaps the player into a parked car for a rewarded
// video, and the mega-ramp character chain hands the run from character to character until it
// ends in a win (an ending point was reached) or a loss.
#include "leave_world.h"

#include "ads/Data_Quarro.h"
#include "camera/CameraFollow.h"
#include "gameplay/Characterinfo.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/Charactermove.h"
#include "track/PlayerVehicle.h"
#include "track/VehicleStandardInput.h"

#include <glm/glm.hpp>

namespace leave_test {
namespace {

using G = GlobalConstant;
using engine::Vec3;

float Distance(const Vec3& a, const Vec3& b) { return glm::distance(a, b); }

class FreeDriveOffer : public LeaveTest {
protected:
    // Free drive with the player driven into the parked car offering vehicle 1.
    engine::GameObject& DriveIntoTheOfferedCar() {
        Start(1, 0, -1);
        StepSeconds(1);
        engine::GameObject& car = *engine->FindPath("Car2");
        track::TeleportPlayerVehicle(*engine, car.transform().position(),
                                     {0, car.transform().eulerAngles().y, 0});
        Step(3);
        return car;
    }
};

TEST_F(FreeDriveOffer, TheRewardedVideoPutsThePlayerInTheOfferedCar) {
    engine::GameObject& car = DriveIntoTheOfferedCar();
    engine::GameObject* previous = gm().vehicleObj.getOrNull();
    EXPECT_TRUE(G::Videoplay);
    EXPECT_TRUE(G::Stoptimer);
    EXPECT_EQ(G::watchvideo, 5);
    EXPECT_EQ(G::freevehiclead, 1);
    StepSeconds(4); // the advert fills, plays for 2 s, pays, and the swap follows 0.5 s later

    engine::GameObject& vehicle = gm().vehicleObj.get();
    ASSERT_NE(&vehicle, previous);
    EXPECT_EQ(gm().currentVehicle, 1);
    EXPECT_FALSE(previous->activeSelf());
    EXPECT_FALSE(car.activeSelf());
    EXPECT_LT(Distance(vehicle.transform().position(), car.transform().position()), 3.0f)
        << "the new car stands where the old one stopped";
    EXPECT_FALSE(vehicle.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(gm().vsi->target.getOrNull(), vehicle.GetComponent<engine::VehicleController>());
    EXPECT_EQ(CameraFollow::instance->target.getOrNull(), &vehicle.transform().GetChild(1));
    EXPECT_FALSE(G::Videoplay);
    EXPECT_FALSE(G::Stoptimer);
    EXPECT_TRUE(Active("/Canvas/Giftpack"));

    StepSeconds(5);
    EXPECT_EQ(gm().VehicleParent->childCount(), 1u) << "the old vehicle is gone";
    engine::GameObject& display = *engine->FindPath("/GameplayProps/Car5");
    EXPECT_FALSE(display.activeSelf());
    StepSeconds(10);
    EXPECT_TRUE(display.activeSelf()) << "a display car takes the offered car's place";
    EXPECT_LT(Distance(display.transform().position(), car.transform().position()), 0.01f);
}

TEST_F(FreeDriveOffer, OneSwapForEachAdvertWatchedToItsEnd) {
    struct Case {
        const char* what;
        bool watchedToTheEnd, reportedAgain;
        int swaps;
    };
    for (const Case& c :
         {Case{"reward reported again later", true, true, 1}, Case{"closed early", false, false, 0}}) {
        SCOPED_TRACE(c.what);
        platform->screen().SetHold(true);
        DriveIntoTheOfferedCar();
        const int vehicle = gm().currentVehicle;
        StepSeconds(1.5);
        ASSERT_TRUE(platform->screen().Current().has_value());
        platform->screen().Finish(c.watchedToTheEnd);
        platform->screen().SetHold(false);
        StepSeconds(2);
        if (c.reportedAgain) {
            Data_Quarro::RewardedAdWatched();
            StepSeconds(2);
        }
        EXPECT_EQ(gm().temp, c.swaps) << "display cars used";
        EXPECT_EQ(gm().currentVehicle, c.swaps ? 1 : vehicle);
    }
}

// --- the character chain

class CharacterChain : public LeaveTest {
protected:
    void SetUp() override {
        state::Set(state::keys::RateUS, 1); // the rating prompt would cover the result panel
        Start(6, 17, 0);
        endings = engine->FindGameObjectsWithTag("EP");
        ASSERT_EQ(endings.size(), 6u);
        water = engine->FindWithTag("Revalue");
        ASSERT_NE(water, nullptr);
    }
    engine::Rigidbody& Body() { return *gm().vehicleObj->GetComponent<engine::Rigidbody>(); }
    // The character reaches its vehicle and drives off (the on-foot hand-over).
    void Board() { Find("/CharacterController").GetComponent<Charactermove>()->wait(); }
    // The vehicle of drive `k` reaches its ending point ('e') or falls into the water ('f').
    void Drive(char how, std::size_t k) {
        const Vec3 at = how == 'e' ? endings.at(k)->transform().position()
                                   : water->transform().position() + Vec3(0, 2, 0);
        track::TeleportPlayerVehicle(*engine, at, {0, 0, 0});
        StepSeconds(1.5);
    }

    std::vector<engine::GameObject*> endings;
    engine::GameObject* water = nullptr;
};

TEST_F(CharacterChain, EachPointHandsTheRunToTheNextCharacterAndItsVehicle) {
    ASSERT_TRUE(Body().isKinematic) << "the first vehicle waits for its character";
    Board();
    EXPECT_FALSE(Body().isKinematic);
    const engine::Ref<engine::GameObject> first = gm().vehicleObj;
    Drive('e', 0);

    EXPECT_EQ(G::SuperheroCharters, 1);
    EXPECT_EQ(G::Endingpointcount, 1);
    EXPECT_TRUE(gm().LastPoint);
    EXPECT_EQ(gm().newmodepos, 2);
    EXPECT_EQ(gm().currentVehicle, gm().vehicleindex.at(0));
    engine::GameObject& next = gm().vehicleObj.get();
    EXPECT_NE(&next, first.getOrNull());
    EXPECT_LT(Distance(next.transform().position(), gm().vehiclePosGta->GetChild(2).position()), 0.5f);
    EXPECT_TRUE(Body().isKinematic);
    EXPECT_EQ(gm().vsi->target.getOrNull(), next.GetComponent<engine::VehicleController>());
    EXPECT_TRUE(Active("/CharacterController"));
    EXPECT_TRUE(Active("/CharacterCamer"));
    EXPECT_FALSE(Active("/Canvas/HUD"));
    EXPECT_TRUE(Active("/Canvas/AdsLoadingPanel"));
    Characterinfo& markers = Characterinfo::instance.get();
    EXPECT_FALSE(markers.Carno.at(1)->activeSelf()) << "the parked stand-in gives way to the vehicle";
    EXPECT_TRUE(markers.Points.at(1)->activeSelf());
    EXPECT_TRUE(markers.EndCarnos.at(0)->activeSelf()) << "the finished vehicle stands on its ending point";

    StepSeconds(3);
    EXPECT_FALSE(Active("/Canvas/AdsLoadingPanel"));
    EXPECT_FALSE(G::workingcheck);
    EXPECT_FALSE(first) << "the previous vehicle was removed";

    Board();
    EXPECT_FALSE(Body().isKinematic);
    EXPECT_TRUE(Active("/Canvas/HUD"));
    Drive('f', 1);
    EXPECT_EQ(G::SuperheroCharters, 2);
    EXPECT_EQ(G::Endingpointcount, 1);
    EXPECT_FALSE(gm().LastPoint);
    EXPECT_EQ(gm().newmodepos, 3);
    EXPECT_EQ(gm().currentVehicle, gm().vehicleindex.at(1));
}

TEST_F(CharacterChain, TheChainEndsInAWinOnlyWhenAnEndingPointWasReached) {
    struct Case {
        const char* drives; // per character: 'e' reaches its ending point, 'f' falls
        bool won;
        int characters, endingPoints;
    };
    const Case cases[] = {
        {"eeeeee", true, 6, 6}, {"ffffff", false, 5, 0}, {"efffff", true, 5, 1}, {"fffffe", true, 6, 2}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drives);
        if (!first) SetUp();
        first = false;
        const std::string drives = c.drives;
        for (std::size_t k = 0; k < drives.size(); ++k) {
            Board();
            Drive(drives[k], k);
            if (k + 1 < drives.size()) StepSeconds(3); // the interstitial between characters
        }
        EXPECT_EQ(G::SuperheroCharters, c.characters);
        EXPECT_EQ(G::Endingpointcount, c.endingPoints);
        EXPECT_FALSE(gm().isGameOver) << "the result waits 5 s";
        StepSeconds(8);
        EXPECT_TRUE(gm().isGameOver);
        EXPECT_EQ(gm().win, c.won);
        EXPECT_EQ(Active("/Canvas/EndPanels/RewardedPanel"), c.won);
        EXPECT_EQ(Active("/Canvas/EndPanels/MissionFailPanel"), !c.won);
        EXPECT_TRUE(Characterinfo::instance->Movingcam->activeSelf());
    }
}

} // namespace
} // namespace leave_test
