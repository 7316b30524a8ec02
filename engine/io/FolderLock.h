#pragma once
// One process per writable folder: an exclusive, non-blocking advisory lock on a file in the folder. The kernel drops
// the lock when the process ends, however it ends, so a crash never leaves the folder locked.

#include <string>

namespace eng {

class FolderLock {
public:
    static constexpr const char* kFileName = "quillenbry.lock";

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { release(); }

    // False with the reason in `error` when another holder has the folder or the lock file cannot be made.
    bool acquire(const std::string& dir, std::string& error);
    void release();
    bool isHeld() const { return fd_ >= 0; }
    const std::string& folder() const { return dir_; }

private:
    int fd_ = -1;
    std::string dir_;
};

} // namespace eng
