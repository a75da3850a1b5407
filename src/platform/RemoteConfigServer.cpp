/*
 * Builds the simulated server from a checked JSON file, then serves its values and fetch behaviour
 * to several threads. Load fills a local object that no other thread can see yet, so it writes the
 * fields without the mutex; afterwards reads return copies and writes replace state under that
 * mutex. ParseOverride only splits and types an argument: its result changes nothing until it is
 * passed to SetValue.
 */
#include "platform/RemoteConfigServer.h"

#include "platform/ConfigFile.h"

namespace platform {

std::optional<FetchResult> ParseFetchResult(std::string_view name) {
    if (name == "success") return FetchResult::Success;
    if (name == "error") return FetchResult::Error;
    if (name == "throttled") return FetchResult::Throttled;
    if (name == "pending") return FetchResult::Pending;
    if (name == "canceled") return FetchResult::Canceled;
    return std::nullopt;
}

// A std::mutex cannot be moved, so the new object starts with its own and only the data is taken,
// under the source's lock.
RemoteConfigServer::RemoteConfigServer(RemoteConfigServer&& other) noexcept {
    std::lock_guard lock(other.mutex_);
    values_ = std::move(other.values_);
    behaviour_ = other.behaviour_;
}

RemoteConfigServer RemoteConfigServer::Load(const std::filesystem::path& path) {
    const ConfigFile file = ConfigFile::Load(path);
    const auto& root = file.root();
    file.ExpectObject(root, "", {"values", "simulation"});
    RemoteConfigServer server;
    server.values_ = file.Object(root, "", "values");
    // is_primitive() is true for null as well, hence the second test; objects and arrays fail the
    // first.
    for (const auto& [key, value] : server.values_.items())
        if (!value.is_primitive() || value.is_null())
            file.Fail("/values/" + key, "must be a boolean, number or string");
    const auto& sim = file.Object(root, "", "simulation");
    file.ExpectObject(sim, "/simulation", {"fetchLatency", "fetchResult", "throttleSeconds"});
    server.behaviour_.fetchLatency = file.Number(sim, "/simulation", "fetchLatency", 1.0, 0.0);
    server.behaviour_.throttleSeconds = file.Number(sim, "/simulation", "throttleSeconds", 3600.0, 0.0);
    const auto result = ParseFetchResult(file.String(sim, "/simulation", "fetchResult", "success"));
    if (!result)
        file.Fail("/simulation/fetchResult",
                  "must be \"success\", \"error\", \"throttled\", \"pending\" or \"canceled\"");
    server.behaviour_.result = *result;
    return server;
}

nlohmann::json RemoteConfigServer::Values() const {
    std::lock_guard lock(mutex_);
    return values_;
}

void RemoteConfigServer::SetValue(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(value);
}

RemoteConfigServer::Behaviour RemoteConfigServer::behaviour() const {
    std::lock_guard lock(mutex_);
    return behaviour_;
}

void RemoteConfigServer::SetBehaviour(const Behaviour& behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = behaviour;
}

std::optional<std::pair<std::string, nlohmann::json>>
RemoteConfigServer::ParseOverride(std::string_view argument) {
    const auto equals = argument.find('=');
    // An empty key is refused. Only the first '=' splits, so "a=b=c" gives key "a" and text "b=c".
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    std::string key(argument.substr(0, equals));
    const std::string text(argument.substr(equals + 1));
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // With exceptions off, text that is not JSON comes back as a discarded value. So "n=3" stores
    // the number 3, while "n=abc", "n=[1]" and "n=null" store the strings "abc", "[1]" and "null".
    if (value.is_discarded() || !value.is_primitive() || value.is_null()) value = text;
    return std::make_pair(std::move(key), std::move(value));
}

} // namespace platform
