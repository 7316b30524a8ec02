#pragma once
// The account, cloud-save and leaderboard service over the game API client. It holds the service's own six requests
// (nicknames, the friends board, level scores, removing a board row), the player's public profile
// (DataServerProfile.cpp, DataServerNames.cpp: the avatar icon and frame with the unlocked sets, the nickname, the
// extra-info text that carries them to other players, random names, the share reward), the social login with its
// chain of requests (DataServerAccount.cpp) and the cloud save (DataServerCloud.cpp).
//
// A login runs: the host's social login succeeded -> `login` -> registration when this id never registered here ->
// the cloud pull -> the cloud record is taken apart: nothing stored, the local record goes up; behind or level with
// this device, it is dropped; ahead, the conflict dialog "fbconflict" lets the player choose. Every failure on the way
// (no answer, a slow one, an error, a body that makes no sense) ends in `loginFailCallback`: the failure tip shows and
// the forms get their touch back, and neither save is touched. While a login runs, the uploads after wins, losses and
// purchases send nothing, so that only the player's choice decides which copy wins.
//
// Unlike the client's own requests, these take the server address and the app id from the network configuration at
// each call. A failed transfer answers (false, "connect timeout") and an unreadable body (false, "server error"), with
// an empty list where the callback takes one.

#include "Classes/net/AccountWorld.h"
#include "Classes/net/ExtraInfo.h"
#include "Classes/net/ServerFunction.h"
#include "Classes/net/UserDefaultInfo.h"

#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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
    // The profile choices of the avatar picker and the registration form; each is saved at once.
    void setCurrentIcon(int32_t iconId);
    void setCurrentFrame(int32_t frameId);
    void setLocalNickname(const std::string& nickname);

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

    // --- account and login
    enum class LoginState : int32_t { None = 0, LoggedIn = 1, Failed = 2 };
    enum class NeedRequestType : int32_t {
        PostAllRank = 0,
        PullAllRank = 1,
        CloudUploaded = 2,
        PullVipRank = 3,
        PullFriendsRank = 4,
        AllRankCount = 5,
        VipRankCount = 6,
        DeleteVipRow = 7,
        Count = 8
    };
    enum class HttpRequestRunningFlag : int32_t {
        Register = 0,
        CloudPull = 1,
        CloudUpload = 2,
        LevelScorePull = 3,
        AllScorePost = 4,
        AllRankPull = 5,
        VipRankPull = 7,
        FriendsRankPull = 8,
        AllRankCount = 9,
        VipRankCount = 10,
    };

    static constexpr const char* kLoadingForm = "loading";
    static constexpr const char* kLoginTipForm = "tips_8";
    static constexpr const char* kConflictForm = "fbconflict";
    // The loading form gives a login 10 of its half-second ticks.
    static constexpr float kLoginTimeoutSeconds = 5.0f;

    // The whole start-up load: the stored account flags (reset on a new day), the need-request flags, the rank
    // keys, the registered flag, the profile and the local record.
    void load();
    // The host reports a successful social login.
    void login();
    void funcForLogin();
    void initFBInfos();
    void initFBFriendsInfo();
    void initUserInfo();
    void runNetRequest();
    void requestDatasForInit();
    void loginFailCallback();
    void logout();
    // The cover is done: a remembered login is taken up again without a fetch.
    void initLoginForRestart();
    // Pops up "tips_8" with its success or failure line; `closed` runs when it closes.
    void showLoginTip(bool success, std::function<void()> closed);

    void resetFlags();
    void saveFlags() const;
    void loadFlags();
    void setNeedRequestFuncFlags(NeedRequestType type, bool value, bool save);
    bool getNeedRequestFuncFlag(NeedRequestType type) const { return needRequest_[static_cast<int>(type)]; }
    void resetHttpRequestRunningFlag() { busy_.clear(); }
    bool getHttpRequestRunningFlag(HttpRequestRunningFlag kind) const;
    void setHttpRequestRunningFlag(HttpRequestRunningFlag kind, bool value);

    LoginState getLoginState() const { return loginState_; }
    bool isLoginDone() const { return loginDone_; }
    bool isLastLoginSuccess() const { return lastLoginSuccess_; }
    const std::string& getLastLoginId() const { return lastLoginId_; }
    bool isNeedSyncCloud() const { return needSyncCloud_; }
    bool isConflictPending() const { return conflictPending_; }
    // From the start of a login until it fails, ends without a conflict, or a button of the conflict dialog is
    // pressed.
    bool isLoginRunning() const { return loginRunning_; }
    const std::vector<FBInfo>& getFriends() const { return friends_; }
    int32_t getRecordDay() const { return recordDay_; }
    // Where the picture of a user is kept: writable path + id + ".png"; empty for an id that is no plain file name.
    static std::string getFBImagePath(const std::string& userId);
    // The social picture of the logged-in player, when one was downloaded; else empty.
    std::string ownPicturePath() const;

    // --- cloud save
    void buildUserDefaultInfo();
    // `local` false: the held cloud record, or the local one when none is held.
    const UserDefaultInfo& getUserDefaultInfo(bool local) const;
    bool hasCloudRecord() const { return cloudRecord_.has_value(); }
    void synchronizeToCloud(ResultCallback callback);
    // Takes the held cloud record; false (and nothing changes) unless logged in.
    bool synchronizeToLocal();
    void clearTempCloudUserDefault(bool take);
    void requestUserDefaultDatasForInit(std::function<void()> done);
    void compareToBeforeLocalInfo();
    void reinstallFuncForCloudPlayer();
    // The conflict dialog's buttons: the login no longer holds the uploads back.
    void conflictSettled() { loginRunning_ = false; }

    static constexpr int kStarBoxSteps[] = {10, 20, 30, 40};
    // How many running sums of the star-chest steps lie below `stars`.
    static int starBoxLimitFor(int stars);

protected:
    DataServerManager() = default;

private:
    void startLoginWatch();
    void stopLoginWatch();
    void finishLogin(bool cloudTaken);
    void cancelConflict();
    void uploadAtLogin(std::function<void()> done);
    // A reply that arrives after the login was given up: the state returns to none and nothing else happens.
    bool repliedTooLate(HttpRequestRunningFlag kind);
    void writeAccountKeys() const;
    static bool isLoggedInToHost();

    LoginState loginState_ = LoginState::None;
    std::vector<FBInfo> friends_;
    std::optional<UserDefaultInfo> cloudRecord_;
    int32_t recordDay_ = 0;
    bool conflictPending_ = false;
    bool loginDone_ = false;
    bool loginRunning_ = false;
    bool needSyncCloud_ = true;
    bool needCheckRank_ = true;
    bool readRankFromFile_ = false;
    int32_t globalRankCount_ = 0;
    int32_t vipRankCount_ = 0;
    int32_t lastRank_ = 0;
    int32_t rankRise_ = 0;
    bool showRankChange_ = false;
    bool showLevelScoreRank_ = true;
    bool needRequest_[static_cast<int>(NeedRequestType::Count)] = {true, true, true, true, true, true, true, true};
    std::map<int32_t, bool> busy_;
    std::string lastLoginId_;
    bool lastLoginSuccess_ = false;
    std::mutex recordMutex_;
    std::mutex syncMutex_;
    // Replies of this login check that the service still exists and that no later login began meanwhile.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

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
