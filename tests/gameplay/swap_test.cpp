// Mid-run vehicle changes: the free-drive offer swaps the player into a parked car for a rewarded
// video. (The character chain's hand-overs are in chain_test.cpp.)
#include "leave_world.h"

#include "ads/Data_Quarro.h"
#include "camera/CameraFollow.h"
#include "physics/Rigidbody.h"
#include "physics/VehicleController.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "track/PlayerVehicle.h"
#include "track/VehicleStandardInput.h"

#include <glm/glm.hpp>

namespace leave_test {
namespace {

using G = state::GlobalConstant;
using engine::Vec3;

float Distance(const Vec3& a, const Vec3& b) { return glm::distance(a, b); }

class FreeDriveOffer : public LeaveTest {
protected:
    // Free drive with the player driven into the parked car offering vehicle 1.
    engine::GameObject& DriveIntoTheOfferedCar() {
        Start(1, 0, -1);
        StepSeconds(1);
        engine::GameObject& car = *engine->FindPath("Car2");
        // Only the car's heading is copied; pitch and roll are zero so the player arrives level.
        // The steps that follow give the physics time to report the contact that opens the offer.
        track::TeleportPlayerVehicle(*engine, car.transform().position(),
                                     {0, car.transform().eulerAngles().y, 0});
        Step(3);
        return car;
    }
};

TEST_F(FreeDriveOffer, TheRewardedVideoPutsThePlayerInTheOfferedCar) {
    engine::GameObject& car = DriveIntoTheOfferedCar();
    // Taken before the swap and last used right after it, while the old vehicle is only switched
    // off. After the longer wait below it is gone, so the pointer must not be used there.
    engine::GameObject* previous = gm().vehicleObj.getOrNull();
    EXPECT_TRUE(G::Videoplay);
    EXPECT_TRUE(G::Stoptimer);
    EXPECT_EQ(G::watchvideo, 5);
    EXPECT_EQ(G::freevehiclead, 1);
    StepSeconds(4); // the advert fills, plays for 2 s, pays, and the swap follows 0.5 s later

    engine::GameObject& vehicle = gm().vehicleObj.get();
    // Has to hold before the rest makes sense: if the vehicle were unchanged, the checks below
    // would be made on the old one.
    ASSERT_NE(&vehicle, previous);
    EXPECT_EQ(gm().currentVehicle, 1);
    EXPECT_FALSE(previous->activeSelf());
    EXPECT_FALSE(car.activeSelf());
    EXPECT_LT(Distance(vehicle.transform().position(), car.transform().position()), 3.0f)
        << "the new car stands where the old one stopped";
    EXPECT_FALSE(vehicle.GetComponent<physics::Rigidbody>()->isKinematic);
    EXPECT_EQ(gm().vsi->target.getOrNull(), vehicle.GetComponent<physics::VehicleController>());
    EXPECT_EQ(camera::CameraFollow::instance->target.getOrNull(), &vehicle.transform().GetChild(1));
    EXPECT_FALSE(G::Videoplay);
    EXPECT_FALSE(G::Stoptimer);
    EXPECT_TRUE(Active("/Canvas/Giftpack"));

    StepSeconds(5);
    EXPECT_EQ(gm().VehicleParent->childCount(), 3u) << "the old vehicle is gone (the parachute and the "
                                                       "empty child before it stay)";
    EXPECT_EQ(&gm().VehicleParent->GetChild(2).gameObject(), &vehicle);
    engine::GameObject& display = *engine->FindPath("/GameplayProps/Car5");
    // The replacement is not immediate: about 9 seconds after the contact the display car is still
    // hidden, and it must be showing 10 seconds later.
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
        // Holding keeps the advert on screen until Finish is called, so the test decides whether
        // it was watched to the end. The hold is released afterwards, and each case starts a new
        // run.
        platform->screen().SetHold(true);
        DriveIntoTheOfferedCar();
        const int vehicle = gm().currentVehicle;
        StepSeconds(1.5);
        ASSERT_TRUE(platform->screen().Current().has_value());
        platform->screen().Finish(c.watchedToTheEnd);
        platform->screen().SetHold(false);
        StepSeconds(2);
        if (c.reportedAgain) {
            // The reward is reported a second time once the first has been paid. The count must
            // stay at 1, so a repeated report cannot use up another display car.
            ads::Data_Quarro::RewardedAdWatched();
            StepSeconds(2);
        }
        // Counts swaps separately from the vehicle number, because a second swap into vehicle 1
        // would leave that number the same.
        EXPECT_EQ(gm().temp, c.swaps) << "display cars used";
        EXPECT_EQ(gm().currentVehicle, c.swaps ? 1 : vehicle);
    }
}

} // namespace
} // namespace leave_test
