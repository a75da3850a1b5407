#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace apptest {

// The game binary as a child process with its stdin, stdout and stderr on pipes, driven the way a
// test tool drives it. Every wait is bounded: a child that hangs fails the test (std::runtime_error)
// instead of blocking it, and a child still running at the end is killed.
class ChildProcess {
public:
    // `binary` is the game built in this tree unless another program is named.
    explicit ChildProcess(const std::vector<std::string>& args,
                          std::chrono::milliseconds timeout = std::chrono::seconds(60),
                          std::string binary = STUNT_BINARY);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Writes bytes to the child's stdin (draining its output meanwhile, so neither side stalls).
    void Write(std::string_view bytes);
    void Send(std::string_view line) { Write(std::string(line) + "\n"); }
    // The next line of stdout, or nothing at its end.
    std::optional<std::string> ReadLine();
    // Sends one request and reads its answer.
    nlohmann::json Request(const nlohmann::json& request);
    void CloseInput();
    // Waits for the exit and returns the exit code (128 + n for signal n).
    int Wait();
    // Everything the child wrote to stderr so far.
    const std::string& errors() const { return stderr_; }

private:
    // Waits until the deadline for stdin to take bytes (when `writing`) or output to arrive.
    void Pump(bool writing, std::string_view& pending);

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1, pidfd_ = -1;
    std::string stdout_, stderr_;
    bool outClosed_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::optional<int> exitCode_;
};

} // namespace apptest
