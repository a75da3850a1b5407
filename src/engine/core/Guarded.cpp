/*
 * Turns a caught exception into one message, its text plus the step's suffix, logs it as a warning
 * and hands it to the installed hook, if any.
 */
#include "engine/core/Guarded.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
GuardedErrorHook& Hook() {
    static GuardedErrorHook hook;
    return hook;
}
} // namespace

void SetGuardedErrorHook(GuardedErrorHook hook) { Hook() = std::move(hook); }

void ReportGuardedError(const std::exception& error, std::string_view suffix) {
    const std::string message = std::string(error.what()) + std::string(suffix);
    log::Warning("guarded step: ", message);
    if (Hook()) Hook()(message);
}

} // namespace engine
