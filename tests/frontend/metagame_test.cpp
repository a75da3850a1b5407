// The menu's meta-game over the real menu and splash scenes: the daily reward and its doubling, the
// profile editor, the achievements, the garage's gift and the reminder notifications.
#include "MenuFixture.h"

#include "frontend/AchievementsManager.h"
#include "frontend/DailyRewardsPanel.h"
#include "frontend/GiftCountdown.h"
#include "frontend/GiftPack.h"
#include "frontend/userprofile.h"

#include "engine/app/Application.h"
#include "engine/media/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "state/GlobalConstant.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <string>
#include <vector>

namespace menu_test {
namespace {

using G = state::GlobalConstant;
namespace keys = state::keys;

// Plays the menu's reward features through the real scenes and checks what they leave in the
// store, on the screen and in the notification queue. A claim, a tap or a finished video changes
// the stored coins, vehicles or flags, and the tests read those back beside the labels and panels
// that should follow. Three clocks are involved: StepSeconds runs frames for videos and
// countdowns, while the simulated calendar is moved by hand for days and reminders, and pausing
// the application stands for leaving the game.
const std::string kCanvas = "/Canvas/";
const std::string kDaily = kCanvas + "DailyReward/";
const std::string kProfile = kCanvas + "UserProfile/Box/";
const std::string kAchievements = kCanvas + "Achievements/Box/";
// In seconds, the unit the calendar is advanced by.
constexpr std::int64_t kDay = 24 * 3600;

// Short readers shared by the reward, gift and reminder tests. Text dereferences the component it
// finds, so its path must name an object that carries a Text.
class MetaGameTest : public MenuTest {
protected:
    std::string Text(const std::string& path) { return Find(path).GetComponent<engine::ui::Text>()->text; }
    int Coins() { return state::Get(keys::Coins); }
    platform::LocalNotifications& Reminders() { return platform->notifications(); }
    // Counts whole event names, so an event that merely contains the text is not counted.
    int Count(const std::string& event) {
        const auto names = Events();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
};

TEST_F(MetaGameTest, EachDayOfTheCalendarPaysItsRowOfTheTable) {
    struct Row {
        int day;
        int coins;
        std::vector<int> vehicles;
        bool doubleButton;
    };
    // Coin days keep the double button and vehicle days hide it. Days 0 and 8 lie outside the
    // week: they pay nothing, report no event and leave the button as it was.
    const Row rows[] = {{1, 5000, {}, true},  {2, 0, {6}, false},   {3, 10000, {}, true},
                        {4, 20000, {}, true}, {5, 40000, {}, true}, {6, 0, {1, 5}, false},
                        {7, 0, {10}, false},  {0, 0, {}, true},     {8, 0, {}, true}};
    OpenMenu();
    frontend::MainMenu& menu = Menu();
    for (const Row& row : rows) {
        // The loop reuses one menu, so each row puts back what an earlier row may have changed.
        // Without this the vehicle of day 2 would still be owned on day 3, and its hidden button
        // would stay hidden. The balance of 100 shows that coins are added and not set.
        state::Set(keys::Coins, 100);
        for (int v = 0; v < state::kOwnedVehicleCount; ++v)
            state::Set(keys::Vehicle(v), 0);
        menu.doublerewardbtn->SetActive(true);
        menu.coinsparticles->SetActive(false);
        // Emptied for each row, so that Count sees the events of this claim alone.
        platform->outbox().Clear();

        menu.OnClaimPrizeDailyRewards(row.day);
        EXPECT_EQ(Coins(), 100 + row.coins) << "day " << row.day;
        EXPECT_EQ(menu.coinsparticles->activeSelf(), row.coins > 0) << "day " << row.day;
        for (int v = 0; v < state::kOwnedVehicleCount; ++v) {
            const bool given = std::find(row.vehicles.begin(), row.vehicles.end(), v) != row.vehicles.end();
            EXPECT_EQ(state::Get(keys::Vehicle(v)), given ? 1 : 0) << "day " << row.day << ", vehicle " << v;
        }
        EXPECT_EQ(menu.doublerewardbtn->activeSelf(), row.doubleButton) << "day " << row.day;
        const bool counted = row.day >= 1 && row.day <= 7;
        EXPECT_EQ(Count("days_playing" + std::to_string(row.day)), counted ? 1 : 0) << "day " << row.day;
        // The day is remembered even when it lies outside the week.
        EXPECT_EQ(menu.currentday, row.day);
    }
}

// Day 1 pays 5000 more after the video; a vehicle day has nothing to double. Either way the daily
// panel closes and, for a player without a profile, the profile editor opens.
TEST_F(MetaGameTest, TheDoublingVideoPaysACoinDayOnceMore) {
    struct Row {
        int day;
        int extra;
    };
    for (const Row row : {Row{1, 5000}, Row{5, 40000}, Row{2, 0}}) {
        StartAds();
        OpenMenu();
        frontend::MainMenu& menu = Menu();
        menu.dailyreward();
        // The claim comes before the doubling because it sets the day whose coins the video pays
        // again.
        menu.OnClaimPrizeDailyRewards(row.day);
        // Taken after the claim, so the difference is the video's share alone: day 1 stands at
        // 5000 here and at 10000 afterwards.
        const int before = Coins();
        menu.RewardDouble();
        EXPECT_EQ(G::watchvideo, 8);
        EXPECT_EQ(Coins(), before) << "nothing before the video is watched";
        StepSeconds(3);
        EXPECT_EQ(Coins(), before + row.extra) << "day " << row.day;
        EXPECT_FALSE(Shown(kCanvas + "DailyReward")) << "day " << row.day;
        EXPECT_TRUE(Shown(kCanvas + "UserProfile")) << "day " << row.day;
        EXPECT_EQ(engine::AudioListener::volume(), 0.5f) << "the volume comes back after the advert";
        // The next row opens the menu again, and the coins and the profile panel are put back so
        // that it starts from the same state.
        state::Set(keys::Coins, 0);
        Find(kCanvas + "UserProfile").SetActive(false);
    }
}

TEST_F(MetaGameTest, TheDailyPanelClaimsTheDueDayAndCountsDownToTheNext) {
    OpenMenu();
    Click(kCanvas + "MainPanel/DailyRewardButton");
    ASSERT_TRUE(Shown(kCanvas + "DailyReward"));
    EXPECT_TRUE(Shown(kDaily + "Box/Claim"));
    EXPECT_TRUE(Shown(kDaily + "Box/Day1/Today"));
    EXPECT_FALSE(Shown(kDaily + "Box/Countdown"));

    Click(kDaily + "Box/Claim");
    EXPECT_EQ(Coins(), 5000);
    ASSERT_TRUE(Shown(kDaily + "Popup"));
    EXPECT_EQ(Text(kDaily + "Popup/Box/Message"), "5000 coins are yours. Come back tomorrow for a new car!");
    EXPECT_TRUE(Shown(kDaily + "Box/Day1/Claimed"));
    EXPECT_TRUE(Shown(kDaily + "Box/Day2/Today"));
    EXPECT_TRUE(Shown(kDaily + "Box/Countdown"));
    // The claim has just been made and no time has been stepped, so the full day is still to run.
    EXPECT_EQ(Text(kDaily + "Box/Countdown/Time"), "24:00:00");
    // Its close buttons follow a second later, and the double button wakes with them.
    EXPECT_FALSE(Shown(kDaily + "Popup/Box/OK"));
    EXPECT_FALSE(Find(kDaily + "Popup/Box/Double").GetComponent<engine::ui::Button>()->interactable);
    StepSeconds(1.1);
    // The countdown follows stepped time too: 1.1 s take it just below a full 23:59:59 plus one.
    EXPECT_EQ(Text(kDaily + "Box/Countdown/Time"), "23:59:59");
    Click(kDaily + "Popup/Box/OK");
    EXPECT_FALSE(Shown(kCanvas + "DailyReward"));
    EXPECT_TRUE(Shown(kCanvas + "UserProfile")) << "a player without a profile is asked for one";

    // Opened again before a day has passed: nothing to claim and no pop-up left over.
    Menu().dailyreward();
    Step();
    EXPECT_FALSE(Shown(kDaily + "Popup"));
    EXPECT_FALSE(Shown(kDaily + "Box/Claim"));
    // A full day is added to the seconds already stepped, so the due time has certainly passed.
    // The panel stays open meanwhile, and one frame must be enough for it to offer the claim.
    platform->calendar().Advance(kDay);
    Step();
    EXPECT_TRUE(Shown(kDaily + "Box/Claim")) << "the panel notices the day has come";
    Click(kDaily + "Box/Claim");
    EXPECT_EQ(state::Get(keys::Vehicle(6)), 1);
    // Still the 5000 of day 1, since day 2 pays with vehicle 6 and adds no coins.
    EXPECT_EQ(Coins(), 5000);
    EXPECT_FALSE(Shown(kDaily + "Popup/Box/Double")) << "a vehicle day has nothing to double";
}

TEST_F(MetaGameTest, TheProfileEditorStoresANameACountryAndBrowsesEveryPicture) {
    OpenMenu();
    Find(kCanvas + "UserProfile").SetActive(true);
    auto& profile = *Find(kCanvas + "UserProfile").GetComponent<frontend::userprofile>();
    EXPECT_TRUE(G::OpenModeSelection) << "the guide hints run while the profile is made";
    EXPECT_TRUE(Shown(kProfile + "Country0/Mark"));

    auto& field = *Find(kProfile + "Name").GetComponent<engine::ui::InputField>();
    field.ActivateInputField();
    // Submitting nothing stores the fallback name, so a profile cannot end up without one.
    field.Submit(); // an empty name
    EXPECT_EQ(field.text(), "Player");
    EXPECT_EQ(state::Get(keys::CurrentName), "Player");
    // Clears the fallback name first; otherwise the typed text would be appended to it and give
    // PlayerAda.
    field.SetText("");
    field.ActivateInputField();
    field.AppendText("Ada");
    // Checked before Submit, because the store has to follow the typing and not the confirmation.
    EXPECT_EQ(state::Get(keys::CurrentName), "Ada") << "each change is stored";
    field.Submit();

    // The first country is marked at the start, so this press has to move the mark: country 3
    // gains it and the others show none.
    Click(kProfile + "Country3");
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(Shown(kProfile + "Country" + std::to_string(c) + "/Mark"), c == 3) << "country " << c;

    // Browsing: the picture shown and which of the two buttons are offered, after each press.
    struct Press {
        const char* button;
        int picture;
        bool next, back;
    };
    // Walks the pictures 0 to 3 to both ends. Next disappears at 3 and Back at 0, so the index
    // cannot leave the list, and one step away from an end brings the hidden button back.
    const Press presses[] = {{"Next", 1, true, true}, {"Next", 2, true, true}, {"Next", 3, false, true},
                             {"Back", 2, true, true}, {"Back", 1, true, true}, {"Back", 0, true, false},
                             {"Next", 1, true, true}};
    const std::string character = kProfile + "Character/";
    for (const Press& p : presses) {
        Click(character + p.button);
        EXPECT_EQ(profile.i, p.picture) << p.button;
        // The sprite is checked beside the index, since the index could move without the picture
        // being redrawn.
        EXPECT_EQ(Find(character + "Picture").GetComponent<engine::ui::Image>()->sprite,
                  profile.Characterimage[static_cast<std::size_t>(p.picture)]);
        EXPECT_EQ(Shown(character + "Next"), p.next) << "after " << p.button << " to " << p.picture;
        EXPECT_EQ(Shown(character + "Back"), p.back) << "after " << p.button << " to " << p.picture;
    }

    Click(kProfile + "Accept");
    EXPECT_FALSE(Shown(kCanvas + "UserProfile"));
    // Accepting ends the guide that opening the editor started.
    EXPECT_FALSE(G::OpenModeSelection);
    EXPECT_EQ(state::Get(keys::UserProfiles), 1);
    EXPECT_EQ(state::Get(keys::CurrentCountry), 3);
    EXPECT_EQ(state::Get(keys::CurrentName), "Ada");
}

TEST_F(MetaGameTest, TheAchievementsPanelOffersWhatWasEarnedAndPaysEachOnce) {
    const std::string mark = kCanvas + "MainPanel/AchievementsButton/Mark";
    // Achievements 0 and 3 earned, 5 claimed before.
    state::Set(keys::AchievementAvailable(0), 1);
    state::Set(keys::AchievementAvailable(3), 1);
    state::Set(keys::AchievementClaimed(5), 1);
    OpenMenu();
    // If an opening counted the earned achievements again, the mark on the menu button would
    // outlast the two claims below.
    for (int opening = 0; opening < 2; ++opening) { // opening twice counts nothing twice
        Click(kCanvas + "MainPanel/AchievementsButton");
        Step();
        Find(kCanvas + "Achievements").SetActive(false);
    }
    Click(kCanvas + "MainPanel/AchievementsButton");
    for (int n = 0; n < 7; ++n) {
        const std::string row = kAchievements + "Row" + std::to_string(n) + "/";
        // An earned achievement shows the claim button, a claimed one its tick and label, and the
        // rest show none of the three.
        EXPECT_EQ(Shown(row + "Claim"), n == 0 || n == 3) << "achievement " << n;
        EXPECT_EQ(Shown(row + "Tick"), n == 5) << "achievement " << n;
        EXPECT_EQ(Shown(row + "Claimed"), n == 5) << "achievement " << n;
    }
    EXPECT_TRUE(Shown(mark));

    Click(kAchievements + "Row0/Claim");
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Text(kCanvas + "CoinsBar/CoinsText"), "1000");
    EXPECT_TRUE(Shown(mark)) << "achievement 3 is still to claim";
    Click(kAchievements + "Row3/Claim");
    // Achievement 3 adds 3000 to the 1000 already paid.
    EXPECT_EQ(Coins(), 4000);
    EXPECT_FALSE(Shown(mark));
    EXPECT_FALSE(Shown(kAchievements + "Row3/Claim"));
    EXPECT_TRUE(Shown(kAchievements + "Row3/Tick"));
    EXPECT_EQ(state::Get(keys::AchievementClaimed(3)), 1);
    // Claiming moves the achievement from available to claimed, which is what keeps it from being
    // paid a second time.
    EXPECT_EQ(state::Get(keys::AchievementAvailable(3)), 0);
}

TEST(GiftCountdown, MinutesAndRoundedSecondsWithSixtyCarriedOver) {
    // The minutes are split off first and the remaining seconds rounded, so 65.6 leaves 5.6 and
    // shows 6. A remainder of 59.7 rounds to 60 and becomes another minute: 119.7 shows 02:00.
    // Halves go to the even second, so 60.5 shows 01:00 but 61.5 shows 01:02. Negative time shows
    // as zero.
    const std::pair<float, const char*> cases[] = {{65.6f, "01:06"},  {59.6f, "01:00"}, {0.4f, "00:00"},
                                                   {79.0f, "01:19"},  {60.5f, "01:00"}, {61.5f, "01:02"},
                                                   {119.7f, "02:00"}, {-3.0f, "00:00"}};
    for (const auto& [seconds, shown] : cases)
        EXPECT_STREQ(frontend::GiftCountdown(seconds).data(), shown) << seconds;
}

// Opens the garage with its gift in place and reads the gift's state. The reference from
// OpenGarage belongs to the loaded menu scene and must not be used after another scene load.
class GarageGiftTest : public MetaGameTest {
protected:
    frontend::GiftPack& OpenGarage() {
        OpenMenu();
        Find(kCanvas + "Garage").SetActive(true);
        // One frame has to run before the tests read the gift's timer and label.
        Step();
        return *Find(kCanvas + "Garage/Giftpack").GetComponent<frontend::GiftPack>();
    }
    // What the current gift is worth: `giftno` is the index into the table of values.
    int Value(const frontend::GiftPack& gift) {
        return gift.Giftvalue[static_cast<std::size_t>(gift.giftno)];
    }
    bool Pressable() {
        return Find(kCanvas + "Garage/Giftpack").GetComponent<engine::ui::Button>()->interactable;
    }
};

TEST_F(GarageGiftTest, ARunOutCountdownIsClaimedWithATapAndTheGiftStartsAgainLater) {
    frontend::GiftPack& gift = OpenGarage();
    EXPECT_GE(gift.timer, 70);
    EXPECT_LE(gift.timer, 79);
    EXPECT_EQ(Text(kCanvas + "Garage/Giftpack/Coins"), std::to_string(Value(gift)));
    // Steps by the gift's own timer, because its length varies between 70 and 79 seconds.
    StepSeconds(gift.timer + 0.1);
    EXPECT_FALSE(Shown(kCanvas + "Garage/Giftpack/Timer"));
    EXPECT_EQ(Find(kCanvas + "Garage/Giftpack").GetComponent<engine::ui::Image>()->sprite, "gift_ready");

    // Copied before the tap, since a later gift may be worth a different amount.
    const int value = Value(gift);
    Click(kCanvas + "Garage/Giftpack");
    EXPECT_FALSE(Pressable());
    StepSeconds(3);
    EXPECT_EQ(Coins(), value) << "the shower's coins add up to the gift";
    // Together with the 3 s above this makes 26 s, just past the 25 s until the next gift.
    StepSeconds(23);
    EXPECT_TRUE(Pressable()) << "a new gift 25 s after the claim";
    // The gift after a claim waits longer than the first one, 80 to 89 seconds instead of 70 to
    // 79.
    EXPECT_GE(gift.timer, 80);
    EXPECT_LE(gift.timer, 89);
    EXPECT_TRUE(Shown(kCanvas + "Garage/Giftpack/Timer"));
}

TEST_F(GarageGiftTest, AVideoOpensTheGiftEarlyAndWithoutANetworkThereIsNoGift) {
    StartAds();
    frontend::GiftPack& gift = OpenGarage();
    const int value = Value(gift);
    // The countdown is still running here, so the tap asks for a video instead of claiming the
    // gift.
    Click(kCanvas + "Garage/Giftpack");
    EXPECT_EQ(G::watchvideo, 12);
    StepSeconds(5);
    EXPECT_EQ(Coins(), value);
    EXPECT_FALSE(Shown(kCanvas + "Garage/Giftpack")) << "the gift went with its video";

    platform->reachability().Set(false);
    Step();
    // Activating the gift without a network must hide it again at once: no frame runs before the
    // check.
    Find(kCanvas + "Garage/Giftpack").SetActive(true);
    EXPECT_FALSE(Shown(kCanvas + "Garage/Giftpack"));
}

// The reminders of the splash screen's notifier on the simulated calendar.
class ReminderTest : public MetaGameTest {
protected:
    // Starts at the splash scene, where the notifier lives, and runs a frame so that it can
    // schedule its reminder.
    void Launch() {
        engine->scenes().LoadSceneNow("splash");
        Step();
    }
    // Gives the title only when exactly one reminder is pending. Otherwise it returns the count as
    // text, so a comparison fails with a readable reason and a left-over reminder cannot go
    // unnoticed.
    std::string PendingTitle() {
        const auto& pending = Reminders().Pending();
        return pending.size() == 1 ? pending.front().title : std::to_string(pending.size()) + " pending";
    }
    // Seconds from the calendar's present to the reminder. At least one reminder must be pending,
    // because the first is read without a check.
    std::int64_t PendingIn() { return Reminders().Pending().front().fireTime - platform->calendar().Now(); }
    // In the order of the rotation: the stored count is the index of the text to use next.
    static constexpr const char* kTitles[] = {"Your car misses you!", "New stunts are waiting",
                                              "Free coins inside", "Beat your best time",
                                              "The ramps are calling"};
};

TEST_F(ReminderTest, EveryStartSchedulesTheNextRotatingTextSixteenHoursAhead) {
    struct Row {
        int stored; // "Notifaction Count" before the start; -1: a first launch
        int used;
        int storedAfter;
    };
    // A count of 2 uses text 2 and stores 3. The last text, 4, wraps the count to 0, and a stored
    // 7, beyond the table, uses the last text and wraps in the same way.
    for (const Row row : {Row{-1, 0, 1}, Row{2, 2, 3}, Row{4, 4, 0}, Row{7, 4, 0}}) {
        store->DeleteAll();
        // With FirstTime stored the start is not a first launch, so the count written here is the
        // one the notifier picks up.
        if (row.stored >= 0) {
            state::Set(keys::FirstTime, 1);
            state::Set(keys::NotifactionCount, row.stored);
        }
        Launch();
        EXPECT_EQ(PendingTitle(), kTitles[row.used]) << "stored " << row.stored;
        EXPECT_EQ(PendingIn(), 16 * 3600);
        EXPECT_EQ(Reminders().Pending().front().importance, platform::NotificationImportance::Default);
        EXPECT_EQ(state::Get(keys::NotifactionCount), row.storedAfter) << "stored " << row.stored;
    }
}

TEST_F(ReminderTest, PausingAndResumingKeepOneReminderSixteenHoursAfterTheReturn) {
    Launch();
    // The launch took text 0, the pause takes text 1 and the return text 2. Each new reminder
    // replaces the one before it, so the sixteen hours are measured from the return and not from
    // the launch 50 seconds earlier.
    platform->calendar().Advance(20);
    engine::Application::SetPaused(true);
    platform->calendar().Advance(30);
    engine::Application::SetPaused(false);
    EXPECT_EQ(PendingTitle(), kTitles[2]) << "the start, the pause and the return each took a text";
    EXPECT_EQ(PendingIn(), 16 * 3600);
}

TEST_F(ReminderTest, ADailyClaimSchedulesTomorrowsRewardUntilTheGameGoesToTheBackground) {
    Launch();
    // The menu follows a launch through the splash, so one reminder is already pending and the
    // claim below has to replace it.
    engine->scenes().LoadSceneNow("menu");
    Step();
    Menu().dailyreward();
    Click(kDaily + "Box/Claim");
    EXPECT_EQ(PendingTitle(), "Day 2: a new car");
    EXPECT_EQ(PendingIn(), 24 * 3600);
    engine::Application::SetPaused(true);
    // Text 0 went to the launch and the reward reminder took none from the rotation, so the pause
    // gets text 1.
    EXPECT_EQ(PendingTitle(), kTitles[1]);
    EXPECT_EQ(PendingIn(), 16 * 3600);
    // The pause is set on the Application class and not on this fixture, so it is lifted before
    // the test ends.
    engine::Application::SetPaused(false);
}

} // namespace
} // namespace menu_test
