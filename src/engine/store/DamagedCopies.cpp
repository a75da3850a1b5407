/*
 * Renames a damaged file and its companions to the next free number, then deletes the oldest
 * copies over the limit. The directory listing is the only record of earlier copies, so the
 * numbering carries on between runs.
 */
#include "engine/store/DamagedCopies.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

namespace engine::store {
namespace {

// The numbers n of the "<file>.corrupt-<n>" copies present, ascending.
std::vector<long> CopyNumbers(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<long> numbers;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        long n = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        // The number must run to the end of the name, so a companion such as "x.corrupt-3-wal" is
        // not counted as a copy of its own.
        const auto [end, error] = std::from_chars(first, last, n);
        if (error == std::errc() && end == last && n > 0) numbers.push_back(n);
    }
    // Sorted as numbers, so 10 follows 9: the last is the highest, the first the oldest.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::filesystem::path CopyName(const std::filesystem::path& file, long n, const char* suffix) {
    std::filesystem::path name = file;
    name += ".corrupt-" + std::to_string(n) + suffix;
    return name;
}

} // namespace

std::string MoveAsideNumbered(const std::filesystem::path& file, std::initializer_list<const char*> suffixes,
                              std::filesystem::path& copy) {
    std::vector<long> numbers = CopyNumbers(file);
    const long next = numbers.empty() ? 1 : numbers.back() + 1;
    copy = CopyName(file, next, "");
    std::error_code ec;
    // Companions go first, so if one fails the main file still has its own name. A missing
    // companion sets no error and is passed over.
    for (const char* suffix : suffixes) {
        std::filesystem::path from = file;
        from += suffix;
        if (std::filesystem::exists(from, ec))
            std::filesystem::rename(from, CopyName(file, next, suffix), ec);
        if (ec) return "'" + from.string() + "': " + ec.message();
    }
    std::filesystem::rename(file, copy, ec);
    if (ec) return ec.message();
    numbers.push_back(next);
    const std::size_t excess = numbers.size() > kKeptDamagedCopies
                                   ? numbers.size() - static_cast<std::size_t>(kKeptDamagedCopies)
                                   : 0;
    // With copies 3 to 7 present, the new one is 8 and copy 3 goes. A failed removal is ignored,
    // since the move itself has succeeded.
    for (std::size_t i = 0; i < excess; ++i) {
        std::filesystem::remove(CopyName(file, numbers[i], ""), ec);
        for (const char* suffix : suffixes)
            std::filesystem::remove(CopyName(file, numbers[i], suffix), ec);
    }
    return {};
}

} // namespace engine::store
