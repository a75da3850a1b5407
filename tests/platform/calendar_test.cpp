// The daily-reward calendar and the local notifications on a simulated calendar clock.
#include "platform/CalendarClock.h"
#include "platform/DailyRewardsCalendar.h"
#include "platform/LocalNotifications.h"

#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::CalendarClock;
using platform::DailyRewardsCalendar;
using platform::LocalNotifications;
using platform::NotificationStatus;

// Runs the daily-reward calendar and the notification service against a simulated clock and an
// in-memory settings store, so days pass at once and a restart is just a second object over the
// same store. The fixture makes the store current before a test and withdraws it afterwards; the
// calendar and the notifications are given only the clock and reach the store that way. Tests move
// the clock first, then ask what is due, then claim or deliver, because claiming and delivering
// change the saved state.
constexpr std::int64_t kDay = DailyRewardsCalendar::kDaySeconds;
constexpr std::int64_t kHour = 3600;

class CalendarTest : public ::testing::Test {
protected:
    CalendarTest() { engine::SetCurrentStore(store.get()); }
    // Withdraws the store while it still exists, since the members are destroyed after this body
    // has run.
    ~CalendarTest() override { engine::SetCurrentStore(nullptr); }

    int Claim() { return calendar.Claim(); }

    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
    // Declared before the calendar, which is built from it and sees its later moves.
    CalendarClock clock = CalendarClock::Simulated();
    DailyRewardsCalendar calendar{clock};
};

TEST_F(CalendarTest, ASimulatedCalendarStartsOnAFixedDateFollowsGameTimeAndJumpsWhenAsked) {
    EXPECT_EQ(clock.Now(), CalendarClock::kSimulatedStart);
    // Fractions of a second are dropped: 90.7 moves the calendar by 90.
    clock.Follow(90.7);
    EXPECT_EQ(clock.Now(), CalendarClock::kSimulatedStart + 90);
    clock.Follow(10); // game time never runs back
    EXPECT_EQ(clock.Now(), CalendarClock::kSimulatedStart + 90);
    clock.Advance(kDay);
    EXPECT_EQ(clock.Now(), CalendarClock::kSimulatedStart + 90 + kDay);
    clock.SetNow(5000);
    // Counted in whole seconds, game time went from 90 to 100, so 5000 becomes 5010. Had the
    // earlier call with 10 lowered the base, this would give 5090.
    clock.Follow(100.2);
    EXPECT_EQ(clock.Now(), 5010);
    CalendarClock wall = CalendarClock::Wall();
    // Real time cannot be pushed forward, so a wall clock refuses the call by throwing.
    EXPECT_THROW(wall.Advance(1), std::logic_error);
}

// Each row: how long after the previous claim the next claim is tried, and what it pays.
TEST_F(CalendarTest, ADayIsDueADayAfterTheLastClaimAndTheWeekRunsOneToSevenWhateverWasMissed) {
    struct Row {
        std::int64_t after;
        int paid; // 0: nothing was due
    };
    // The claim refused one second early must not restart the wait: the next row adds a single
    // second and is paid day 2.
    const Row rows[] = {
        {0, 1},                                                    // the first claim ever is day 1, at once
        {kDay - 1, 0},                                             // one second short of a day
        {1, 2},                                                    // exactly a day after day 1
        {5 * kDay, 3},                                             // days missed do not reset the count
        {kDay, 4},     {kDay, 5}, {kDay, 6}, {kDay, 7}, {kDay, 1}, // after day 7 a new week
        {0, 0},                                                    // a second claim the same moment
    };
    std::vector<int> heard;
    const int subscription = calendar.Subscribe([&](int day) { heard.push_back(day); });
    std::vector<int> expectedHeard;
    for (const Row& row : rows) {
        clock.Advance(row.after);
        // Asked before the claim, because a paid claim makes the next reward not due.
        EXPECT_EQ(calendar.IsDue(), row.paid != 0) << "after " << row.after;
        EXPECT_EQ(Claim(), row.paid) << "after " << row.after;
        if (row.paid) expectedHeard.push_back(row.paid);
    }
    EXPECT_EQ(heard, expectedHeard);
    calendar.Unsubscribe(subscription);
    // The last paid row was day 1 of a new week, so this claim pays day 2 with nobody listening.
    clock.Advance(kDay);
    EXPECT_EQ(Claim(), 2);
    EXPECT_EQ(heard, expectedHeard) << "an unsubscribed listener hears nothing";
}

TEST_F(CalendarTest, TheCalendarKeepsItsStateInTheStore) {
    ASSERT_EQ(Claim(), 1);
    // Built over the same store and clock, it must find the claim made through the first calendar:
    // day 1, with a full day still to wait.
    DailyRewardsCalendar reopened{clock}; // a restart of the game
    EXPECT_FALSE(reopened.IsDue());
    EXPECT_EQ(reopened.SecondsUntilDue(), kDay);
    EXPECT_EQ(reopened.LastDay(), 1);
    clock.Advance(kDay);
    EXPECT_EQ(reopened.Claim(), 2);
}

// A claim stored in the future (the clock was turned back) counts as a claim made now: the reward is
// due again one day later instead of when the clock catches up. An unreadable time is treated alike.
TEST_F(CalendarTest, AClaimTimeInTheFutureOrUnreadableCountsAsAClaimMadeNow) {
    for (const std::string& stored : {std::to_string(clock.Now() + 400 * kDay), std::string("yesterday")}) {
        store->SetInt(DailyRewardsCalendar::kLastDayKey, 3);
        store->SetString(DailyRewardsCalendar::kLastClaimKey, stored);
        // Asking for the wait also repairs the store: the bad claim time is replaced by the
        // current one, which the next check reads back. Without that write the wait would start
        // afresh at each question.
        EXPECT_EQ(calendar.SecondsUntilDue(), kDay) << stored;
        EXPECT_EQ(store->GetString(DailyRewardsCalendar::kLastClaimKey), std::to_string(clock.Now()))
            << stored;
        clock.Advance(kDay);
        EXPECT_EQ(Claim(), 4) << stored << ": the week goes on where it was";
    }
}

TEST_F(CalendarTest, ASubscriberMayUnsubscribeWhileItIsTold) {
    int first = 0, second = 0, id = 0;
    // The id is captured by reference because it is known only after Subscribe returns, while the
    // listener runs later, inside Claim. Removing itself must not make the second listener miss
    // the same claim, so the counts end at 1 and 2.
    id = calendar.Subscribe([&](int) {
        ++first;
        calendar.Unsubscribe(id);
    });
    calendar.Subscribe([&](int) { ++second; });
    ASSERT_EQ(Claim(), 1);
    clock.Advance(kDay);
    ASSERT_EQ(Claim(), 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// Stands in for the desktop and notes each title before it answers, so a refused notification is
// recorded too and a repeated attempt would show up in the list.
class RecordingPresenter final : public platform::NotificationPresenter {
public:
    bool Show(const platform::Notification& n) override {
        shown.push_back(n.title);
        return accept;
    }
    std::vector<std::string> shown;
    bool accept = true;
};

class NotificationsTest : public CalendarTest {
protected:
    // Schedule returns 0 for a channel that is not registered, so the tests need this one in place
    // first.
    NotificationsTest() {
        service.RegisterChannel({"channel_id", "Notifications Channel", "Reminder notifications",
                                 platform::NotificationImportance::Default});
    }
    // Built after the base constructor has run, so the store is already current when the service
    // starts.
    LocalNotifications service{clock};
};

TEST_F(NotificationsTest, PendingNotificationsSurviveARestartAndAreDeliveredOnceWhenDue) {
    // The later one is scheduled first on purpose: Pending must order by time due, not by order of
    // scheduling.
    const int later = service.Schedule("channel_id", "Later", "two hours", clock.Now() + 2 * kHour);
    const int sooner = service.Schedule("channel_id", "Sooner", "one hour", clock.Now() + kHour);
    EXPECT_NE(later, sooner);
    EXPECT_EQ(service.Schedule("nope", "x", "y", clock.Now()), 0)
        << "an unregistered channel schedules nothing";

    LocalNotifications restarted{clock};
    RecordingPresenter desktop;
    restarted.SetPresenter(&desktop);
    ASSERT_EQ(restarted.Pending().size(), 2u);
    EXPECT_EQ(restarted.Pending().front().title, "Sooner");
    EXPECT_EQ(restarted.Status(later), NotificationStatus::Scheduled);

    // The clock now stands exactly on the time of the sooner one, which counts as due. The second
    // Deliver must find nothing new to show.
    clock.Advance(kHour);
    restarted.Deliver();
    restarted.Deliver();
    EXPECT_EQ(desktop.shown, std::vector<std::string>{"Sooner"});
    EXPECT_EQ(restarted.Status(sooner), NotificationStatus::Delivered);
    EXPECT_EQ(restarted.Status(later), NotificationStatus::Scheduled);
    EXPECT_EQ(LocalNotifications{clock}.Pending().size(), 1u) << "the delivered one left the store";

    desktop.accept = false; // no desktop service: the reminder is logged instead, still once
    clock.Advance(kHour);
    restarted.Deliver();
    restarted.Deliver();
    EXPECT_EQ(desktop.shown, (std::vector<std::string>{"Sooner", "Later"}));
    EXPECT_TRUE(restarted.Pending().empty());

    // Once taken off the displayed list, a delivered notification is forgotten and its status
    // becomes Unknown.
    restarted.CancelAllDisplayed();
    EXPECT_EQ(restarted.Status(sooner), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, CancelAllEmptiesPendingAndDisplayedAndADamagedStoredListIsDropped) {
    // Due at once, A is displayed by Deliver while B stays pending, so CancelAll has something to
    // clear in both lists. A fresh service then confirms that the stored list was emptied as well.
    service.Schedule("channel_id", "A", "a", clock.Now());
    service.Deliver();
    service.Schedule("channel_id", "B", "b", clock.Now() + kHour);
    service.CancelAll();
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_TRUE(service.Displayed().empty());
    EXPECT_TRUE(LocalNotifications{clock}.Pending().empty());

    // What a restart reads back from a damaged store.
    store->SetString(LocalNotifications::kPendingKey, "[{\"id\": 1}, not json");
    EXPECT_TRUE(LocalNotifications{clock}.Pending().empty());
    // This text is valid JSON with one bad entry, whose id is a string. That entry alone is
    // dropped, whereas the text above could not be parsed and lost its whole list.
    store->SetString(LocalNotifications::kPendingKey,
                     R"([{"id": 4, "channel": "channel_id", "title": "T", "text": "x", "importance": 4,
                          "fireTime": 9}, {"id": "five"}])");
    LocalNotifications restarted{clock};
    ASSERT_EQ(restarted.Pending().size(), 1u) << "the readable entry is kept";
    EXPECT_EQ(restarted.Pending().front().importance, platform::NotificationImportance::High);
}

} // namespace
