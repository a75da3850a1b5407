// The meta-game on the real gameplay screen: where the gift button is offered, the free-drive gift
// pop-up and its video, and the five-star rating panel.
#include "GameplayFixture.h"

#include "frontend/GiftPack.h"

#include "engine/app/Application.h"
#include "engine/ui/EventSystem.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"
#include "testkit/AdLayer.h"

#include <algorithm>
#include <string>

namespace gameplay_test {
namespace {

namespace keys = state::keys;
const std::string kGift = "/Canvas/Giftpack";
const std::string kRate = "/Canvas/EndPanels/RateUsPanel";

// Plays each row as a fresh run on the same screen. The parking row (type 5) comes second, so the
// two rows after it also show that a hidden gift button comes back with the next run.
TEST_F(GameplayTest, TheGiftIsOfferedExceptInParking) {
    struct Row {
        int type, mode, level;
        bool offered;
    };
    for (const Row row : {Row{0, 0, 1, true}, Row{5, 16, 3, false}, Row{1, 0, 0, true}, Row{2, 4, 0, true}}) {
        Play(row.type, row.mode, row.level);
        Step(2);
        EXPECT_EQ(Active(kGift), row.offered) << "type " << row.type << ", level " << row.level;
    }
}

TEST_F(GameplayTest, InFreeDriveARunOutGiftOpensItsPopUpAndAVideoPaysIt) {
    // The ad layer is handed a way to run the game forward by a number of seconds, so its waits
    // pass in game time.
    testkit::StartAdLayer(*engine, *platform, [this](double seconds) { StepSeconds(seconds); });
    Play(1, 0, 0);
    Step(2);
    ASSERT_TRUE(Active(kGift));
    auto& gift = *Find(kGift).GetComponent<frontend::GiftPack>();
    gift.totalTime = 0.2f; // the last moment of its countdown
    // Half a second outlasts the 0.2 s left, so the countdown runs out inside this step and not at
    // its edge.
    StepSeconds(0.5);
    ASSERT_TRUE(Active("/Canvas/GiftPanel")) << "free drive asks through its pop-up";
    // Balance and gift value are read before the video, because the payment is checked as a
    // difference. giftno is an index into Giftvalue.
    const int coins = state::Get(keys::Coins);
    const int value = gift.Giftvalue[static_cast<std::size_t>(gift.giftno)];

    gift.WatchVideoAd();
    // The request is marked at once, before any game time has passed.
    EXPECT_EQ(state::GlobalConstant::watchvideo, 12);
    const auto names = EventNames("analytics");
    EXPECT_NE(std::find_if(
                  names.begin(), names.end(),
                  [](const std::string& n) { return n.find("Gift_FreeMode_Rewarded") != std::string::npos; }),
              names.end());
    // Five seconds see the video through. The payment must be exactly one gift value, and both the
    // pop-up and the button must be gone.
    StepSeconds(5);
    EXPECT_EQ(state::Get(keys::Coins), coins + value);
    EXPECT_FALSE(Active("/Canvas/GiftPanel"));
    EXPECT_FALSE(Active(kGift));
}

// One to three stars ask again later; four or five open the store page and never ask again. The
// result panel of the run comes back either way.
TEST_F(GameplayTest, RatingWithThreeStarsAsksAgainLaterAndWithFourOpensTheStore) {
    struct Row {
        int star; // the button pressed, 0 to 4
        int rateUs, counter;
        bool store;
    };
    // Star indices count from 0, so row 2 is a three-star rating and row 3 a four-star one. Low
    // and high ratings alternate, so each outcome is also tried after the other.
    for (const Row row : {Row{2, 0, 0, false}, Row{3, 1, 5, true}, Row{0, 0, 0, false}, Row{4, 1, 5, true}}) {
        Play(0, 0, 1);
        Step(2);
        // A high rating leaves RateUS at 1, so both keys are put back for each row. Starting the
        // counter at 5 tells the results apart: a low rating takes it to 0, a high one leaves it
        // at 5.
        state::Set(keys::RateUS, 0);
        state::Set(keys::RATEUSCONTER, 5);
        // The list of opened addresses grows over the rows, so only the difference counts.
        const std::size_t linksBefore = engine::Application::openedURLs().size();
        // The panels are switched by hand to the state in which the prompt covers the result.
        gm().RewardedPanel->SetActive(false);
        gm().Rateuspanel->SetActive(true);
        Step();
        const std::string promo = "/Canvas/EndPanels/MissionCompletePanel/PromoImage";
        EXPECT_FALSE(Find(promo).activeSelf()) << "the prompt hides the promotion picture";
        engine::GameObject& button = Find(kRate + "/Star" + std::to_string(row.star));
        ASSERT_EQ(engine::ui::EventSystem::Click(button), "");
        // Stars light up to and including the pressed one: pressing index 2 lights 0, 1 and 2 and
        // leaves 3 and 4 dark.
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ(Active(kRate + "/Star" + std::to_string(s) + "/Lit"), s <= row.star)
                << "star " << row.star;
        StepSeconds(3);
        EXPECT_EQ(state::Get(keys::RateUS), row.rateUs) << "star " << row.star;
        EXPECT_EQ(state::Get(keys::RATEUSCONTER), row.counter) << "star " << row.star;
        EXPECT_EQ(engine::Application::openedURLs().size() - linksBefore, row.store ? 1u : 0u)
            << "star " << row.star;
        EXPECT_FALSE(Active(kRate));
        EXPECT_TRUE(Active("/Canvas/EndPanels/RewardedPanel"));
        EXPECT_TRUE(Active("/Canvas/EndPanels/RewardedPanel/RatedStars"));
        EXPECT_TRUE(Find(promo).activeSelf()) << "and rating brings it back";
        EXPECT_FALSE(Find(kRate + "/Star0/Lit").activeSelf()) << "the stars go out with the panel";
    }
}

} // namespace
} // namespace gameplay_test
