// Until the file layer lands, drawing finds files by their own path. These definitions are weak, so the real ones
// replace them without a change here; delete this file once engine/io is merged.
#include "engine/io/FileUtils.h"

#include <filesystem>

namespace eng::files {

__attribute__((weak)) std::string fullPathForFilename(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(name, ec) ? name : std::string();
}

} // namespace eng::files
