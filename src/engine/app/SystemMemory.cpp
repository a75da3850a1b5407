/*
 * Finds the machine's memory size by parsing the text of /proc/meminfo, with 0 standing for any
 * failure.
 */
#include "engine/app/SystemMemory.h"

#include "engine/core/Log.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {

int ParseMemTotalMegabytes(std::string_view meminfo) {
    constexpr std::string_view key = "MemTotal:";
    std::size_t at = meminfo.find(key);
    // Only the first match is looked at, and it must open a line.
    if (at == std::string_view::npos || (at > 0 && meminfo[at - 1] != '\n')) return 0;
    at += key.size();
    while (at < meminfo.size() && meminfo[at] == ' ')
        ++at;
    long long kilobytes = 0;
    // from_chars skips no spaces itself, hence the loop above, and stops before the unit. The
    // figure is in kB: 16384000 gives 16000 MB.
    const auto [end, error] =
        std::from_chars(meminfo.data() + at, meminfo.data() + meminfo.size(), kilobytes);
    if (error != std::errc() || kilobytes <= 0) return 0;
    return static_cast<int>(kilobytes / 1024);
}

int DeviceMemoryMegabytes() {
    // The static runs this once, so a failed read is also kept and warned about only once.
    static const int megabytes = [] {
        std::ifstream in("/proc/meminfo");
        std::ostringstream text;
        text << in.rdbuf();
        const int mb = ParseMemTotalMegabytes(text.str());
        if (mb == 0) log::Warning("could not read the memory size from /proc/meminfo; reporting 0 MB");
        return mb;
    }();
    return megabytes;
}

} // namespace engine
