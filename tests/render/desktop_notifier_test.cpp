// Without a D-Bus session the desktop notifier declines every reminder (they go to the log) and
// gives up on the service once, instead of waiting for a bus or starting one.
#include "render/DesktopNotifier.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
        ::unsetenv(name);
    }
    ~SavedVariable() {
        if (value_) ::setenv(name_, value_->c_str(), 1);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST(DesktopNotifier, WithoutASessionBusEveryReminderIsDeclined) {
    SavedVariable bus("DBUS_SESSION_BUS_ADDRESS"), runtime("XDG_RUNTIME_DIR");
    render::DesktopNotifier notifier;
    const platform::Notification reminder{1, "channel_id", "Your car misses you!", "Come back", {}, 0};
    EXPECT_FALSE(notifier.Show(reminder));
    EXPECT_FALSE(notifier.Show(reminder));
}

} // namespace
