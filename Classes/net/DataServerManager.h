#pragma once
// The account, cloud-save and leaderboard service over the game API client. So far it holds the service's own six
// requests (nicknames, the friends board, level scores, removing a board row), on which the account, cloud-save and
// board logic stand, and the player's public profile (DataServerProfile.cpp, DataServerNames.cpp): the avatar icon
// and frame with the unlocked sets, the nickname, the extra-info text that carries them to other players, random
// names for the player and for computer opponents, and the reward for sharing the game.
//
// Unlike the client's own requests, these take the server address and the app id from the network configuration at
// each call. A failed transfer answers (false, "connect timeout") and an unreadable body (false, "server error"), with
// an empty list where the callback takes one.

#include "Classes/net/ExtraInfo.h"
#include "Classes/net/ServerFunction.h"
#include "Classes/net/UserDefaultInfo.h"

#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zorm {

// One board row.
struct RankingInfo {
    int32_t rank = 0;
    std::string userId;
    std::string countryCode;
    std::string nickname;
    int32_t level = 0;
    int32_t stars = 0;
    ExtraInfo extraInfo;
};

// One row of a level's scores among friends.
struct LevelScoreData {
    std::string userId;
    int32_t boardRank = 0;
    uint64_t score = 0;
};

class DataServerManager : public zq::ServerFunction, public zq::SingletonT<DataServerManager> {
    friend class zq::SingletonT<DataServerManager>;

public:
    using NicknameCallback = std::function<void(bool ok, const std::string& message, const std::string& nickname)>;
    using FriendsCallback =
        std::function<void(bool ok, const std::string& message, const std::vector<RankingInfo>& rows)>;
    using LevelScoreCallback =
        std::function<void(bool ok, const std::string& message, const std::vector<LevelScoreData>& rows)>;

    static constexpr const char* kNoData = "no data";

    // "/rank/upNickName": answers "status" and "error", not "msg".
    void postNickname(const std::string& userId, const std::string& nickname, ResultCallback callback);
    // "/rank/getNickName".
    void pullNickname(const std::string& userId, NicknameCallback callback);
    // "/rank/getFriendRank" for the user ids, joined by "|".
    void pullFriendsRankData(const std::vector<std::string>& userIds, const std::string& tag, zq::LeaderBoradType type,
                             FriendsCallback callback, bool withInfo);
    // "/rank/setFbRank".
    void postLevelScore(const std::string& userId, const std::string& tag, int levelId, int score,
                        ResultCallback callback);
    // "/rank/getFbRank".
    void pullLevelScore(const std::vector<std::string>& userIds, const std::string& tag, int levelId,
                        LevelScoreCallback callback);
    // "/rank/delRankInfo": succeeds on "status" 1 or 2.
    void deleteUserRankData(const std::string& userId, const std::string& tag, zq::LeaderBoradType type,
                            ResultCallback callback);

    // The profile's part of start-up: the last share time, the avatar tables, then the nickname (drawn at random and
    // stored when none is stored), the gift flags, the unlocked sets and the chosen icon (drawn once, from 1 on, when
    // never chosen) and frame.
    void loadProfile();
    // Stores the last share time and the local record's fields.
    void save();

    // The avatar tables: every icon and frame id of the editor animations "portraits" and "frame", true when free
    // from the start, false when the editor's avatar row lists it; and that row's third list, for the avatar picker.
    void readFromEditor();
    const std::map<int32_t, bool>& getIconTable() const { return iconTable_; }
    const std::map<int32_t, bool>& getFrameTable() const { return frameTable_; }
    const std::set<int32_t>& getThirdIds() const { return thirdIds_; }
    // Decimal ids separated by ",", empty pieces skipped; a piece that is no number reads as 0.
    static std::set<int32_t> parseIconAndIconFrameInfo(const std::string& text);
    // Ascending, each id followed by ",".
    static std::string buildIconAndIconFrameInfoString(const std::set<int32_t>& ids);
    // One table of ids 0 .. count - 1, each free unless `locked` (an id list) names it.
    static std::map<int32_t, bool> avatarTable(int count, const std::string& locked);

    bool isHeadIconFramesUnlock(int32_t frameId) const;
    // Saves only when the frame was not unlocked yet.
    void setHeadIconFramesUnlock(int32_t frameId);
    const IconAndIconFrameInfo& getIconAndIconFrameInfo() const { return localRecord_.iconInfo; }
    const UserDefaultInfo& getLocalRecord() const { return localRecord_; }

    // The stored nickname, or a random one of "rank/name.json", or "Player" and the user id; stored either way.
    std::string randNickName();
    // Every string of the packaged "rank/name.json" array, in order; empty when the file or its array is missing.
    static std::vector<std::string> getRandNameVec();
    // Cuts a name wider than `width` bytes to characters of width 1 (one byte) or 2 (more) until `width` is reached,
    // and appends "...".
    static std::string formatNickname(const std::string& name, int width);

    std::string buildExtraInfoString() const;
    void setOwnSocialInfo(const FBInfo& info) { ownInfo_ = info; }
    const FBInfo& getOwnSocialInfo() const { return ownInfo_; }

    // A share pays one energy at most once in 600 seconds, and only while logged in to the social network.
    bool isCanShare() const;
    void shareCallback();
    int32_t getLastShareTime() const { return lastShareTime_; }

    static constexpr int kShareWaitSeconds = 600;

protected:
    DataServerManager() = default;

private:
    std::map<int32_t, bool> iconTable_;
    std::map<int32_t, bool> frameTable_;
    std::set<int32_t> thirdIds_;
    FBInfo ownInfo_;
    UserDefaultInfo localRecord_;
    int32_t lastShareTime_ = 0;

    // The configured server (or the built-in one) + path + "?appid=" + the configured app id.
    static std::string configuredUrl(const std::string& path);
};

} // namespace zorm
