/*
 * Loads JSON content through binary copies kept in a folder. Load reads and hashes the whole
 * source file, tries the copy against that size and hash, and parses the JSON when there is no
 * usable copy. It writes nothing itself: the caller validates the document and then hands it to
 * Keep with the stamp Load returned. Folder and size limit are tested alike in both, so Keep makes
 * no copy that Load would ignore.
 */
#include "engine/content/CompactCache.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFingerprint.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::filesystem::path& Folder() {
    // Starts empty, so no copies are read or written until SetFolder is called.
    static std::filesystem::path folder;
    return folder;
}

// The suffix is added to the full name and subfolders are kept: "levels/a.json" becomes
// "levels/a.json.bin".
std::filesystem::path CopyOf(const std::string& relative) { return Folder() / (relative + ".bin"); }

std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken gives fewer bytes and counts as unreadable.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) return std::nullopt;
    return bytes;
}

} // namespace

void CompactCache::SetFolder(std::filesystem::path folder) { Folder() = std::move(folder); }
const std::filesystem::path& CompactCache::folder() { return Folder(); }

CompactCache::Read CompactCache::Load(const std::filesystem::path& source, const std::string& relative) {
    const std::optional<std::string> text = ReadBytes(source);
    if (!text) throw ContentError(relative, "", "cannot be read");
    Read read;
    read.source = {text->size(), ContentFingerprint::Hash(*text)};
    // Noted before the copy is tried, so the hash is recorded whichever way the document is then
    // read.
    ContentFingerprint::Note(source, read.source.hash);
    if (!Folder().empty() && text->size() >= kMinSourceBytes) {
        const std::filesystem::path copy = CopyOf(relative);
        if (const std::optional<std::string> bytes = ReadBytes(copy)) {
            try {
                // Decode gets the stamp of the bytes just read; when it throws Refused, control
                // falls through to the JSON parse below.
                read.document = compact::Decode(*bytes, read.source, ContentLoader::kMaxDepth);
                read.fromCopy = true;
                return read;
            } catch (const compact::Refused& e) {
                log::Info("content: the compact copy ", copy.string(), " is not used: ", e.what(),
                          "; reading ", relative);
            }
        }
    }
    // fromCopy stays false here, which tells the caller that the document came from the JSON.
    read.document = ContentLoader::ParseText(*text, relative);
    return read;
}

void CompactCache::Keep(const std::string& relative, const Value& document, const compact::SourceStamp& source) {
    if (Folder().empty() || source.size < kMinSourceBytes) return;
    const std::filesystem::path copy = CopyOf(relative);
    // Written beside and renamed over, so a reader never meets half a copy.
    std::filesystem::path partial = copy;
    partial += ".partial";
    std::error_code ec;
    // The error is not looked at: if the folder is missing, opening the file below fails and ends
    // in the catch.
    std::filesystem::create_directories(copy.parent_path(), ec);
    try {
        const std::string bytes = compact::Encode(document, source);
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Closing flushes the last bytes, so a full disk shows in the stream's state before
            // the rename can put a short file in place.
            out.close();
            if (!out) throw std::runtime_error("cannot be written");
        }
        std::filesystem::rename(partial, copy);
    } catch (const std::exception& e) {
        // The form with an error code does not throw, even when there is no partial file to
        // remove.
        std::filesystem::remove(partial, ec);
        static bool told = false; // a folder that takes no copy takes none of the others either
        // exchange returns the old value, so the first failure is logged and later ones, for
        // whatever file, return silently.
        if (std::exchange(told, true)) return;
        log::Info("content: no compact copy of ", relative, " in ", Folder().string(), ": ", e.what());
    }
}

} // namespace engine
