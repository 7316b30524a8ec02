#include "platform/desktop/UserFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace desktop {

namespace {
constexpr auto kFolderName = "quillenbry";
constexpr auto kLockFile = "quillenbry.lock";
} // namespace

std::string defaultUserDir() {
    // The XDG rules ignore a relative data home.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return std::string(data) + "/" + kFolderName + "/";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.local/share/" + kFolderName + "/";
}

bool prepareFolder(std::string& dir, std::string& error) {
    if (dir.empty())
        dir = defaultUserDir();
    if (dir.back() != '/')
        dir += '/';
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot make the folder " + dir + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool FolderLock::acquire(const std::string& dir, std::string& error) {
    std::string path = dir + kLockFile;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "another quillenbry is using the folder " + dir
                                     : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

} // namespace desktop
