/*
 * Keeps a local reminder scheduled for the hours after the player was last active. Enabling,
 * pausing and quitting each call CreateNotifaction, which picks the next of five texts and passes
 * it to Schedule. The position in the rotation is a stored key, so it carries over between runs.
 */
#include "frontend/Mobilenotifaction.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "platform/Platform.h"
#include "state/StoredKeys.h"

namespace frontend {

namespace {
constexpr int kTexts = 5;
constexpr int kRotatingHours = 16;
constexpr int kDailyHours = 24;
constexpr const char* kChannel = "channel_id";
} // namespace

const engine::TypeInfo<Mobilenotifaction> Mobilenotifaction::type{
    "Mobilenotifaction",
    engine::Fields{{"TitleText", &Mobilenotifaction::TitleText},
                   {"DescriptionText", &Mobilenotifaction::DescriptionText},
                   {"count", &Mobilenotifaction::count},
                   {"OTitleText", &Mobilenotifaction::OTitleText},
                   {"ODescriptionText", &Mobilenotifaction::ODescriptionText}},
    engine::Operations{{"SendNotifaction1", &Mobilenotifaction::SendNotifaction1},
                       {"SendNotifaction", &Mobilenotifaction::SendNotifaction},
                       {"CreateNotifaction", &Mobilenotifaction::CreateNotifaction}}};

// The first object to wake becomes Instance; a later one leaves it alone.
void Mobilenotifaction::Awake() {
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    if (!Instance.getOrNull()) Instance = this;
}

void Mobilenotifaction::OnEnable() { CreateNotifaction(); }
// The flag is ignored, so pausing and resuming both move the reminder on and use up a text.
void Mobilenotifaction::OnApplicationPause(bool) { CreateNotifaction(); }
void Mobilenotifaction::OnApplicationQuit() { CreateNotifaction(); }

void Mobilenotifaction::CreateNotifaction() {
    const int k = state::Get(state::keys::NotifactionCount);
    // Texts 0, 1, 2, 3, 4, 0, ...; a stored value out of range starts again after text 4.
    const int use = k >= 0 && k + 1 < kTexts ? k : kTexts - 1;
    // A stored 2 uses text 2 and stores 3; a stored 4 uses text 4 and stores 0. A stored 9 also
    // uses text 4 and stores 0. The count field is the text's number from 1.
    state::Set(state::keys::NotifactionCount, use == kTexts - 1 ? 0 : k + 1);
    count = use + 1;
    // Both lists need five entries, since the same index is used for title and description.
    OTitleText = engine::At(TitleText, use, "Mobilenotifaction.TitleText");
    ODescriptionText = engine::At(DescriptionText, use, "Mobilenotifaction.DescriptionText");
    SendNotifaction1(OTitleText, ODescriptionText);
}

void Mobilenotifaction::SendNotifaction1(std::string Title, std::string Description) {
    Schedule(Title, Description, kRotatingHours, false);
}

void Mobilenotifaction::SendNotifaction(std::string Title, std::string Description) {
    Schedule(Title, Description, kDailyHours, true);
}

// Books the new reminder first and clears the old ones only afterwards, so a failed booking does
// not cost the player the reminder already pending.
void Mobilenotifaction::Schedule(const std::string& title, const std::string& description, int hours,
                                 bool high) {
    platform::Platform& p = platform::Platform::Current();
    platform::LocalNotifications& service = p.notifications();
    service.CancelAllDisplayed();
    service.RegisterChannel(
        {kChannel, "Notifications Channel", "Reminder notifications",
         high ? platform::NotificationImportance::High : platform::NotificationImportance::Default});
    // Seconds from now: 16 hours add 57600, 24 hours add 86400.
    const std::int64_t fireTime = p.calendar().Now() + std::int64_t{hours} * 3600;
    const int id = service.Schedule(kChannel, title, description, fireTime);
    // Only a reminder known to be scheduled replaces the older ones, so one stays pending.
    if (service.Status(id) != platform::NotificationStatus::Scheduled) return;
    // CancelAll removes the reminder just booked as well, which is why the same one is scheduled
    // again with the same fire time.
    service.CancelAll();
    service.Schedule(kChannel, title, description, fireTime);
}

} // namespace frontend
