#pragma once

#include "platform/LocalNotifications.h"

namespace render {

// Shows reminders that fall due while the game runs in a window through the desktop's notification
// service (libnotify over the D-Bus session). Without a session bus, or when the service refuses,
// it says so in the log once and declines every later reminder, which then goes to the log.
class DesktopNotifier final : public platform::NotificationPresenter {
public:
    DesktopNotifier() = default;
    ~DesktopNotifier() override;
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    bool Show(const platform::Notification& notification) override;

private:
    bool Start();
    void GiveUp(const char* why);

    enum class State { NotStarted, Running, Unavailable } state_ = State::NotStarted;
};

} // namespace render
