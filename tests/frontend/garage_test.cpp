// The garage over the real menu scene: opening, browsing the showroom, buying with coins and
// adverts, the coin offers, continuing with the chosen vehicle, and the showcase camera.
#include "MenuFixture.h"

#include "frontend/VehicleSelection.h"

#include "camera/SelectionCamMovemoment.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <cmath>
#include <functional>

namespace menu_test {
namespace {

using G = state::GlobalConstant;
namespace keys = state::keys;

const std::string kGarage = "/Canvas/Garage/";
const std::string kCars = "/Showroom/Cars/";

// The number is padded to two digits, so Model(7) gives "/Showroom/Cars/Vehicle07" and Model(34)
// gives "/Showroom/Cars/Vehicle34".
std::string Model(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "Vehicle%02d", n);
    return kCars + name;
}

class GarageTest : public MenuTest {
protected:
    // The menu with the privacy notice accepted and the garage opened from the mode panel.
    void OpenGarage() {
        // This has to be stored before the menu opens, since a menu opened with another value puts
        // the privacy notice up.
        state::Set(keys::PRIVACYPOLICEY, 1);
        OpenMenu();
        // Switching the panels by hand goes straight to the mode panel's garage button and skips
        // the wait that follows the play button.
        Find("/Canvas/MainPanel").SetActive(false);
        Find("/Canvas/ModePanel").SetActive(true);
        Click("/Canvas/ModePanel/GarageButton");
        Step();
    }
    frontend::VehicleSelection& Garage() {
        return *Find("/Canvas/Garage").GetComponent<frontend::VehicleSelection>();
    }
    // at() throws when the vehicle number is outside the price list, so a bad number fails the
    // test instead of reading past the end.
    int Price(int n) { return Garage().prices.at(static_cast<std::size_t>(n)); }
    std::string Text(const std::string& path) { return Find(path).GetComponent<engine::ui::Text>()->text; }
    // The rewarded advert the last button asked for, watched to its end.
    void WatchAdvert() { StepSeconds(3); }
};

// Vehicle numbers run from 0 to 34. A stored number outside that range, here 35 or -3, falls back
// to vehicle 0. Previous is hidden at 0, Next is hidden at 34, and a vehicle in between such as 17
// has both.
TEST_F(GarageTest, OpeningShowsTheStoredVehicleWithTheBrowseButtonsItAllows) {
    struct Case {
        int stored, current;
        bool next, previous;
    };
    const Case cases[] = {{34, 34, false, true},
                          {0, 0, true, false},
                          {17, 17, true, true},
                          {35, 0, true, false},
                          {-3, 0, true, false}}; // the truck, a damaged value
    for (const Case c : cases) {
        SCOPED_TRACE("CurrentVehicle " + std::to_string(c.stored));
        state::Set(keys::CurrentVehicle, c.stored);
        // Ownership goes to the vehicle expected on show, not to the stored number: for a stored
        // 35 it is vehicle 0. Continue in place of Buy depends on it.
        state::Set(keys::Vehicle(c.current), 1);
        OpenGarage();
        EXPECT_EQ(Garage().currentVehicle, c.current);
        EXPECT_EQ(Shown(kGarage + "Next"), c.next);
        EXPECT_EQ(Shown(kGarage + "Previous"), c.previous);
        EXPECT_TRUE(Shown(Model(c.current)));
        EXPECT_EQ(Shown(Model(0)), c.current == 0) << "vehicle 0 stands outside the garage only";
        EXPECT_TRUE(Shown(kGarage + "Continue"));
        EXPECT_FALSE(Shown(kGarage + "Buy"));
        EXPECT_TRUE(Find(Model(c.current)).transform().childCount() > 0) << "the model was built";
    }
}

TEST_F(GarageTest, BrowsingShowsOneModelAtATimeWithItsPriceBarsAndDust) {
    OpenGarage();
    Click(kGarage + "Next");
    EXPECT_FALSE(Shown(Model(0)));
    EXPECT_TRUE(Shown(Model(1)));
    EXPECT_TRUE(Shown(kGarage + "Previous"));
    EXPECT_TRUE(Shown(kGarage + "Buy"));
    EXPECT_TRUE(Shown(kGarage + "Unlock"));
    EXPECT_FALSE(Shown(kGarage + "Continue"));
    EXPECT_FALSE(Shown(kGarage + "Drive"));
    // The label puts a colon before the number, so a price of 5000 would read ":5000".
    EXPECT_EQ(Text(kGarage + "Buy/PriceText"), ":" + std::to_string(Price(1)));
    EXPECT_TRUE(Find("/Showroom/Dust").GetComponent<engine::ParticleSystem>()->isPlaying());

    // The bars ease a twentieth of the way each frame towards the shown vehicle's figures.
    StepSeconds(3);
    // Each frame leaves 95% of the gap, so after 90 frames about 1% of it remains (0.95 to the
    // power 90). Reading the bars right after the click would still find them near the previous
    // vehicle's figures.
    const auto fill = [&](const char* bar) {
        return Find(kGarage + "Card/" + bar + "/Bar").GetComponent<engine::ui::Image>()->fillAmount;
    };
    EXPECT_NEAR(fill("Speed"), Garage().race[1], 0.01);
    EXPECT_NEAR(fill("Braking"), Garage().brake[1], 0.01);
    EXPECT_NEAR(fill("Handling"), Garage().handling[1], 0.01);

    Click(kGarage + "Previous");
    EXPECT_TRUE(Shown(Model(0)));
    EXPECT_FALSE(Shown(Model(1)));
    EXPECT_FALSE(Shown(kGarage + "Previous"));
    EXPECT_TRUE(Shown(kGarage + "Continue"));

    // Browsing is back at vehicle 0, so 34 calls reach the last one and the other six must change
    // nothing. The method is called directly because the Next button is hidden once 34 is reached.
    for (int n = 0; n < 40; ++n)
        Garage().Next();
    EXPECT_EQ(Garage().currentVehicle, 34) << "browsing stops at the last vehicle";
    EXPECT_FALSE(Shown(kGarage + "Next"));
}

// The sums hold for any price. With a price of 5000 the player starts at 4700 and is refused, the
// video raises the balance to 5700, and the purchase leaves 700.
TEST_F(GarageTest, BuyingWithTooFewCoinsOpensTheOffersAndAThousandCoinVideoMakesItAffordable) {
    StartAds();
    OpenGarage();
    const int price = Price(1);
    state::Set(keys::Coins, price - 300);
    Click(kGarage + "Next");

    Click(kGarage + "Buy");
    EXPECT_TRUE(Shown(kGarage + "CoinOffers"));
    EXPECT_FALSE(Shown("/Canvas/CoinsBar"));
    // A refused purchase must change neither the balance nor the ownership, so both are read back
    // from the store.
    EXPECT_EQ(state::Get(keys::Coins), price - 300);
    EXPECT_EQ(state::Get(keys::Vehicle(1)), 0);
    Click(kGarage + "CoinOffers/Box/Close");
    EXPECT_FALSE(Shown(kGarage + "CoinOffers"));
    EXPECT_TRUE(Shown("/Canvas/CoinsBar")) << "the balance comes back with the garage";

    Click(kGarage + "CoinsVideo");
    // watchvideo records which reward the advert is for: 1 for the coins here, 2 for the vehicle
    // unlock in the next test. It is checked before the advert ends.
    EXPECT_EQ(G::watchvideo, 1);
    WatchAdvert();
    EXPECT_EQ(state::Get(keys::Coins), price + 700);
    EXPECT_EQ(Text("/Canvas/CoinsBar/CoinsText"), std::to_string(price + 700));

    // Opening and closing the offers did not move the selection, so this buys vehicle 1.
    Click(kGarage + "Buy");
    EXPECT_EQ(state::Get(keys::Coins), 700);
    // The garage holds its own coin figure beside the stored one, and the two must agree after a
    // purchase.
    EXPECT_EQ(Garage().coins, 700);
    EXPECT_EQ(state::Get(keys::Vehicle(1)), 1);
    EXPECT_FALSE(Shown(kGarage + "Buy"));
    EXPECT_TRUE(Shown(kGarage + "Continue"));
    EXPECT_TRUE(Shown(kGarage + "Drive"));
}

TEST_F(GarageTest, UnlockingVehicleTwoByAdvertOffersTheAchievementOnlyWhileItIsUnclaimed) {
    StartAds();
    for (const int claimed : {0, 1}) {
        SCOPED_TRACE("achievement 2 claimed " + std::to_string(claimed));
        // The first pass leaves vehicle 2 owned and its achievement available, so the second pass
        // needs both cleared to prove anything. Starting from vehicle 0 makes two Next clicks land
        // on vehicle 2.
        state::Set(keys::Vehicle(2), 0);
        state::Set(keys::AchievementAvailable(2), 0);
        state::Set(keys::AchievementClaimed(2), claimed);
        state::Set(keys::CurrentVehicle, 0);
        OpenGarage();
        Click(kGarage + "Next");
        Click(kGarage + "Next");
        Click(kGarage + "Unlock");
        EXPECT_EQ(G::watchvideo, 2);
        WatchAdvert();
        EXPECT_EQ(state::Get(keys::Vehicle(2)), 1);
        // The unlock marks the achievement as available when it was unclaimed. When it was already
        // claimed the mark stays 0, though the vehicle is still unlocked.
        EXPECT_EQ(state::Get(keys::AchievementAvailable(2)), claimed ? 0 : 1);
        EXPECT_FALSE(Shown(kGarage + "Buy"));
        EXPECT_FALSE(Shown(kGarage + "Unlock"));
        EXPECT_TRUE(Shown(kGarage + "Drive"));
        EXPECT_FALSE(Shown(kGarage + "Continue")) << "an advert unlock shows only the one button";
    }
}

TEST_F(GarageTest, ContinueKeepsTheVehicleAndBackForgetsTheBrowsing) {
    // Vehicle 3 must be owned for its Continue button to show. Vehicles 1 and 2 are passed without
    // owning them.
    state::Set(keys::Vehicle(3), 1);
    OpenGarage();
    for (int n = 0; n < 3; ++n)
        Click(kGarage + "Next");
    Click(kGarage + "Continue");
    EXPECT_TRUE(Shown("/Canvas/FakeLoading"));
    EXPECT_EQ(state::Get(keys::CurrentVehicle), 3);
    EXPECT_EQ(G::SelectVehicle, 3);
    // The garage gives way to the mode panel about a second after Continue, while the choice
    // itself is stored at once.
    StepSeconds(1.1);
    EXPECT_FALSE(Shown("/Canvas/Garage"));
    EXPECT_TRUE(Shown("/Canvas/ModePanel"));
    EXPECT_TRUE(Shown(Model(0))) << "the menu's stand shows vehicle 0 again";
    EXPECT_FALSE(Shown(Model(3)));

    Click("/Canvas/ModePanel/GarageButton");
    Step();
    EXPECT_EQ(Garage().currentVehicle, 3);
    // This moves on to vehicle 4, so the checks after Back can tell the stored choice, still 3,
    // from the browsing position, which returns to 0.
    Click(kGarage + "Next");
    Click(kGarage + "Back");
    EXPECT_TRUE(Shown("/Canvas/MainPanel"));
    EXPECT_EQ(state::Get(keys::CurrentVehicle), 3) << "browsing without continue chooses nothing";
    EXPECT_EQ(Garage().currentVehicle, 0);
    const auto& camera = Find("/ShowroomCamera").transform();
    EXPECT_NEAR(camera.position().x, 6.8f, 1e-4);
    EXPECT_FALSE(Find("/ShowroomCamera").GetComponent<camera::SelectionCamMovemoment>()->enabled);
}

TEST_F(GarageTest, EveryWayIntoTheGarageOpensIt) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"play", [this] { Click("/Canvas/MainPanel/PlayButton"); }},
        {"mode panel back",
         [this] {
             Find("/Canvas/ModePanel").SetActive(true);
             Menu().BackFromMenu();
         }},
        {"level panel shortcut",
         [this] {
             Find("/Canvas/Sunny Selection").SetActive(true);
             Click("/Canvas/Sunny Selection/GarageShortcut");
         }},
        {"after the fourth next level", [] { G::Carcounter = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state::Set(keys::PRIVACYPOLICEY, 1);
        // A counter left above 3 would make the menu open the garage by itself and hide a broken
        // route.
        G::Carcounter = 0;
        OpenMenu();
        c.open();
        // The menu reads the counter while it opens, so the last case, which sets it to 4, needs a
        // second opening to take effect.
        if (G::Carcounter > 3) OpenMenu();
        // The wait is long enough for the slowest route: the play button reaches the garage after
        // about three seconds.
        StepSeconds(3.2);
        EXPECT_TRUE(Shown("/Canvas/Garage"));
        EXPECT_TRUE(Find("/ShowroomCamera").GetComponent<camera::SelectionCamMovemoment>()->enabled);
    }
}

// The showcase camera: the idle spin, a swipe on a pad, a swipe that starts on a button, and two
// fingers settling the spin back to idle.
TEST_F(GarageTest, TheShowcaseCameraSpinsIdlyFollowsSwipesAndIgnoresButtons) {
    OpenGarage();
    auto& cam = *Find("/ShowroomCamera").GetComponent<camera::SelectionCamMovemoment>();
    StepSeconds(4);
    EXPECT_NEAR(cam.x, 0.1f, 0.01f) << "idle: 0.1 degrees per frame";
    // The garage opened on vehicle 0, so its model is the point the camera circles. The distance
    // is taken before the swipe to compare with the one after it.
    const engine::Vec3 centre = Find(Model(0)).transform().position();
    const auto distance = [&] {
        return glm::length(Find("/ShowroomCamera").transform().position() - centre);
    };
    const float orbit = distance();

    // A finger swiping across the right pad: the spin follows the swipe.
    engine::ui::PointerPressed(0, {1500, 500});
    // Thirty moves of 15 units take the finger from 1500 to 1950, where it is then released.
    // Stepping after each move lets the camera see a gradual swipe and not one jump.
    for (int f = 0; f < 30; ++f) {
        engine::ui::PointerMoved(0, {1500.0f + 15.0f * static_cast<float>(f + 1), 500});
        Step();
    }
    const float swiped = cam.x;
    EXPECT_GT(swiped, 1.0f);
    EXPECT_NEAR(distance(), orbit, 1e-3) << "the camera circles at its distance";
    engine::ui::PointerReleased(0, {1950, 500});
    Step();

    // A swipe that starts on the next button leaves the spin as it was.
    cam.x = 2;
    const engine::Vec2 next{1920 - 110, 540 - 40};
    engine::ui::PointerPressed(0, next);
    for (int f = 0; f < 10; ++f) {
        engine::ui::PointerMoved(0, next - engine::Vec2(8.0f * static_cast<float>(f + 1), 0));
        Step();
    }
    // The value 2 is well away from the idle 0.1, so the exact comparison catches both a swipe
    // that got through and any easing towards idle while the button is held.
    EXPECT_FLOAT_EQ(cam.x, 2);
    engine::ui::PointerReleased(0, next);
    Step();

    // Two fingers: the spin eases back to idle.
    cam.x = 4;
    engine::ui::PointerPressed(0, {900, 300});
    engine::ui::PointerPressed(1, {1100, 300});
    StepSeconds(3);
    EXPECT_NEAR(cam.x, 0.1f, 0.05f);
    engine::ui::PointerReleased(0, {900, 300});
    engine::ui::PointerReleased(1, {1100, 300});

    // On the desktop the arrow keys turn it like a swipe.
    engine::Input::SetKey(engine::KeyCode::LeftArrow, true);
    StepSeconds(1);
    EXPECT_LT(cam.x, -1.0f);
    engine::Input::SetKey(engine::KeyCode::LeftArrow, false);
}

} // namespace
} // namespace menu_test
