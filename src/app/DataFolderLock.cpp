/*
 * Keeps a second running copy off a data folder by holding an exclusive flock on a file inside it
 * for the object's lifetime. Only a lock held elsewhere throws; other failures log a warning and
 * leave the object holding nothing. Moving hands the descriptor over, so exactly one object closes
 * it.
 */
#include "app/DataFolderLock.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ec;
    // A failure here is not reported separately, because open() below then fails too.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC matters: a program started with exec would otherwise inherit the descriptor and
    // could keep the lock after the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log::Warning("data folder ", folder.string(), ": cannot open ", file.string(), " (",
                             std::strerror(errno), "); a second copy of the game on this folder is not kept out");
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw std::runtime_error("the data folder " + folder.string() +
                                     " is in use by another running copy of the game: close that one first, or "
                                     "give this one a folder of its own with --data-dir");
        engine::log::Warning("data folder ", folder.string(), ": cannot lock ", file.string(), " (",
                             std::strerror(error), "); a second copy of the game on this folder is not kept out");
        return;
    }
    fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing lets the lock go
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

} // namespace app
