/*
 * Maps system font names to font files through one table that starts with the built-in faces and
 * can be extended at run time.
 */
#include "engine/render/FontFiles.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace eng::fonts {
namespace {

std::string folded(const std::string& name) {
    std::string out = name;
    // Keys are folded on both storing and lookup, so Cherry Bomb and CHERRY BOMB meet. The
    // unsigned parameter matters: tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::map<std::string, std::string>& registry() {
    static std::map<std::string, std::string> names = {
        {folded(kHeadingName), kHeadingFile},
        {folded(kBodyName), kBodyFile},
        {"quicksand", kBodyFile},
        {folded(kFallbackName), kFallbackFile},
    };
    return names;
}

} // namespace

std::string systemFontFile(const std::string& name) {
    auto it = registry().find(folded(name));
    return it != registry().end() ? it->second : kBodyFile;
}

void registerSystemFont(const std::string& name, const std::string& file) {
    registry()[folded(name)] = file;
}

} // namespace eng::fonts
