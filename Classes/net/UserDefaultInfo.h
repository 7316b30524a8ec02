#pragma once
// The player's save record as the account service keeps it: the copy of the essentials that goes to the cloud after
// wins, losses and purchases and comes back at a login on another device. The local record is rebuilt from the live
// player data before every use; its profile part (nickname, the three gift flags, the avatar record) is stored under
// keys of its own by the account service's `save`.
//
// The record deliberately leaves out no-ads, the battle pass, energy, mail, events and the level scores: taking a
// cloud record sets every level score to 0, and the last writer wins.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zorm {

// The avatar icons and frames the player has unlocked beyond the free ones, and the chosen icon and frame.
struct IconAndIconFrameInfo {
    std::set<int32_t> iconIds;
    std::set<int32_t> frameIds;
    int32_t currentIcon = 0;
    int32_t currentFrame = 0;
};

struct UserDefaultInfo {
    int32_t unlockLevelId = 0;
    bool hasFBGift = false;
    bool hasFirstBuyNormalVIPGift = false;
    bool hasFirstBuyLifeLongVIPGift = false;
    // Item type to count: the coins, the nine boosters, the second currency.
    std::map<int32_t, int32_t> items;
    std::vector<int8_t> levelStars;
    std::vector<int32_t> levelScores;
    IconAndIconFrameInfo iconInfo;
    int32_t starBoxNum = 0;
    std::string nickname;
    bool firstValueGiftCanShow = true;
    bool firstSuperGiftCanShow = true;
    std::string version = "0.0.0";
    std::map<int32_t, int32_t> goldLandmarks;

    int countStars() const;
    int getItemCount(int32_t type) const;
};

// The record's JSON, without spaces. Level scores and the two gift-show flags are not written.
std::string buildUserDefaultInfoJson(const UserDefaultInfo& record);
// Starts from the defaults and takes each member that has the right type. Text that is no JSON object gives the
// defaults with the social gift and the first normal VIP gift set.
UserDefaultInfo parseUserDefaultInfo(const std::string& text);

// One social-network user; a field the social side does not give stays empty.
struct FBInfo {
    std::string id;
    std::string name;
    std::string pictureUrl;
};

} // namespace zorm
