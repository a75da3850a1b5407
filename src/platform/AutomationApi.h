#pragma once

#include "engine/core/Value.h"

#include <filesystem>
#include <ostream>

// The automation driver's operations on the simulated services, on the current platform. Each takes
// the request's JSON object and answers with the fields of its reply; a malformed request throws
// engine::BadValue naming the field.
namespace platform::automation {

// ads.set {network: "primary"|"second", format, fill?, error?, errorCode?, latency?, showSeconds?,
//          revenue?, source?, showError?, duplicateReward?}  -> {}
//         With `unit` in place of `format` the values apply to that one ad unit only.
//         {hold: bool} alone (or with the above) holds full-screen adverts on screen until ads.finish.
engine::Value AdsSet(const engine::Value& request);
// ads.current -> {fullScreen: {network, kind, unit, openedAt, closesAt} | null, held, banners: [...]}
engine::Value AdsCurrent();
// ads.finish {completed?: bool = true} -> {finished: bool}. The close (and the reward, for a completed
// rewarded advert) is delivered on the next frame, from the network's thread.
engine::Value AdsFinish(const engine::Value& request);
// net.set {reachable: bool} -> {}
engine::Value NetSet(const engine::Value& request);
// remote.set {values: {KEY: bool|number|string}} -> {}: the server's values for the next fetch
// (firebasecall's FetchFireBase fetches again).
engine::Value RemoteSet(const engine::Value& request);
// events {clear?: bool} -> {events: [{service, name, params, time}]} in the order sent; clear empties
// the list after answering.
engine::Value Events(const engine::Value& request);

// clock {advance?: seconds, set?: epoch seconds} -> {now, simulated}: the calendar time the daily
// rewards and the notifications read, after moving it (a simulated calendar only; negative advances
// turn it back).
engine::Value Clock(const engine::Value& request);
// notifications -> {pending: [{id, channel, title, text, importance, fireTime, inSeconds}], displayed: [...]}
engine::Value Notifications(const engine::Value& request);

// For --analytics-report: one line per service and event, "<count>\t<service>\t<name>", from the
// analytics.db in `dataDir`. Returns false, and `error` says why, when there is none or it is damaged.
bool WriteAnalyticsReport(const std::filesystem::path& dataDir, std::ostream& out, std::string& error);

} // namespace platform::automation
