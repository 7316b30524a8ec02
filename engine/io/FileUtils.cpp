#include "engine/io/FileUtils.h"

#include "engine/core/Log.h"
#include "engine/io/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::files {

namespace {

constexpr mode_t kFileMode = 0644;
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kCrashTempSuffix = ".crash-tmp";

std::vector<std::string> searchPaths;
std::string writablePath;
// Two threads writing the same target would share its temporary file.
std::mutex writeMutex;

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string inWritable(const std::string& path) {
    return isAbsolute(path) ? path : writablePath + path;
}

std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Only calls that are safe in a signal handler, so the crash path can share it.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the temporary file, puts it on the disk and renames it over the target; errno tells why when false.
bool replaceFile(const char* path, const char* tempPath, const void* data, std::size_t size) {
    int fd = ::open(tempPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tempPath, path) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tempPath);
        errno = err;
    }
    return ok;
}

// Makes a finished rename survive a power cut; a failure here leaves the new file in place, so it is not reported.
void syncFolderOf(const std::string& path) {
    int fd = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeBytes(const void* data, std::size_t size, const std::string& path) {
    std::string target = inWritable(path);
    std::string temp = target + kTempSuffix;
    std::lock_guard lock(writeMutex);
    if (!replaceFile(target.c_str(), temp.c_str(), data, size)) {
        log::error("cannot write {}: {}", target, std::strerror(errno));
        return false;
    }
    syncFolderOf(target);
    return true;
}

FolderLock& folderLock() {
    static FolderLock lock;
    return lock;
}

} // namespace

void setSearchPaths(std::vector<std::string> paths) {
    for (auto& p : paths)
        p = withSlash(std::move(p));
    searchPaths = std::move(paths);
}

const std::vector<std::string>& getSearchPaths() {
    return searchPaths;
}

void setWritablePath(const std::string& dir) {
    writablePath = withSlash(dir);
}

const std::string& getWritablePath() {
    return writablePath;
}

std::string fullPathForFilename(const std::string& name) {
    if (name.empty())
        return {};
    if (isAbsolute(name))
        return isRegularFile(name) ? name : std::string();
    for (const auto& dir : searchPaths) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate))
            return candidate;
    }
    if (!writablePath.empty() && isRegularFile(writablePath + name))
        return writablePath + name;
    return {};
}

bool isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

bool isDirectoryExist(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> readText(const std::string& name) {
    std::string path = fullPathForFilename(name);
    if (path.empty())
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        log::error("cannot read {}", path);
        return std::nullopt;
    }
    return text;
}

std::string getStringFromFile(const std::string& name) {
    return readText(name).value_or(std::string());
}

std::vector<uint8_t> getDataFromFile(const std::string& name) {
    auto text = readText(name);
    if (!text)
        return {};
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool writeStringToFile(const std::string& text, const std::string& path) {
    return writeBytes(text.data(), text.size(), path);
}

bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) {
    return writeBytes(data.data(), data.size(), path);
}

bool removeFile(const std::string& path) {
    std::string target = inWritable(path);
    if (::unlink(target.c_str()) == 0)
        return true;
    if (errno != ENOENT)
        log::error("cannot remove {}: {}", target, std::strerror(errno));
    return false;
}

bool renameFile(const std::string& from, const std::string& to) {
    std::string source = inWritable(from), target = inWritable(to);
    if (::rename(source.c_str(), target.c_str()) != 0) {
        log::error("cannot rename {} to {}: {}", source, target, std::strerror(errno));
        return false;
    }
    syncFolderOf(target);
    return true;
}

bool createDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (isDirectoryExist(path))
        return true;
    log::error("cannot create the folder {}: {}", path, ec ? ec.message() : "not a folder");
    return false;
}

int64_t getFileSize(const std::string& name) {
    std::string path = fullPathForFilename(name);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

std::string crashTempPath(const std::string& path) {
    return inWritable(path) + kCrashTempSuffix;
}

bool writeFromSignalHandler(const char* path, const char* tempPath, const void* data, std::size_t size) {
    int savedErrno = errno;
    bool ok = replaceFile(path, tempPath, data, size);
    errno = savedErrno;
    return ok;
}

bool lockWritableFolder(std::string& error) {
    if (writablePath.empty()) {
        error = "no writable folder is set";
        return false;
    }
    if (!createDirectory(writablePath)) {
        error = "cannot create the folder " + writablePath;
        return false;
    }
    return folderLock().acquire(writablePath, error);
}

void unlockWritableFolder() {
    folderLock().release();
}

} // namespace eng::files
