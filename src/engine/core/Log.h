#pragma once

#include <sstream>
#include <string_view>

// Levelled log lines on stderr. stdout belongs to the automation driver and is never written here.
namespace engine::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

void SetLevel(Level level);
Level GetLevel();
void Write(Level level, std::string_view text);

template <class... Parts> void Emit(Level level, const Parts&... parts) {
    if (level < GetLevel()) return;
    std::ostringstream line;
    (line << ... << parts);
    Write(level, line.str());
}

template <class... Parts> void Debug(const Parts&... parts) { Emit(Level::Debug, parts...); }
template <class... Parts> void Info(const Parts&... parts) { Emit(Level::Info, parts...); }
template <class... Parts> void Warning(const Parts&... parts) { Emit(Level::Warning, parts...); }
template <class... Parts> void Error(const Parts&... parts) { Emit(Level::Error, parts...); }

} // namespace engine::log
