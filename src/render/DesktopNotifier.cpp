/*
 * Presents a reminder through libnotify, starting the library with the first one rather than at
 * construction. Show calls Start, which does its work once: state_ leaves NotStarted for Running
 * or Unavailable. A failed start or a refused reminder leads to Unavailable, which is final, so
 * later calls return false at once.
 */
#include "render/DesktopNotifier.h"

#include "engine/core/Log.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace render {
namespace {

// libnotify would otherwise try to start a bus of its own, or wait for one that is not there.
bool SessionBusPresent() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Given an error code, exists answers false on a failed lookup instead of throwing.
    std::error_code error;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

} // namespace

DesktopNotifier::~DesktopNotifier() {
    if (state_ == State::Running) notify_uninit();
}

void DesktopNotifier::GiveUp(const char* why) {
    // Must come before state_ changes, as Running is the record that notify_init succeeded. The
    // destructor then sees Unavailable and does not shut the library down twice.
    if (state_ == State::Running) notify_uninit();
    state_ = State::Unavailable;
    engine::log::Info("desktop notifications are not available (", why, "); reminders go to the log");
}

bool DesktopNotifier::Start() {
    if (state_ != State::NotStarted) return state_ == State::Running;
    if (!SessionBusPresent()) {
        GiveUp("no D-Bus session");
        return false;
    }
    if (!notify_init("stuntgame")) {
        GiveUp("the notification library did not start");
        return false;
    }
    state_ = State::Running;
    return true;
}

bool DesktopNotifier::Show(const platform::Notification& notification) {
    if (!Start()) return false;
    NotifyNotification* shown =
        notify_notification_new(notification.title.c_str(), notification.text.c_str(), nullptr);
    GError* error = nullptr;
    const bool ok = notify_notification_show(shown, &error);
    g_object_unref(G_OBJECT(shown));
    if (!ok) {
        const std::string why = error ? error->message : "the service refused";
        if (error) g_error_free(error);
        GiveUp(why.c_str());
        return false;
    }
    return true;
}

} // namespace render
