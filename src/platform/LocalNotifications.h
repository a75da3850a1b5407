#pragma once

#include "platform/CalendarClock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Importance levels as the phone's notification service numbers them.
enum class NotificationImportance { Default = 3, High = 4 };
enum class NotificationStatus { Unknown, Scheduled, Delivered };

struct NotificationChannel {
    std::string id, name, description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
    int id = 0;
    std::string channel, title, text;
    NotificationImportance importance = NotificationImportance::Default;
    std::int64_t fireTime = 0; // calendar seconds
};

// Shows a notification that fell due to the person at the desktop (the window's notification
// service). Show returns false when it could not be shown.
class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;
    virtual bool Show(const Notification& notification) = 0;
};

// The local-notification service: channels, one-shot notifications scheduled for a calendar time,
// their status, and cancelling. Pending notifications are kept in the settings store, so they
// survive a restart. When one falls due it moves to the displayed ones and is shown once through
// the presenter (in a window), else written to the log once.
class LocalNotifications {
public:
    static constexpr const char* kPendingKey = "LocalNotifications.Pending"; // a JSON list
    static constexpr const char* kNextIdKey = "LocalNotifications.NextId";

    explicit LocalNotifications(const CalendarClock& clock) : clock_(clock) {}

    void RegisterChannel(const NotificationChannel& channel);
    // Schedules on a registered channel and returns the notification's identifier, or 0 (nothing
    // scheduled) for a channel that was never registered.
    int Schedule(const std::string& channel, const std::string& title, const std::string& text,
                 std::int64_t fireTime);
    NotificationStatus Status(int id);
    void CancelAllDisplayed();
    // Pending and displayed.
    void CancelAll();

    // Pending notifications, soonest first.
    const std::vector<Notification>& Pending();
    const std::vector<Notification>& Displayed() const { return displayed_; }

    // Delivers what has fallen due; cheap when nothing has.
    void Deliver();
    // Not owned; nullptr: due notifications are logged.
    void SetPresenter(NotificationPresenter* presenter) { presenter_ = presenter; }

private:
    void Load();
    void Save();

    const CalendarClock& clock_;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> pending_, displayed_;
    bool loaded_ = false;
    unsigned loadedGeneration_ = 0; // of the store pending_ was read from
    NotificationPresenter* presenter_ = nullptr;
};

} // namespace platform
