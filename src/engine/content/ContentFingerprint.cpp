/*
 * Keeps one process-wide map from a file's path to the hash of the bytes last read from it, with
 * one mutex around both writing and listing.
 */
#include "engine/content/ContentFingerprint.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

// Scenes may be parsed by a background load, so the list is guarded.
std::mutex& Guard() {
    static std::mutex guard;
    return guard;
}

std::map<std::filesystem::path, std::uint64_t>& Seen() {
    static std::map<std::filesystem::path, std::uint64_t> seen;
    return seen;
}

} // namespace

void ContentFingerprint::Note(const std::filesystem::path& file, std::string_view bytes) {
    Note(file, Hash(bytes));
}

void ContentFingerprint::Note(const std::filesystem::path& file, std::uint64_t hash) {
    const std::lock_guard lock(Guard());
    // Normalising works on the text of the path alone, so "a/./b.json" and "a/b.json" share an
    // entry without the disk being asked.
    Seen()[file.lexically_normal()] = hash;
}

std::vector<ContentFingerprint::File> ContentFingerprint::Files() {
    const std::lock_guard lock(Guard());
    return {Seen().begin(), Seen().end()};
}

std::uint64_t ContentFingerprint::Hash(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace engine
