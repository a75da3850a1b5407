#pragma once

#include "ChildProcess.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace apptest {

// The real binary over the automation driver on a data folder of its own, with the requests an
// end-to-end test makes most: a request that must succeed, a step of game time, a find.
class AutomatedGame {
public:
    explicit AutomatedGame(const testkit::TempDir& data, std::chrono::seconds timeout = std::chrono::seconds(120))
        : game_({"--headless", "--automation", "--data-dir", data.path().string()}, timeout) {}

    // Sends the request and fails the test (going on) when the game refuses it.
    nlohmann::json Ok(const nlohmann::json& request) {
        const nlohmann::json answer = game_.Request(request);
        EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
        return answer;
    }
    void Step(double seconds) { Ok({{"op", "step"}, {"seconds", seconds}}); }
    nlohmann::json Find(const std::string& path) { return Ok({{"op", "find"}, {"path", path}}); }

    ChildProcess& process() { return game_; }

private:
    ChildProcess game_;
};

} // namespace apptest
