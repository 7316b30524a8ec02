#pragma once
// Finding and reading packaged files, and writing in the writable folder.
//
// A packaged file is looked for in each search path in order (the `--assets` folder first, then the built assets),
// then in the writable folder; an absolute path is used as it is. Writes go to a temporary file beside the target,
// which is flushed to the disk and then renamed over it, so a reader never sees half a file, not even after a power
// cut. A relative path given to a write is taken in the writable folder.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::files {

void setSearchPaths(std::vector<std::string> paths);
const std::vector<std::string>& getSearchPaths();
void setWritablePath(const std::string& dir); // ends with "/"
const std::string& getWritablePath();

// The full path of a packaged or written file; empty when none exists.
std::string fullPathForFilename(const std::string& name);
bool isFileExist(const std::string& name);
bool isDirectoryExist(const std::string& path);

// Empty when missing. A missing file is not noted: callers decide whether it counts as a missing asset.
std::vector<uint8_t> getDataFromFile(const std::string& name);
std::string getStringFromFile(const std::string& name);
std::optional<std::string> readText(const std::string& name);

// Atomic writes; false (logged) when the folder is not writable or the disk is full.
bool writeStringToFile(const std::string& text, const std::string& path);
bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path);
// True when the file was there and is gone.
bool removeFile(const std::string& path);
bool renameFile(const std::string& from, const std::string& to);
// Creates the folder and its parents; true when it exists afterwards.
bool createDirectory(const std::string& path);
// -1 when missing.
int64_t getFileSize(const std::string& name);

// The same atomic write for a crash handler: it allocates nothing, takes no lock and logs nothing. Both paths are
// prepared before the crash (`crashTempPath` gives the temporary one), and the data is kept ready to write.
std::string crashTempPath(const std::string& path);
bool writeFromSignalHandler(const char* path, const char* tempPath, const void* data, std::size_t size);

// Takes the writable folder for this process (creating it when missing). A second process on the same folder is
// refused with a message for the player in `error`. The hold lasts until the process ends or `unlockWritableFolder`.
bool lockWritableFolder(std::string& error);
void unlockWritableFolder();

} // namespace eng::files
