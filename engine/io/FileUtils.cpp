// Placeholder until the file layer lands: plain reads through the search paths. On a merge, the real file replaces
// this one whole.
#include "engine/io/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng::files {
namespace {

std::vector<std::string>& searchPaths() {
    static std::vector<std::string> paths;
    return paths;
}

bool isFile(const std::string& path) {
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

void setSearchPaths(std::vector<std::string> paths) {
    searchPaths() = std::move(paths);
}

const std::vector<std::string>& getSearchPaths() {
    return searchPaths();
}

std::string fullPathForFilename(const std::string& name) {
    if (name.empty())
        return {};
    if (name.front() != '/')
        for (const auto& dir : searchPaths())
            if (isFile(dir + name))
                return dir + name;
    // Absolute names come straight here; a relative one does so after every search path missed,
    // and is then taken from the working directory.
    return isFile(name) ? name : std::string();
}

bool isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

std::vector<uint8_t> getDataFromFile(const std::string& name) {
    const std::string path = fullPathForFilename(name);
    // An empty result can mean a missing file or one with no bytes.
    if (path.empty())
        return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string getStringFromFile(const std::string& name) {
    auto data = getDataFromFile(name);
    // Built from the range, so zero bytes inside the file are kept.
    return {data.begin(), data.end()};
}

} // namespace eng::files
