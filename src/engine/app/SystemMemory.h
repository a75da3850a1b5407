#pragma once

#include <string_view>

namespace engine {

// Physical memory of this machine in MB, read from /proc/meminfo on first use (0 when unreadable).
int DeviceMemoryMegabytes();
// The "MemTotal:" line of a meminfo text in MB, or 0 when it has none.
int ParseMemTotalMegabytes(std::string_view meminfo);

} // namespace engine
