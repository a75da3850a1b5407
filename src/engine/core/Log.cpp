/*
 * Writes one stderr line at a time under a mutex; the level is atomic, so reading it needs no
 * lock.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {
std::atomic<Level> currentLevel{Level::Info};
std::mutex writeMutex; // worker threads of the platform stand-ins log too
constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
} // namespace

void SetLevel(Level level) { currentLevel = level; }
Level GetLevel() { return currentLevel; }

void Write(Level level, std::string_view text) {
    // Off has no entry in kNames, so indexing with it would run past the array.
    if (level >= Level::Off) return;
    std::lock_guard lock(writeMutex);
    std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(text.size()),
                 text.data());
}

} // namespace engine::log
