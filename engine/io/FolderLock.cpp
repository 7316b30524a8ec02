/*
 * Takes `flock` on a file in the folder and keeps its descriptor open for as long as the lock is
 * wanted. One object holds at most one folder; `fd_` and `dir_` are set together, once the lock is
 * won.
 */
#include "engine/io/FolderLock.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

namespace {
constexpr mode_t kLockFileMode = 0644;
} // namespace

bool FolderLock::acquire(const std::string& dir, std::string& error) {
    if (isHeld() && dir == dir_)
        return true;
    // The previous folder is given up before the new one is tried, so a failed call leaves nothing
    // held.
    release();
    std::string path = dir;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
    if (fd < 0) {
        error = fmt::format("cannot use the folder {}: {}", dir, std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // `close` may overwrite `errno`, so it is kept first.
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            error = fmt::format("another Quillenbry is already using the folder {}", dir);
        else
            error = fmt::format("cannot lock the folder {}: {}", dir, std::strerror(err));
        return false;
    }
    // The holder's process id, for a person wondering who has the folder; the lock itself is what counts.
    std::string pid = fmt::format("{}\n", ::getpid());
    // Emptied only after the lock is won, so a process that loses does not wipe the holder's id.
    if (::ftruncate(fd, 0) == 0) {
        ssize_t written = ::write(fd, pid.data(), pid.size());
        (void)written;
    }
    fd_ = fd;
    dir_ = dir;
    return true;
}

void FolderLock::release() {
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
    dir_.clear();
}

} // namespace eng
