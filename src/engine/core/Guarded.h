#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The game's guarded steps: where a scene lookup can fail, the step catches the error, reports
// the error's text followed by the step's fixed suffix through the hook (the analytics layer
// installs one that sends a critical error event), and the game goes on.
using GuardedErrorHook = std::function<void(const std::string& message)>;
void SetGuardedErrorHook(GuardedErrorHook hook);
void ReportGuardedError(const std::exception& error, std::string_view suffix);

// Runs `step`; returns false when it threw (and the error was reported).
template <class F> bool Guarded(std::string_view suffix, F&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        ReportGuardedError(e, suffix);
        return false;
    }
}

} // namespace engine
