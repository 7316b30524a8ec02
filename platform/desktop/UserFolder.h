#pragma once
// The writable folder: where it is by default, making it, and keeping a second copy of the game out of it (two
// processes writing one database would corrupt it).

#include <string>

namespace desktop {

// $XDG_DATA_HOME/quillenbry, or ~/.local/share/quillenbry; ends with "/".
std::string defaultUserDir();

// Creates the folder and its parents when missing, and normalises it to end with "/".
bool prepareFolder(std::string& dir, std::string& error);

// Holds an exclusive lock on the folder for as long as it lives.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&&) = delete;
    ~FolderLock();

    // False, with a reason, when another process holds the folder or the lock file cannot be made.
    bool acquire(const std::string& dir, std::string& error);

private:
    int fd_ = -1;
};

} // namespace desktop
