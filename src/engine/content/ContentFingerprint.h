#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The content files this process has read, each with a hash of its bytes as read. A recording of
// a run names them, so that a replay on content that changed since is refused up front, naming
// the file, instead of drifting apart somewhere in the run.
class ContentFingerprint {
public:
    using File = std::pair<std::filesystem::path, std::uint64_t>;

    // Called by every reader of content with the file's path and bytes; a file read again with
    // other bytes keeps the latest hash.
    static void Note(const std::filesystem::path& file, std::string_view bytes);
    // Same, with the bytes' Hash already taken.
    static void Note(const std::filesystem::path& file, std::uint64_t hash);
    // In path order.
    static std::vector<File> Files();
    // FNV-1a of the bytes: cheap, and the same on every machine.
    static std::uint64_t Hash(std::string_view bytes);
};

} // namespace engine
