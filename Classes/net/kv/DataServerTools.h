#pragma once
// The client of the older key-value data server: the player's id there (looked up by device and platform), string
// and JSON values by key, score boards, user files and the server time. Every request but the login and the time
// carries a signed block of identity fields whose token is an MD5 digest over the user id, the host's data-server
// word, the app id, the device id and the server time.
//
// Each request is a form POST to `serverURL` + its path, and the caller's callback receives the engine's reply as it
// came; nothing is retried. The server's address is a setting; while it is empty requests go to the bare path and
// fail as a refused connection would.

#include "engine/io/HttpClient.h"

#include <cstdint>
#include <functional>
#include <string>

class DataServerTools {
public:
    using Callback = std::function<void(const eng::HttpResponse& reply)>;

    enum class PlatFormType : int32_t { Facebook = 1, Twitter = 2, Google = 3 };
    enum class RequestCommand : int32_t {
        Login = 0,
        UploadString = 1,
        UploadJson = 2,
        GetString = 3,
        GetJson = 4,
        GetAllJson = 5,
        SubmitScore = 6,
        RankAroundUser = 7,
        RankList = 8,
        UserScore = 9,
        UserRankIdx = 10,
        UploadFile = 11,
        FileUrl = 12,
        FriendsRank = 13,
        SubmitLimited = 14,
        DeleteRankUser = 15,
        ServerTime = 16
    };

    // The host's configuration keys of the identity.
    static constexpr int kAppIdKey = 1;
    static constexpr int kVerCodeKey = 8;
    static constexpr int kDeviceKey = 11;
    static constexpr int kMaxRankCount = 1000;
    static constexpr int kMaxFixedLength = 5000;

    static inline std::string serverURL;
    static inline std::string user_ID;
    static inline int32_t serverTimestamp = 0;

    static std::string getUrl(RequestCommand command);
    static std::string getPlatform(PlatFormType type);
    static std::string getConfig(const std::string& userId);
    static void send(const std::string& url, const std::string& body, Callback callback);
    // The reply's integer "status", or -1; on status 1 with a text "data", that text becomes the user id.
    static int initUserID(const std::string& replyText);
    static const std::string& getUserID() { return user_ID; }
    static std::string getVerCode();
    static std::string getDeviceUID();
    static std::string getAPPID();
    static std::string getUUID() { return getDeviceUID(); }

    static void login(Callback callback, PlatFormType platform);
    static void uploadStringData(const std::string& userId, const std::string& key, const std::string& value,
                                 Callback callback, int expire);
    static void uploadJsonData(const std::string& userId, const std::string& key, const std::string& json,
                               Callback callback, int expire);
    static void requestStringData(const std::string& userId, const std::string& key, Callback callback);
    static void requestJsonData(const std::string& userId, const std::string& key, const std::string& subKey,
                                Callback callback);
    static void requestAllJsonData(const std::string& userId, const std::string& key, Callback callback);
    static void submitScore(const std::string& userId, const std::string& boardKey, int score, Callback callback,
                            int expire);
    static void requestRankListAroundUser(const std::string& userId, const std::string& boardKey, Callback callback,
                                          int start, int end, int order);
    static void requestRankList(const std::string& userId, const std::string& boardKey, Callback callback, int order,
                                int count);
    static void requestUserScore(const std::string& userId, const std::string& boardKey, Callback callback);
    static void requestUserRankIdx(const std::string& userId, const std::string& boardKey, Callback callback);
    static void uploadUserFile(const std::string& userId, const std::string& localName, const std::string& fileName,
                               Callback callback, int expire);
    static void requestUserFileUrl(const std::string& userId, const std::string& fileName, Callback callback);
    static void requestFriendRankList(const std::string& userId, const std::string& boardKey,
                                      const std::string& friendIds, Callback callback, PlatFormType platform,
                                      int order);
    static void submitScoreLimitCount(const std::string& userId, const std::string& boardKey, int score,
                                      Callback callback, int maxLength);
    static void deleteRankUser(const std::string& userId, const std::string& boardKey, Callback callback);
    // A successful, non-empty reply read as an integer becomes the server time, then `callback` runs.
    static void requestServerTime(std::function<void()> callback);
};
