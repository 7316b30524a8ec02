#pragma once
// Finding and reading packaged files, and writing in the writable folder.
//
// A packaged file is looked for in each search path in order (the `--assets` folder first, then the built assets);
// an absolute path is used as it is. Writes go to a temporary file beside the target, which is then renamed over it,
// so a reader never sees half a file.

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
bool removeFile(const std::string& path);
bool renameFile(const std::string& from, const std::string& to);
bool createDirectory(const std::string& path);
int64_t getFileSize(const std::string& name);

} // namespace eng::files
