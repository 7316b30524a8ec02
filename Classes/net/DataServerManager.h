#pragma once
// The account, cloud-save and leaderboard service over the game API client. So far it holds the service's own six
// requests (nicknames, the friends board, level scores, removing a board row); the account, cloud-save and board
// logic stand on them.
//
// Unlike the client's own requests, these take the server address and the app id from the network configuration at
// each call. A failed transfer answers (false, "connect timeout") and an unreadable body (false, "server error"), with
// an empty list where the callback takes one.

#include "Classes/net/ExtraInfo.h"
#include "Classes/net/ServerFunction.h"

#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <functional>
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

protected:
    DataServerManager() = default;

private:
    // The configured server (or the built-in one) + path + "?appid=" + the configured app id.
    static std::string configuredUrl(const std::string& path);
};

} // namespace zorm
