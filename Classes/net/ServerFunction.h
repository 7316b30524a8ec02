#pragma once
// The client of the game API server: the player's identity there (app id, user id, nickname, version, language,
// country code, the extra data shown to other players) and one form-encoded POST per operation, whose JSON reply is
// read and handed to the caller's callback on the main thread.
//
// Every reply is read in one order: a transfer that failed, or an HTTP status other than 200 where the request does not
// accept one, is "connect timeout"; a body that is not JSON is "server error"; then the request's own rule over
// "status" and "msg". A reply that lacks a field an operation needs fails; it never leaves the caller waiting. No
// request is retried, and requests identify the player by "uid" alone.
//
// The account service derives from this client. Until `initConfig` has run, the operations that need the identity send
// nothing and never call back.

#include "engine/io/HttpClient.h"

namespace eng {
class Texture2D;
}

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zq {

using LanguageID = int32_t;

// The period of a leaderboard; the game uses only AllTime.
enum class LeaderBoradType : int32_t { AllTime = 0, Month = 1, Week = 2, Day = 3 };

// One row of a leaderboard reply.
struct LeaderBoardData {
    int32_t rank = 0;
    std::string userId;
    std::string countryCode;
    std::string nickname;
    // The JSON text of the row's "extraData" value: a string keeps its quotes.
    std::string extraData;
    uint64_t score = 0;
};

class ServerFunction {
public:
    using ResultCallback = std::function<void(bool ok, const std::string& message)>;
    using RowsCallback =
        std::function<void(bool ok, const std::string& message, const std::vector<LeaderBoardData>& rows)>;
    using DataCallback = std::function<void(bool ok, const std::string& message, const std::string& data)>;
    using CountCallback = std::function<void(bool ok, int count)>;
    using TransferCallback = std::function<void(eng::HttpClient& client, const eng::HttpResponse& reply)>;

    static constexpr const char* kConnectTimeout = "connect timeout";
    static constexpr const char* kServerError = "server error";
    static constexpr LanguageID kDefaultLanguage = 4;
    static constexpr const char* kDefaultCountry = "WW";
    // The built-in address of the game API server. There is none: every address is a setting, and a client left without
    // one fails its requests at once, as a refused connection.
    static constexpr const char* kBuiltInBaseUrl = "";

    // Request tags, in the order the client keeps them.
    enum class Tag {
        Feedback,
        Reply,
        Delete,
        Announcement,
        HrLamp,
        Email,
        LevelActivity,
        RegistUser,
        CommitScore,
        GetCountryCode,
        Count
    };
    static const char* tagText(Tag tag);

    // Sends the country-code request at once, without registration afterwards.
    ServerFunction();
    virtual ~ServerFunction();
    ServerFunction(const ServerFunction&) = delete;
    ServerFunction& operator=(const ServerFunction&) = delete;

    // Stores the identity and the address, asks for the country code and marks the client configured; with
    // `registerUser` it also registers the player.
    void initConfig(const std::string& appId, const std::string& userId, const std::string& nickname,
                    const std::string& version, LanguageID language, const std::string& baseUrl, bool registerUser);

    // "/rank/setUserInfo": succeeds on "status" 1 or -1003 (already registered).
    void registerUserInfo(ResultCallback callback);
    // The same, only marking the player registered on success.
    void registerUserInfo();

    // "/rank/setRaktype". The player's user info goes with it, carrying the extra data.
    void postRankScore(uint64_t score, const std::string& tag, LeaderBoradType type, ResultCallback callback,
                       bool cover = false, bool sendCover = false);
    // "/rank/getUserRakInfo", places start to end.
    void pullRankData(const std::string& tag, LeaderBoradType type, int start, int end, RowsCallback callback);
    // "/rank/getAroundUserRakInfo": rows around the player's own place.
    void pullRankDataByAround(const std::string& tag, LeaderBoradType type, int length, RowsCallback callback);
    // "/cloud/setUserData" with the cloud-save JSON.
    void postUserDefaultData(const std::string& data, ResultCallback callback);
    // "/cloud/getUserData": the stored record's JSON text, or empty data when none is stored.
    void pullUserDefaultData(DataCallback callback);
    // "/rank/getRecordCount": the number of rows of a board, or (false, -1).
    void getRecordCount(LeaderBoradType type, const std::string& tag, CountCallback callback);

    // Operations the game does not call. Their replies are handed over as they came; `getServerTime` reads a 200
    // reply's body as Unix seconds and gives 0 for anything else.
    void postFeedback(const std::string& feedback, TransferCallback callback);
    void pullReply(TransferCallback callback);
    void notifyServerDeleteFeedback(const std::string& hashKey, TransferCallback callback);
    void pullAnnouncement(int lid, TransferCallback callback);
    void pullHrLamp(int lid, TransferCallback callback);
    void pullEmailData(int lid, TransferCallback callback);
    void notifyServerDeleteEmail(const std::string& id, TransferCallback callback);
    void pullActiveInfo(int lid, TransferCallback callback);
    void pullLevelActivityData(TransferCallback callback);
    void pullRankIncentive(const std::string& tag, int lid, LeaderBoradType type, TransferCallback callback);
    void pullRankIncentiveConfig(const std::string& tag, int lid, LeaderBoradType type, TransferCallback callback);
    void notifyServerDeleteRankIncentive(const std::string& tag, LeaderBoradType type, const std::string& key,
                                         TransferCallback callback);
    void postChallengeResult(const std::string& tag, LeaderBoradType type, const std::string& selfUid,
                             const std::string& selfInfo, const std::string& foeUid, const std::string& foeInfo,
                             TransferCallback callback);
    void pullChallengeRank(const std::string& tag, LeaderBoradType type, TransferCallback callback);
    void sumbitCDkey(const std::string& code, TransferCallback callback);
    void getServerTimeRange(TransferCallback callback);
    void getServerTime(std::function<void(uint64_t unixSeconds)> callback);
    // The server of the challenge board. A setting; empty means the game API server.
    void setChallengeServerUrl(const std::string& url) { challengeServerUrl_ = url; }

    // The transfers under every operation. The body goes only when `length` is above 0.
    void sendPostRequest(const std::string& url, const std::string& body, std::size_t length, const std::string& tag,
                         TransferCallback callback);
    void sendGetRequest(const std::string& url, const std::string& tag, TransferCallback callback);
    // A picture by URL, for texts that show one: fetched, decoded and kept in the texture cache under the URL. The
    // callback gets the texture, or null when the transfer or the decoding failed.
    void cacheImage(const std::string& url, std::function<void(eng::Texture2D* texture)> callback);

    // The "type" text of a board period: {"allrak":"allrak"}, {"month":"YYYYMM"}, ...; empty for other values.
    static std::string getExData(LeaderBoradType type);

    // The geolocation service that gives the country code ("/json/" is asked of it). A setting; empty means the game
    // API server itself, which answers that path too.
    void setCountryServiceUrl(const std::string& url) { countryServiceUrl_ = url; }

    void setExtraData(const std::string& extraData) { extraData_ = extraData; }
    void setNickname(const std::string& nickname) { nickname_ = nickname; }
    void setUserId(const std::string& userId) { userId_ = userId; }
    void setRegistered(bool registered) { registered_ = registered; }
    const std::string& getBaseUrl() const { return baseUrl_; }
    const std::string& getAppId() const { return appId_; }
    const std::string& getUserId() const { return userId_; }
    const std::string& getNickname() const { return nickname_; }
    const std::string& getVersion() const { return version_; }
    LanguageID getLanguage() const { return language_; }
    const std::string& getCountryCode() const { return countryCode_; }
    const std::string& getExtraData() const { return extraData_; }
    bool isConfigured() const { return configured_; }
    bool isRegistered() const { return registered_; }

protected:
    // base URL + path + "?appid=" + app id.
    std::string apiUrl(const std::string& path) const;
    // The user-info JSON: country code and nickname.
    std::string userInfo() const;

private:
    // Asks the geolocation service for the country code, then registers when `registerAfter` is set.
    void getCountryCode(bool registerAfter);
    void postForm(const std::string& url, const std::string& tag, const std::string& body, TransferCallback callback) {
        sendPostRequest(url, body, body.size(), tag, std::move(callback));
    }
    void pullRows(const std::string& path, const std::string& body, const std::string& tag, RowsCallback callback);

    std::string baseUrl_ = kBuiltInBaseUrl;
    std::string appId_;
    std::string userId_;
    std::string nickname_;
    std::string version_;
    LanguageID language_ = kDefaultLanguage;
    std::string countryCode_ = kDefaultCountry;
    std::string countryServiceUrl_;
    std::string challengeServerUrl_;
    bool configured_ = false;
    bool registered_ = false;
    std::string extraData_;
    // Replies that change this client check that it still exists.
    std::shared_ptr<ServerFunction*> self_ = std::make_shared<ServerFunction*>(this);
};

} // namespace zq
