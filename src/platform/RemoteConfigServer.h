#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// How the simulated server answers a fetch.
enum class FetchResult { Success, Error, Throttled, Pending, Canceled };
std::optional<FetchResult> ParseFetchResult(std::string_view name);

// The remote-configuration "server": the values of content/config/remote_config.json, with overrides
// from the command line (`--remote KEY=VALUE`) and automation (`remote.set`) laid over them, and how a
// fetch behaves. Thread-safe: the platform's worker reads it when a fetch completes.
class RemoteConfigServer {
public:
    struct Behaviour {
        double fetchLatency = 1.0;
        FetchResult result = FetchResult::Success;
        double throttleSeconds = 3600.0; // a throttled fetch may be retried after this long
    };

    RemoteConfigServer() = default;
    // Throws engine::ContentError on a malformed file.
    static RemoteConfigServer Load(const std::filesystem::path& file);
    RemoteConfigServer(RemoteConfigServer&& other) noexcept;

    // The values a fetch delivers now (overrides applied).
    nlohmann::json Values() const;
    void SetValue(const std::string& key, nlohmann::json value);
    Behaviour behaviour() const;
    void SetBehaviour(const Behaviour& behaviour);

    // "KEY=VALUE": VALUE is read as JSON when it parses as JSON (true, 3, "x"), else as a plain string.
    // Returns nothing for a malformed argument.
    static std::optional<std::pair<std::string, nlohmann::json>> ParseOverride(std::string_view argument);

private:
    mutable std::mutex mutex_;
    nlohmann::json values_ = nlohmann::json::object();
    Behaviour behaviour_;
};

} // namespace platform
