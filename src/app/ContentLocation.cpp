/*
 * Picks the folder the content is read from: a given folder wins unchecked, otherwise candidates
 * derived from the executable's path and from build-time paths are probed in order for one marker
 * file.
 */
#include "app/ContentLocation.h"

#include <system_error>
#include <vector>

namespace app {
namespace {

bool HoldsContent(const std::filesystem::path& dir) {
    std::error_code ignored;
    // The error_code overload makes a missing or unreadable folder count as false instead of
    // throwing, so the search moves on to the next candidate.
    return std::filesystem::is_regular_file(dir / "config" / "scenes.json", ignored);
}

} // namespace

std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& executable) {
    std::vector<std::filesystem::path> found;
    // The two parent_path() calls drop the file name and then its folder: /opt/g/bin/game gives
    // /opt/g.
    if (!executable.empty())
        found.push_back(
            (executable.parent_path().parent_path() / STUNT_RELATIVE_CONTENT_DIR).lexically_normal());
    found.emplace_back(STUNT_INSTALLED_CONTENT_DIR);
    found.emplace_back(STUNT_DEFAULT_CONTENT_DIR);
    return found;
}

std::filesystem::path FindContentDir(const std::string& given, const std::filesystem::path& executable) {
    if (!given.empty()) return given;
    for (const std::filesystem::path& dir : ContentCandidates(executable))
        if (HoldsContent(dir)) return dir;
    return STUNT_DEFAULT_CONTENT_DIR;
}

std::filesystem::path RunningExecutable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

} // namespace app
