/*
 * Works out the default writable folder from the environment, and creates the folder the run will
 * use, or explains why it cannot.
 */
#include "platform/desktop/UserFolder.h"

#include <cstdlib>
#include <filesystem>

namespace desktop {

namespace {
constexpr auto kFolderName = "quillenbry";
} // namespace

std::string defaultUserDir() {
    // The XDG rules ignore a relative data home.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return std::string(data) + "/" + kFolderName + "/";
    // With no usable HOME either, the result is "./.local/share/quillenbry/", relative to the
    // working directory.
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.local/share/" + kFolderName + "/";
}

bool prepareFolder(std::string& dir, std::string& error) {
    if (dir.empty())
        dir = defaultUserDir();
    // back() needs a text that is not empty, which the default above ensures.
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

} // namespace desktop
