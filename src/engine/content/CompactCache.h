#pragma once

#include "engine/content/CompactContent.h"
#include "engine/core/Value.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Compact copies of the larger content files in a folder of their own beside the player's data,
// made the first time a file is read and used at every start after it: the menu's 1.4 MB of JSON
// reads back in a fraction of its parse. A copy is used only when it was made from the very bytes
// the JSON file holds now; a stale, damaged or unreadable copy is passed over with a log line and
// the JSON is read (and the copy made again), so the JSON file stays the one truth.
class CompactCache {
public:
    // Where the copies live; an empty path keeps none (tests, the autopilot's demo).
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();

    // Files smaller than this parse about as fast as their copy would be checked and read.
    static constexpr std::size_t kMinSourceBytes = 16 * 1024;

    struct Read {
        Value document;
        compact::SourceStamp source;
        bool fromCopy = false;
    };
    // The document of the JSON file at `source` (shown as `relative` in errors and in the folder),
    // from its compact copy when one was made from the same bytes. Errors as ContentLoader::ParseFile.
    static Read Load(const std::filesystem::path& source, const std::string& relative);
    // Makes the copy of a document Load read from JSON, once it has been validated: a file that is
    // refused gets none. Failing to write (a full disk, a read-only folder) is logged and harmless.
    static void Keep(const std::string& relative, const Value& document, const compact::SourceStamp& source);
};

} // namespace engine
