#pragma once

#include <filesystem>

namespace app {

// One running game per data folder: a second copy on the same folder would read the first one's
// half-written files and write over its progress. The lock is an flock on a file in the folder,
// so it is let go when the game ends, however it ends (a crash or a kill included).
class DataFolderLock {
public:
    DataFolderLock() = default; // holds nothing (a run that keeps no files)
    // Throws std::runtime_error naming the folder when another running game holds it. A folder
    // that cannot be created or written is no reason to stop here: the store reports that itself.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "stuntgame.lock";

private:
    int fd_ = -1;
};

} // namespace app
