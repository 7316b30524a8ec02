#pragma once
// The three leaderboards the game shows (global, VIP and the player's friends) and the friends' best scores of the
// current level. The service posts the player's packed score, pulls each board's first page and then pages of 100
// as the list is scrolled, up to rank 500, keeps the server's record counts, counts how far the player rose on the
// global board, keeps each board in a cache file, and downloads the pictures of the players shown. The forms only
// read the lists and call the operations here.
//
// The request flags ("this board is owed a pull", "the score is owed a post") belong to the account service, which
// sets them at login and stores them; the slots of `RankWorld` reach them. Left empty (tests, a build without the
// account service), the service keeps its own flags, all owed at start.
//
// Other players' texts reach the cache files, whose rows are split at "," and "|": those two characters are written
// as spaces, so a nickname can neither shift fields nor add rows. A user id names a picture file, so an id that is
// no plain file name never becomes a path.

#include "Classes/net/DataServerManager.h"

#include "Classes/zormCore/component/base/SingletonT.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zorm {

enum class RankType : int32_t { Global = 0, Vip = 1, Friends = 2 };

// One row of a level's friends ranking.
struct LevelScoreRankInfo {
    std::string userId;
    int32_t rank = 0;
    std::string nickname;
    int32_t score = 0;
    int8_t iconId = 0;
    int8_t frameId = 0;
    std::string pictureUrl;
};

// What the boards need of the account service. An empty slot does what its comment says.
struct RankWorld {
    // The host's social login. Empty: the host is asked.
    std::function<bool()> isLogin;
    // The social friends. Empty: none.
    std::function<std::vector<FBInfo>()> friends;
    // The account service's need-request flags by number; setting one also writes the flags. Empty: the service's
    // own flags.
    std::function<bool(int flag)> needFlag;
    std::function<void(int flag, bool value)> setNeedFlag;
};
RankWorld& rankWorld();

class RankBoards : public zq::SingletonT<RankBoards> {
    friend class zq::SingletonT<RankBoards>;

public:
    // The need-request flags the boards use, as the account service numbers them.
    enum NeedFlag : int {
        kPostScore = 0,
        kPullGlobal = 1,
        kPullVip = 3,
        kPullFriends = 4,
        kCountGlobal = 5,
        kCountVip = 6,
        kDeleteVipRow = 7,
        kNeedFlagCount = 8
    };

    static constexpr const char* kRefreshRankUI = "RefreshRankUI";
    static constexpr const char* kReInitRankHeight = "ReInitRankHeight";
    static constexpr const char* kGlobalTag = "Rank_ALL";
    static constexpr const char* kVipTag = "Rank_VIP";
    static constexpr const char* kLevelTag = "Rank_LEVEL";
    static constexpr const char* kScoreNotHigher = "notice :score do not match order";
    static constexpr int kPageRows = 100;
    static constexpr int kMaxRank = 500;
    static constexpr int kMaxCountShown = 499;
    static constexpr int kLevelShift = 16;
    static constexpr const char* kCacheFiles[] = {"RankGlobalJson.json", "RankVIPJson.json", "RankFriendsJson.json"};

    // --- the boards
    void requestRankDatas(RankType type, int start, int end, int period);
    void requestRankDatasByStage(RankType type, int start, int end, int period);
    void pullRankDynamic(RankType type, int index);
    void requestRankRecordCount();
    bool isRankCountBiggerMaxCount(RankType type) const;
    void resetRankCountBiggerMaxCount(RankType type);
    // The server's row count of a board, as last fetched (stored; the account service resets it each day).
    int rankCount(RankType type) const;
    void postToAllRank();
    // At login, at restart and from the ranking form: posts the score when owed, then each board from the server
    // when owed, else from its cache file when `fromFile`. `done` is kept for callers and never called.
    void pullFromAllRank(bool fromFile, std::function<void()> done);
    void pullFriendsRankInfo();
    void runPullRankAgain();
    // Empties the three lists: a login with another social id than the last one.
    void resetCaches();

    const RankingInfo* getRankInfo(int type, int index) const;
    int getRankSize(int type) const;
    RankingInfo getSelfRankInfo(int rank) const;
    const std::vector<RankingInfo>& rows(RankType type) const { return rows_[index(type)]; }
    RankType shownType() const { return shown_; }
    void setShownType(RankType type) { shown_ = type; }

    // --- the cache files
    std::vector<RankingInfo> readRankFromFile(RankType type) const;
    void saveRankToFile(RankType type, const std::vector<RankingInfo>& rows) const;
    static std::string cacheText(const std::vector<RankingInfo>& rows);
    static std::vector<RankingInfo> parseCacheText(const std::string& text);

    // --- the rise on the global board
    void setRankUp(int rank);
    void resetRankUP();

    // --- the friends' scores of one level
    void setLevelScoreToRank(int levelId, int score);
    void getLevelScoreFromRank(int levelId, std::function<void(const std::vector<LevelScoreRankInfo>&)> callback);
    LevelScoreRankInfo getSelfLevelScore(int levelId) const;
    const std::vector<LevelScoreRankInfo>& levelScores() const { return levelScores_; }
    bool isShowLevelScoreRank() const;
    void setShowLevelScoreRank(bool show);
    // The packaged computer players of the level ranking: per level (a member named by its id), icon id -> nickname.
    static std::vector<std::pair<std::string, std::map<int8_t, std::string>>> parseLevelScoreRankDefaultPlayerInfos();
    static std::map<int8_t, std::string> parseLevelScoreRankDefaultPlayerInfos(int levelId);

    // --- pictures
    // Writable path + id + ".png"; empty for an id that is no plain file name (a separator, "..", a NUL).
    static std::string getFBImagePath(const std::string& userId);
    void downloadFBImage(const std::string& url, const std::string& userId, bool skipWhenPresent);
    void downloadIcon(bool own, bool skipWhenPresent);
    bool isDownloading(const std::string& userId) const { return downloading_.count(userId) != 0; }

    // --- the packed score
    static uint64_t dataToPost(int unlockLevelId, int totalStars) {
        return (static_cast<uint64_t>(unlockLevelId) << kLevelShift) + static_cast<uint64_t>(totalStars);
    }
    static int getLevelFromPullData(uint64_t score) { return static_cast<int>((score >> kLevelShift) & 0xFFFF); }
    static int getStarsFromPullData(uint64_t score) { return static_cast<int>(score & 0xFFFF); }
    // A board reply's row; an icon id of 0 is drawn at random from 1 to `icons` - 1.
    static RankingInfo rowFromReply(const zq::LeaderBoardData& data, int icons);

    bool isLogin() const;
    bool needFlag(NeedFlag flag) const;
    void setNeedFlag(NeedFlag flag, bool value);

protected:
    RankBoards() = default;

private:
    enum Busy : int {
        kBusyLevelScore = 3,
        kBusyPost = 4,
        kBusyGlobal = 5,
        kBusyVip = 7,
        kBusyFriends = 8,
        kBusyCountGlobal = 9,
        kBusyCountVip = 10
    };
    static int index(RankType type) { return static_cast<int>(type); }
    std::vector<RankingInfo> selfOnlyList() const;
    void storeFriends(std::vector<RankingInfo> rows);
    void afterBoardPage(RankType type);
    void pullVipStep(bool fromFile);
    void downloadRowPictures(const std::vector<RankingInfo>& rows, std::size_t from);
    void refreshIfShown(RankType type) const;
    int avatarIconCount() const;

    std::array<std::vector<RankingInfo>, 3> rows_;
    std::vector<LevelScoreRankInfo> levelScores_;
    std::set<int> busy_;
    std::set<std::string> downloading_;
    std::array<bool, kNeedFlagCount> ownFlags_ = {true, true, true, true, true, true, true, true};
    RankType shown_ = RankType::Global;
};

} // namespace zorm
