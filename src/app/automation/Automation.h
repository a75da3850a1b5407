#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class SettingsStore;
} // namespace engine

namespace app {

// The automation driver: turns one JSON request line into one JSON answer line. The operations
// themselves live in the OpTable; this class parses, checks the envelope, dispatches and makes
// every failure an answer {"id":..,"ok":false,"error":".."} naming the problem.
class Automation {
public:
    static constexpr std::size_t kMaxLineBytes = std::size_t{1024} * 1024;

    Automation(engine::Engine& engine, engine::SettingsStore& store, double frameTime, std::uint64_t seed);
    ~Automation();
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

    struct Answer {
        std::string line; // one line of JSON, without the newline
        bool ok;
    };
    Answer Handle(std::string_view line);
    // The answer to a request that could not be read.
    static Answer Refuse(const std::string& error);

    engine::Engine& engine() { return engine_; }
    engine::SettingsStore& store() { return store_; }
    double frameTime() const { return frameTime_; }
    std::uint64_t seed() const { return seed_; }

    // Errors that escaped component callbacks while a request ran; its answer lists them.
    std::vector<std::string> TakeFrameErrors();
    // The game asked to quit (the `app.quit` op, or the game itself): the server stops.
    bool quitRequested() const;

    // What an operation keeps from one request to the next (the screenshot's off-screen
    // renderer), empty until it stores something; released with the driver, before the engine.
    std::shared_ptr<void>& KeptBy(const std::string& op) { return kept_[op]; }

private:
    engine::Engine& engine_;
    engine::SettingsStore& store_;
    double frameTime_;
    std::uint64_t seed_;
    std::vector<std::string> frameErrors_;
    std::uint64_t runFailuresSeen_ = 0; // level runs that could not be built, already answered
    std::map<std::string, std::shared_ptr<void>> kept_;
};

} // namespace app
