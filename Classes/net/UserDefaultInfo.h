#pragma once
// The player's own save record as the account service keeps it on the device. It holds the profile: the nickname, the
// three gift flags and the avatar record, each stored under a key of its own by the account service's `save`.

#include <cstdint>
#include <set>
#include <string>

namespace zorm {

// The avatar icons and frames the player has unlocked beyond the free ones, and the chosen icon and frame.
struct IconAndIconFrameInfo {
    std::set<int32_t> iconIds;
    std::set<int32_t> frameIds;
    int32_t currentIcon = 0;
    int32_t currentFrame = 0;
};

struct UserDefaultInfo {
    std::string nickname;
    bool hasFBGift = false;
    bool hasFirstBuyNormalVIPGift = false;
    bool hasFirstBuyLifeLongVIPGift = false;
    IconAndIconFrameInfo iconInfo;
};

// One social-network user; a field the social side does not give stays empty.
struct FBInfo {
    std::string id;
    std::string name;
    std::string pictureUrl;
};

} // namespace zorm
