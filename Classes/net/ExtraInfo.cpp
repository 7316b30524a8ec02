/*
 * Converts a player's profile between its fields and the comma-separated text stored with a
 * leaderboard row. Writer and reader share the order of the pieces and the two character swaps, so
 * a change to one needs the same change in the other.
 */
#include "Classes/net/ExtraInfo.h"

#include "Classes/data/Tools.h"

#include <algorithm>
#include <cstdlib>

namespace zorm {

namespace {
// The values are positions in the split text, so their order is part of the format.
enum Piece : std::size_t { kFlag, kIcon, kFrame, kPicture };
} // namespace

ExtraInfo praseExtraInfo(const std::string& text) {
    ExtraInfo info;
    const auto pieces = Tools::split(text, ",");
    if (pieces.size() > kFlag)
        info.flag = std::atoi(pieces[kFlag].c_str()) != 0;
    if (pieces.size() > kIcon)
        info.iconId = std::atoi(pieces[kIcon].c_str());
    if (pieces.size() > kFrame)
        info.frameId = std::atoi(pieces[kFrame].c_str());
    if (pieces.size() > kPicture) {
        info.pictureUrl = pieces[kPicture];
        std::replace(info.pictureUrl.begin(), info.pictureUrl.end(), '-', '&');
        std::replace(info.pictureUrl.begin(), info.pictureUrl.end(), '*', '%');
    }
    return info;
}

std::string extraInfoText(int32_t iconId, int32_t frameId, const std::string& pictureUrl) {
    std::string picture = pictureUrl;
    std::replace(picture.begin(), picture.end(), '&', '-');
    std::replace(picture.begin(), picture.end(), '%', '*');
    // The comma before the closing quote keeps that quote out of a non-empty picture: it becomes a
    // fifth piece, which the reader ignores.
    return "\"0," + std::to_string(iconId) + "," + std::to_string(frameId) + "," + picture + ",\"";
}

} // namespace zorm
