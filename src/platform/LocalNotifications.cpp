/*
 * Keeps a list of reminders in firing order and moves each one to the displayed list when its time
 * comes. Methods that read or change the pending list call Load first, which makes the list in
 * memory match the installed settings store, and those that change it end with Save, which
 * rewrites the whole list as JSON. The order of the pending list is an invariant: Load sorts,
 * Schedule inserts in place, and Deliver looks only at the front. Channels and displayed
 * notifications live in memory alone.
 */
#include "platform/LocalNotifications.h"

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/store/SettingsStore.h"

#include <algorithm>

namespace platform {
namespace {

engine::Value Encode(const Notification& n) {
    return {{"id", n.id},
            {"channel", n.channel},
            {"title", n.title},
            {"text", n.text},
            {"importance", static_cast<int>(n.importance)},
            {"fireTime", n.fireTime}};
}

// A damaged entry is dropped rather than kept half-read.
bool Decode(const engine::Value& v, Notification& out) {
    if (!v.is_object()) return false;
    // The contains test must come first, because indexing a const JSON object requires the key to
    // exist.
    const auto integer = [&](const char* key) { return v.contains(key) && v[key].is_number_integer(); };
    const auto text = [&](const char* key) { return v.contains(key) && v[key].is_string(); };
    if (!integer("id") || !integer("fireTime") || !integer("importance") || !text("channel") ||
        !text("title") || !text("text"))
        return false;
    out.id = v["id"].get<int>();
    out.fireTime = v["fireTime"].get<std::int64_t>();
    // A stored number other than High becomes Default, so an unknown level never turns into an
    // invalid enum value.
    out.importance = v["importance"].get<int>() == static_cast<int>(NotificationImportance::High)
                         ? NotificationImportance::High
                         : NotificationImportance::Default;
    out.channel = v["channel"].get<std::string>();
    out.title = v["title"].get<std::string>();
    out.text = v["text"].get<std::string>();
    return true;
}

} // namespace

// What is pending lives here and is written to the store with every change; it is read back when
// another store is installed (a new game process, a test). The splash screen's wipe of a first
// launch therefore does not lose the reminder scheduled a moment before it.
void LocalNotifications::Load() {
    const unsigned generation = engine::CurrentStoreGeneration();
    // Repeated calls cost only this comparison until another store is installed.
    if (loaded_ && generation == loadedGeneration_) return;
    loaded_ = true;
    loadedGeneration_ = generation;
    pending_.clear();
    displayed_.clear();
    const std::string& stored = engine::Prefs().GetString(kPendingKey);
    if (stored.empty()) return;
    // With exceptions turned off, broken JSON parses to a discarded value, which is not an array
    // and so takes the warning branch.
    const engine::Value list = engine::Value::parse(stored, nullptr, false);
    if (!list.is_array()) {
        engine::log::Warning("local notifications: the stored pending list is unreadable; it is dropped");
        return;
    }
    for (const engine::Value& entry : list)
        if (Notification n; Decode(entry, n)) pending_.push_back(std::move(n));
    // Stable, so reminders with the same fire time keep their stored order.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Notification& a, const Notification& b) { return a.fireTime < b.fireTime; });
}

void LocalNotifications::Save() {
    engine::Value list = engine::Value::array();
    for (const Notification& n : pending_)
        list.push_back(Encode(n));
    engine::Prefs().SetString(kPendingKey, list.dump());
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& c : channels_)
        if (c.id == channel.id) {
            // Registering an id again replaces the channel; reminders already scheduled keep the
            // importance that was copied into them.
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

int LocalNotifications::Schedule(const std::string& channel, const std::string& title,
                                 const std::string& text, std::int64_t fireTime) {
    const auto found = std::find_if(channels_.begin(), channels_.end(),
                                    [&](const NotificationChannel& c) { return c.id == channel; });
    if (found == channels_.end()) {
        engine::log::Warning("local notifications: channel \"", channel,
                             "\" is not registered; nothing scheduled");
        return 0;
    }
    // Must come before the insert: a later Load would clear the new entry, and Save would
    // overwrite stored reminders that had not been read yet.
    Load();
    engine::SettingsStore& store = engine::Prefs();
    // Ids start at 1, and the next one is stored so that numbering goes on after a restart. The
    // max keeps out 0, which tells the caller that nothing was scheduled.
    const int id = std::max(1, store.GetInt(kNextIdKey, 1));
    store.SetInt(kNextIdKey, id + 1);
    Notification n{id, channel, title, text, found->importance, fireTime};
    // Finds the first entry that fires strictly later: with 100, 200, 200 pending, a new 150 goes
    // to index 1 and a new 200 to the end, behind its equals.
    const auto at = std::upper_bound(pending_.begin(), pending_.end(), fireTime,
                                     [](std::int64_t t, const Notification& p) { return t < p.fireTime; });
    pending_.insert(at, std::move(n));
    Save();
    return id;
}

// Unknown covers an id that was never issued, one that was cancelled, and one delivered before the
// displayed list was cleared or the game restarted.
NotificationStatus LocalNotifications::Status(int id) {
    Load();
    const auto has = [id](const std::vector<Notification>& list) {
        return std::any_of(list.begin(), list.end(), [id](const Notification& n) { return n.id == id; });
    };
    if (has(pending_)) return NotificationStatus::Scheduled;
    if (has(displayed_)) return NotificationStatus::Delivered;
    return NotificationStatus::Unknown;
}

void LocalNotifications::CancelAllDisplayed() { displayed_.clear(); }

void LocalNotifications::CancelAll() {
    Load();
    displayed_.clear();
    pending_.clear();
    Save();
}

const std::vector<Notification>& LocalNotifications::Pending() {
    Load();
    return pending_;
}

void LocalNotifications::Deliver() {
    if (!engine::CurrentStoreOrNull()) return;
    Load();
    // The front is the soonest, so one comparison settles an idle frame without writing to the
    // store.
    if (pending_.empty() || pending_.front().fireTime > clock_.Now()) return;
    const std::int64_t now = clock_.Now();
    while (!pending_.empty() && pending_.front().fireTime <= now) {
        Notification due = std::move(pending_.front());
        pending_.erase(pending_.begin());
        if (!presenter_ || !presenter_->Show(due))
            engine::log::Info("reminder notification: ", due.title, ": ", due.text);
        displayed_.push_back(std::move(due));
    }
    // One write after the loop covers the whole batch.
    Save();
}

} // namespace platform
