/*
 * Judges names by their text alone, without looking at the file system. isSafeRelativePath splits
 * a path at its slashes and puts each part through isPlainFileName, while isGameStateFileName is a
 * separate test on how a name begins.
 */
#include "Classes/net/content/WritableNames.h"

#include <algorithm>
#include <cctype>

namespace net {

namespace {

// Compared without case: a case-insensitive file system would take "QIRNGAME.DB" for the database.
constexpr const char* kStatePrefixes[] = {"qirngame.db",    "quillenbry.lock", "game_operate",
                                          "rankglobaljson", "rankvipjson",     "rankfriendsjson",
                                          "fbinfo",         "fbfriendsinfo",   "assetexlevelinfo"};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // Taken as unsigned, so UTF-8 bytes above 0x7F pass; as signed values they could be negative
    // and count as below 0x20.
    if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        return false;
    return name.find_first_of("/\\:") == std::string::npos;
}

bool isGameStateFileName(const std::string& name) {
    const std::string low = lower(name);
    // A match at position 0 only, so "qirngame.db-wal" is caught and "my_qirngame.db" is not. The
    // prefixes must be lower case, since the name has been lowered.
    return std::any_of(std::begin(kStatePrefixes), std::end(kStatePrefixes),
                       [&low](const char* prefix) { return low.rfind(prefix, 0) == 0; });
}

bool isSafeRelativePath(const std::string& path) {
    if (path.empty())
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // An empty part fails too, which refuses "/a", "a//b" and "a/".
        if (!isPlainFileName(part))
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

} // namespace net
