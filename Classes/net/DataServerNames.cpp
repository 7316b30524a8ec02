// Names: the packaged list of made-up names (the player's first nickname, and computer players in the race, the
// league and team points) and the shortening of a name for a narrow label.

#include "Classes/net/DataServerManager.h"

#include "engine/io/FileUtils.h"

#include <rapidjson/document.h>

namespace zorm {

namespace {

constexpr const char* kNamesFile = "rank/name.json";
constexpr const char* kEllipsis = "...";
constexpr int kNarrowWidth = 1;
constexpr int kWideWidth = 2;

// Bytes of the UTF-8 character that starts with `lead`; a stray continuation byte counts as one character.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::vector<std::string> DataServerManager::getRandNameVec() {
    std::vector<std::string> names;
    if (!eng::files::isFileExist(kNamesFile))
        return names;
    rapidjson::Document doc;
    const std::string text = eng::files::getStringFromFile(kNamesFile);
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsArray())
        return names;
    for (const auto& e : doc.GetArray()) {
        if (e.IsString())
            names.emplace_back(e.GetString(), e.GetStringLength());
    }
    return names;
}

std::string DataServerManager::formatNickname(const std::string& name, int width) {
    if (name.empty() || name.size() <= static_cast<std::size_t>(std::max(width, 0)))
        return name;
    std::size_t at = 0;
    int sum = 0;
    while (at < name.size()) {
        const std::size_t length = std::min(utf8Length(static_cast<unsigned char>(name[at])), name.size() - at);
        sum += length == 1 ? kNarrowWidth : kWideWidth;
        at += length;
        if (sum >= width)
            break;
    }
    return name.substr(0, at) + kEllipsis;
}

} // namespace zorm
