#pragma once
// The app's server configuration, read from the host once at start-up, and the game's plain requests to the game API
// server that do not go through the account service: redeem codes, campaign data, activity switches, server time,
// pictures, and the generic POST of the league.
//
// Readers take the configuration by copying `Network::AppConfig`. Each request's callback gets the HTTP client and
// the reply and reads the reply itself; nothing here is retried. Inserted values are URL-encoded.

#include "Classes/zormCore/component/base/SingletonT.h"

#include "engine/io/HttpClient.h"

#include <functional>
#include <string>

class Network : public zq::SingletonT<Network> {
    friend class zq::SingletonT<Network>;

public:
    using Callback = std::function<void(eng::HttpClient& client, const eng::HttpResponse& reply)>;

    // The connect time-out set after the configuration is read, and the one `send` sets.
    static constexpr double kStartConnectSeconds = 10;
    static constexpr double kSendConnectSeconds = 5;
    // There is no built-in server: every address is a setting, and without one requests fail at once.
    static constexpr const char* kBuiltInBaseUrl = "";

    struct AppConfig {
        std::string builtInBaseUrl = kBuiltInBaseUrl;
        std::string baseUrl;     // host key 2
        std::string apiVersion;  // 3
        std::string appId;       // 1
        std::string country;     // 7
        std::string language;    // 6
        std::string gameVersion; // 9
        std::string userId;      // 11

        // The configured address, or the built-in one when none is configured.
        const std::string& serverUrl() const { return baseUrl.empty() ? builtInBaseUrl : baseUrl; }
    };

    // Reads the configuration from the host and sets the HTTP client's connect time-out to 10 seconds.
    void initConfig();
    AppConfig getAppConfig() const { return config_; }
    // For the start-up of tests and tools that have no host.
    void setAppConfig(const AppConfig& config) { config_ = config; }

    // "/redcode/authRedCode": a redeemed code answers "status" 200.
    void sumbitCDkey(const std::string& code, Callback callback);
    // "/campaign/getCampaignInfo".
    void loadPaymentData(int lid, Callback callback);
    // GET "/campaign/getCampaignFunctionInfo" for one tag, or several joined by "%7C", which stays as it is.
    void resquestActConfig(const std::string& tag, Callback callback);
    // GET "/index/getTime": ten digits of Unix time.
    void getTime(Callback callback);
    // GET of a picture; an empty URL sends nothing and never calls back.
    void downloadImage(const std::string& url, Callback callback);
    // POST of a ready body; the connect time-out becomes 5 seconds first. `name` is not used.
    void send(const std::string& url, const std::string& body, const std::string& name, Callback callback);
    std::string getVersion() const { return config_.gameVersion; }

    // Requests that the game does not send.
    void synAssetExLevelInfo(int dataVersion, Callback callback);
    void requestFaceBookleaderboard(int boardId, const std::string& userIds, Callback callback);
    void sumbitFaceBookleaderboard(int boardId, const std::string& userId, int score, Callback callback);
    void synActivityInfo(Callback callback);
    void uploadUserData(const std::string& data, Callback callback);
    void downloadUserData(Callback callback);

    // The token of the leaderboard-score request: the MD5 hex digest of the user id, "_" and the host's score word.
    static std::string scoreToken(const std::string& userId);

private:
    Network() = default;
    void request(eng::HttpMethod method, const std::string& url, const std::string& body, Callback callback);

    AppConfig config_;
};
