/*
 * Carries out automation commands against the current Platform: it reads arguments from a JSON
 * request, changes or queries one platform service, and answers with JSON. Member, Optional and
 * Required do the argument reading, and bad input leaves as engine::BadValue. Commands that change
 * several things check their arguments before the first change, so a rejected request has no
 * partial effect. WriteAnalyticsReport is the exception, as it reads a data directory directly and
 * needs no running Platform.
 */
#include "platform/AutomationApi.h"

#include "engine/core/Engine.h"
#include "platform/EnginePump.h"
#include "platform/Platform.h"

namespace platform::automation {
namespace {
// A missing key and an explicit null look the same to callers. The result refers into `request` or
// to the static null, so it must not outlive the request.
const engine::Value& Member(const engine::Value& request, const char* key) {
    static const engine::Value kNull;
    if (!request.is_object()) throw engine::BadValue("expected an object of arguments");
    auto found = request.find(key);
    return found == request.end() ? kNull : *found;
}

template <class T> std::optional<T> Optional(const engine::Value& request, const char* key) {
    const engine::Value& value = Member(request, key);
    if (value.is_null()) return std::nullopt;
    // Decoding errors don't know which argument they concern, so the key is put in front before
    // the error goes on.
    try {
        return engine::Decode<T>(value);
    } catch (const engine::BadValue& error) {
        throw engine::BadValue(std::string(key) + ": " + error.what());
    }
}

template <class T> T Required(const engine::Value& request, const char* key) {
    auto value = Optional<T>(request, key);
    if (!value) throw engine::BadValue(std::string(key) + ": missing");
    return *value;
}

engine::Value Describe(const AdScreen::FullScreen& item) {
    return {{"network", NetworkName(item.network)},
            {"kind", item.kind},
            {"unit", item.unitId},
            {"openedAt", item.openedAt},
            {"closesAt", item.closesAt}};
}
} // namespace

// Changes the fill rule of a unit or of a whole format, the hold flag, or both. `hold` may come
// alone; otherwise a network is required.
engine::Value AdsSet(const engine::Value& request) {
    Platform& platform = Platform::Current();
    // Decoded before anything is changed, so a `hold` of the wrong type can't fail after a patch
    // has been applied.
    const auto hold = Optional<bool>(request, "hold");
    const auto networkName = Optional<std::string>(request, "network");
    if (!networkName && !hold) throw engine::BadValue("network: missing");
    if (networkName) {
        const auto network = ParseNetwork(*networkName);
        if (!network) throw engine::BadValue("network: expected \"primary\" or \"second\"");
        const auto unit = Optional<std::string>(request, "unit");
        std::optional<AdFormat> format;
        // A unit takes precedence: `format` is then neither needed nor looked at. Without a unit
        // the format must be valid, which is what makes the dereference in the Patch call below
        // sound.
        if (!unit) {
            const auto formatName = Required<std::string>(request, "format");
            format = ParseFormat(formatName);
            if (!format) throw engine::BadValue("format: unknown advert format \"" + formatName + "\"");
        }
        // Arguments that are left out stay unset in the patch, so those parts of the rule are not
        // changed.
        FillRulePatch patch;
        patch.fill = Optional<bool>(request, "fill");
        patch.error = Optional<std::string>(request, "error");
        patch.errorCode = Optional<int>(request, "errorCode");
        patch.latency = Optional<double>(request, "latency");
        patch.showSeconds = Optional<double>(request, "showSeconds");
        patch.revenue = Optional<double>(request, "revenue");
        patch.source = Optional<std::string>(request, "source");
        patch.showError = Optional<std::string>(request, "showError");
        patch.duplicateReward = Optional<bool>(request, "duplicateReward");
        // Checked before the patch is handed over, because merging and applying a patch don't
        // validate its numbers.
        if (const std::string problem = patch.Problem(); !problem.empty()) throw engine::BadValue(problem);
        if (unit)
            platform.fill().PatchUnit(*network, *unit, patch);
        else
            platform.fill().Patch(*network, *format, patch);
    }
    if (hold) platform.screen().SetHold(*hold);
    return engine::Value::object();
}

engine::Value AdsCurrent() {
    AdScreen& screen = Platform::Current().screen();
    engine::Value banners = engine::Value::array();
    for (const auto& banner : screen.Banners())
        banners.push_back({{"network", NetworkName(banner.network)},
                           {"kind", banner.kind},
                           {"unit", banner.unitId},
                           {"position", banner.position}});
    const auto current = screen.Current();
    // With no full-screen advert open the field is null, not left out, so scripts can rely on the
    // key.
    return {{"fullScreen", current ? Describe(*current) : engine::Value()},
            {"held", screen.Held()},
            {"banners", std::move(banners)}};
}

engine::Value AdsFinish(const engine::Value& request) {
    // Without the argument, the advert counts as watched to the end.
    const bool completed = Optional<bool>(request, "completed").value_or(true);
    return {{"finished", Platform::Current().screen().Finish(completed)}};
}

engine::Value NetSet(const engine::Value& request) {
    Platform::Current().reachability().Set(Required<bool>(request, "reachable"));
    // The platform's flag can be set before an engine exists; the engine side is brought in line
    // only when there is one.
    if (engine::Engine::HasCurrent()) EnginePump::SyncReachability();
    return engine::Value::object();
}

engine::Value Clock(const engine::Value& request) {
    CalendarClock& calendar = Platform::Current().calendar();
    const auto advance = Optional<std::int64_t>(request, "advance");
    const auto set = Optional<std::int64_t>(request, "set");
    // Tested before either change. A request with neither argument just reads the time and also
    // works on the wall clock.
    if ((advance || set) && !calendar.simulated())
        throw engine::BadValue("the game reads the wall clock; only a simulated calendar can be moved");
    // Setting comes before advancing, so both can be combined: set 1000 with advance 60 starts
    // from 1000 and then moves on by 60.
    if (set) calendar.SetNow(*set);
    if (advance) calendar.Advance(*advance);
    return {{"now", calendar.Now()}, {"simulated", calendar.simulated()}};
}

engine::Value Notifications(const engine::Value& request) {
    if (!request.is_object()) throw engine::BadValue("expected an object of arguments");
    Platform& platform = Platform::Current();
    // Read once, so that both lists measure inSeconds from the same moment. At 1000, a fireTime of
    // 1090 gives 90, and one of 940 gives -60.
    const std::int64_t now = platform.calendar().Now();
    const auto list = [now](const std::vector<Notification>& notifications) {
        engine::Value out = engine::Value::array();
        for (const Notification& n : notifications)
            out.push_back({{"id", n.id},
                           {"channel", n.channel},
                           {"title", n.title},
                           {"text", n.text},
                           {"importance", static_cast<int>(n.importance)},
                           {"fireTime", n.fireTime},
                           {"inSeconds", n.fireTime - now}});
        return out;
    };
    return {{"pending", list(platform.notifications().Pending())},
            {"displayed", list(platform.notifications().Displayed())}};
}

engine::Value RemoteSet(const engine::Value& request) {
    const engine::Value& values = Member(request, "values");
    if (!values.is_object()) throw engine::BadValue("values: expected an object of server values");
    // All values are checked in a first pass, so one bad entry leaves the server untouched. Null
    // needs its own test because is_primitive accepts it.
    for (const auto& [key, value] : values.items())
        if (!value.is_primitive() || value.is_null())
            throw engine::BadValue("values/" + key + ": expected a boolean, number or string");
    for (const auto& [key, value] : values.items())
        Platform::Current().remoteServer().SetValue(key, value);
    return engine::Value::object();
}

engine::Value Events(const engine::Value& request) {
    const bool clear = Optional<bool>(request, "clear").value_or(false);
    AnalyticsOutbox& outbox = Platform::Current().outbox();
    engine::Value list = engine::Value::array();
    // Event parameters are ordered_json, a different type from engine::Value, so they are
    // converted by way of their text.
    for (const auto& event : outbox.Events())
        list.push_back({{"service", event.service},
                        {"name", event.name},
                        {"params", engine::Value::parse(event.params.dump())},
                        {"time", event.time}});
    // Comes after the copy, so the answer still holds the events being cleared. Only the memory
    // list is emptied; database rows stay.
    if (clear) outbox.Clear();
    return {{"events", std::move(list)}};
}

// Writes one line per service and event name, with count, service and name separated by tabs. On
// failure nothing is written, and `error` holds the reason from ReadCounts.
bool WriteAnalyticsReport(const std::filesystem::path& dataDir, std::ostream& out, std::string& error) {
    const auto counts = AnalyticsOutbox::ReadCounts(dataDir, error);
    if (!counts) return false;
    for (const auto& count : *counts)
        out << count.count << '\t' << count.service << '\t' << count.name << '\n';
    return true;
}

} // namespace platform::automation
