/*
 * Builds the addresses and form bodies of the game API calls and hands them to `net::send`.
 * `initConfig`, or `setAppConfig` in its place, has to run first, because the API addresses start
 * with the base address held in `config_`. Whatever goes out passes through `request`, which wraps
 * the caller's callback so that it also gets the shared HTTP client. Replies are passed on unread,
 * so checking the status and the error is left to the callback.
 */
#include "Classes/net/Network.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/net/FormText.h"
#include "Classes/net/Md5.h"
#include "Classes/net/Transport.h"

#include <cstdlib>

namespace {

using bridge::ConfigKey;
using net::printfText;
using net::urlEncode;

constexpr const char* kRedeemPath = "/redcode/authRedCode";
constexpr const char* kCampaignPath = "/campaign/getCampaignInfo";
constexpr const char* kActivityPath = "/campaign/getCampaignFunctionInfo";
constexpr const char* kTimePath = "/index/getTime";

std::string configText(ConfigKey key) {
    return bridge::host().getConfig(key);
}

// A key the host does not give keeps what the field held.
void readInto(std::string& field, ConfigKey key) {
    std::string value = configText(key);
    if (!value.empty())
        field = std::move(value);
}

// The pointer lasts only as long as the string. In `c(urlEncode(x))` the temporary lives until the
// end of the full expression, so it still exists while `printfText` reads it; a stored result of
// such a call would dangle.
const char* c(const std::string& s) {
    return s.c_str();
}

} // namespace

void Network::initConfig() {
    // An empty answer from the host overwrites the base address, which then falls back to the
    // built-in one, whereas the fields below keep their earlier value. A second call can therefore
    // drop a configured base address but not the app id.
    config_.baseUrl = configText(ConfigKey::ApiBaseUrl);
    if (config_.baseUrl.empty())
        config_.baseUrl = config_.builtInBaseUrl;
    readInto(config_.appId, ConfigKey::AppId);
    readInto(config_.userId, ConfigKey::DeviceId);
    readInto(config_.gameVersion, ConfigKey::GameVersion);
    readInto(config_.country, ConfigKey::Country);
    readInto(config_.language, ConfigKey::Language);
    readInto(config_.apiVersion, ConfigKey::ApiVersion);
    eng::HttpClient::getInstance().setTimeoutForConnect(kStartConnectSeconds);
}

void Network::request(eng::HttpMethod method, const std::string& url, const std::string& body, Callback callback) {
    eng::HttpRequest r;
    r.method = method;
    r.url = url;
    r.body = body;
    // An empty callback is left unset, because calling an empty `std::function` throws
    // `std::bad_function_call`.
    if (callback)
        r.callback = [callback = std::move(callback)](const eng::HttpResponse& reply) {
            callback(eng::HttpClient::getInstance(), reply);
        };
    net::send(std::move(r));
}

// Encoding keeps a "&" or "=" in the typed code from splitting the form into extra fields: "A&B"
// travels as "A%26B".
void Network::sumbitCDkey(const std::string& code, Callback callback) {
    request(eng::HttpMethod::Post, config_.baseUrl + kRedeemPath,
            printfText("&appid=%s&uid=%s&redcode=%s", c(urlEncode(config_.appId)), c(urlEncode(config_.userId)),
                       c(urlEncode(code))),
            std::move(callback));
}

void Network::loadPaymentData(int lid, Callback callback) {
    request(
        eng::HttpMethod::Post, config_.baseUrl + kCampaignPath,
        printfText("&appid=%s&lid=%d&version=%s", c(urlEncode(config_.appId)), lid, c(urlEncode(config_.gameVersion))),
        std::move(callback));
}

void Network::resquestActConfig(const std::string& tag, Callback callback) {
    // The tags arrive joined by an encoded "|"; encoding that again would send "%257C".
    request(eng::HttpMethod::Get,
            config_.baseUrl + kActivityPath +
                printfText("?appid=%s&tag=%s&version=%s", c(urlEncode(config_.appId)),
                           c(net::urlEncodeKeepingEscapes(tag)), c(urlEncode(config_.gameVersion))),
            {}, std::move(callback));
}

void Network::getTime(Callback callback) {
    request(eng::HttpMethod::Get, config_.baseUrl + kTimePath, {}, std::move(callback));
}

// The address is used whole, without the configured base, so it has to be absolute.
void Network::downloadImage(const std::string& url, Callback callback) {
    if (url.empty())
        return;
    request(eng::HttpMethod::Get, url, {}, std::move(callback));
}

void Network::send(const std::string& url, const std::string& body, const std::string&, Callback callback) {
    // This is set on the shared client and not on the request, so it is not tied to this one call.
    eng::HttpClient::getInstance().setTimeoutForConnect(kSendConnectSeconds);
    request(eng::HttpMethod::Post, url, body, std::move(callback));
}

// `atoi` keeps only the leading digits of the game version: "12" goes out as 12, "1.4.2" as 1, and
// a text that starts with a letter as 0. The campaign requests send the version as text instead.
void Network::synAssetExLevelInfo(int dataVersion, Callback callback) {
    request(eng::HttpMethod::Post,
            printfText("%s/Level/getLevel?apiversion=%s&appid=%s&gameversion=%d&dataversion=%d&land=%s&language=%s",
                       c(config_.baseUrl), c(urlEncode(config_.apiVersion)), c(urlEncode(config_.appId)),
                       std::atoi(config_.gameVersion.c_str()), dataVersion, c(urlEncode(config_.country)),
                       c(urlEncode(config_.language))),
            {}, std::move(callback));
}

void Network::requestFaceBookleaderboard(int boardId, const std::string& userIds, Callback callback) {
    request(eng::HttpMethod::Post,
            printfText("%s/Level/getFbList?apiversion=%s&appid=%s&uids=%s&leaderboardId=%d&land=%s&language=%s",
                       c(config_.baseUrl), c(urlEncode(config_.apiVersion)), c(urlEncode(config_.appId)),
                       c(urlEncode(userIds)), boardId, c(urlEncode(config_.country)), c(urlEncode(config_.language))),
            {}, std::move(callback));
}

void Network::sumbitFaceBookleaderboard(int boardId, const std::string& userId, int score, Callback callback) {
    request(eng::HttpMethod::Post,
            printfText("%s/Level/setFbScore?apiversion=%s&appid=%s&uid=%s&leaderboardId=%d&score=%d&token=%s&land=%s"
                       "&language=%s",
                       c(config_.baseUrl), c(urlEncode(config_.apiVersion)), c(urlEncode(config_.appId)),
                       c(urlEncode(userId)), boardId, score, c(scoreToken(userId)), c(urlEncode(config_.country)),
                       c(urlEncode(config_.language))),
            {}, std::move(callback));
}

void Network::synActivityInfo(Callback callback) {
    request(eng::HttpMethod::Post,
            printfText("%s/Level/getActList?apiversion=%s&appid=%s&land=%s&language=%s", c(config_.baseUrl),
                       c(urlEncode(config_.apiVersion)), c(urlEncode(config_.appId)), c(urlEncode(config_.country)),
                       c(urlEncode(config_.language))),
            {}, std::move(callback));
}

// These two have no server; they fail at once, as a request without an address does.
void Network::uploadUserData(const std::string& data, Callback callback) {
    request(eng::HttpMethod::Post, {}, data, std::move(callback));
}

void Network::downloadUserData(Callback callback) {
    request(eng::HttpMethod::Post, {}, {}, std::move(callback));
}

// The user id is hashed raw, while the address carries it URL-encoded: the id "a b" is hashed as
// "a b_" followed by the word. The result is plain hex digits, so it goes into the address without
// encoding.
std::string Network::scoreToken(const std::string& userId) {
    return net::md5Hex(userId + "_" + bridge::host().secretWord(bridge::SecretWord::ScoreToken));
}
