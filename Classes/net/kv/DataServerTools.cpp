/*
 * Builds form bodies for the data server and posts them, handing replies to the caller's callback.
 * Most calls follow one path: getConfig gives the common fields with a token, the method appends
 * its own, and post picks the address and passes both to send. The user id, the server address and
 * the server timestamp are static state. Each token uses the timestamp held at that moment, so
 * requestServerTime has to have answered before a request can carry a server time it fetched.
 */
#include "Classes/net/kv/DataServerTools.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/net/FormText.h"
#include "Classes/net/Md5.h"

#include "engine/io/FileUtils.h"

#include <rapidjson/document.h>

#include <cstdlib>

namespace {

// Indexed by the numeric value of RequestCommand, so the order here must match the enum: value 3
// gives "/Appdata/get". A path inserted in the middle shifts every one after it.
constexpr const char* kPaths[] = {
    "/User/myid",           "/Appdata/commit",         "/Appdata/hcommit",         "/Appdata/get",
    "/Appdata/hget",        "/Appdata/hgetall",        "/Appdata/setRankList",     "/Appdata/getRankRange",
    "/Appdata/getRankList", "/Appdata/getScore",       "/Appdata/getLevel",        "/Upload",
    "/Upload/getFile",      "/Appdata/getFriendsRank", "/Appdata/setFixedLenRank", "/Appdata/deleteRankUser",
    "/api/index/gettime"};

// Applied to free text in the forms, so that an "&" or "=" inside a value cannot end its field and
// begin another.
std::string enc(const std::string& text) {
    return net::urlEncode(text);
}

std::string hostConfig(int key) {
    return bridge::host().getConfig(key);
}

void post(DataServerTools::RequestCommand command, const std::string& body, DataServerTools::Callback callback) {
    DataServerTools::send(DataServerTools::getUrl(command), body, std::move(callback));
}

} // namespace

std::string DataServerTools::getUrl(RequestCommand command) {
    const auto i = static_cast<std::size_t>(command);
    // A value past the table gives the bare server address instead of a read outside the array. A
    // negative value becomes a very large size_t and is caught here as well.
    if (i >= std::size(kPaths))
        return serverURL;
    return serverURL + kPaths[i];
}

std::string DataServerTools::getPlatform(PlatFormType type) {
    switch (type) {
    case PlatFormType::Facebook: return "facebook";
    case PlatFormType::Twitter: return "twitter";
    case PlatFormType::Google: return "google";
    }
    // Reached only by a value outside the three names; the form then carries an empty platform
    // field.
    return {};
}

std::string DataServerTools::getVerCode() {
    return hostConfig(kVerCodeKey);
}
std::string DataServerTools::getDeviceUID() {
    return hostConfig(kDeviceKey);
}
std::string DataServerTools::getAPPID() {
    return hostConfig(kAppIdKey);
}

std::string DataServerTools::getConfig(const std::string& userId) {
    const std::string appId = getAPPID();
    const std::string device = getDeviceUID();
    // One variable feeds both the digest and the form, so the stamp that is sent is the one that
    // was hashed.
    const std::string stamp = std::to_string(serverTimestamp);
    // The digest runs over the raw values in this fixed order, while the form carries them
    // encoded: a user id "a b" is hashed with its space. Another order, or hashing the encoded
    // text, would give a different token. The secret word enters the digest only and is not sent
    // as a field.
    const std::string token =
        net::md5Hex(userId + bridge::host().secretWord(bridge::SecretWord::DataServerToken) + appId + device + stamp);
    // Begins with "&" and ends without one, so callers append fields that each bring their own
    // "&". The stamp and the token are plain digits and hex, which need no encoding.
    return "&app_id=" + enc(appId) + "&user_id=" + enc(userId) + "&uuid=" + enc(device) + "&stamp=" + stamp +
           "&token=" + token;
}

void DataServerTools::send(const std::string& url, const std::string& body, Callback callback) {
    eng::HttpRequest request;
    request.method = eng::HttpMethod::Post;
    request.url = url;
    // The same tag for every command, so it cannot tell two requests apart.
    request.tag = "DataServerTools";
    request.body = body;
    request.callback = std::move(callback);
    eng::HttpClient::getInstance().send(std::move(request));
}

// Returns the server's status, or -1 when the text is no JSON object with an integer status. The
// id is taken only with status 1 and string data: {"status":1,"data":"42"} sets user_ID to "42",
// while a numeric 42 also returns 1 but leaves user_ID as it was.
int DataServerTools::initUserID(const std::string& replyText) {
    rapidjson::Document doc;
    doc.Parse(replyText.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("status") || !doc["status"].IsInt())
        return -1;
    const int status = doc["status"].GetInt();
    if (status == 1 && doc.HasMember("data") && doc["data"].IsString())
        user_ID = doc["data"].GetString();
    return status;
}

// Does without getConfig, whose token needs a user id. The reply is not read here, so user_ID
// changes only if the caller passes the reply text to initUserID. The platform name fills both
// plat and plat_id.
void DataServerTools::login(Callback callback, PlatFormType platform) {
    const std::string plat = enc(getPlatform(platform));
    post(RequestCommand::Login,
         "&app_id=" + enc(getAPPID()) + "&uuid=" + enc(getDeviceUID()) + "&plat=" + plat + "&plat_id=" + plat,
         std::move(callback));
}

// The expiry goes out as given, with no range check or change of unit.
void DataServerTools::uploadStringData(const std::string& userId, const std::string& key, const std::string& value,
                                       Callback callback, int expire) {
    post(RequestCommand::UploadString,
         getConfig(userId) + "&rk=" + enc(key) + "&rv=" + enc(value) + "&expire=" + std::to_string(expire),
         std::move(callback));
}

// The JSON travels as one encoded text field and is not parsed here, so malformed text is sent as
// it stands.
void DataServerTools::uploadJsonData(const std::string& userId, const std::string& key, const std::string& json,
                                     Callback callback, int expire) {
    post(RequestCommand::UploadJson,
         getConfig(userId) + "&rk=" + enc(key) + "&json=" + enc(json) + "&expire=" + std::to_string(expire),
         std::move(callback));
}

void DataServerTools::requestStringData(const std::string& userId, const std::string& key, Callback callback) {
    post(RequestCommand::GetString, getConfig(userId) + "&rk=" + enc(key), std::move(callback));
}

// An empty subKey still sends an empty sk field; requestAllJsonData is the call that leaves the
// field out.
void DataServerTools::requestJsonData(const std::string& userId, const std::string& key, const std::string& subKey,
                                      Callback callback) {
    post(RequestCommand::GetJson, getConfig(userId) + "&rk=" + enc(key) + "&sk=" + enc(subKey), std::move(callback));
}

void DataServerTools::requestAllJsonData(const std::string& userId, const std::string& key, Callback callback) {
    post(RequestCommand::GetAllJson, getConfig(userId) + "&rk=" + enc(key), std::move(callback));
}

// The score is written in decimal with its sign, so -5 goes out as "&score=-5".
void DataServerTools::submitScore(const std::string& userId, const std::string& boardKey, int score, Callback callback,
                                  int expire) {
    post(RequestCommand::SubmitScore,
         getConfig(userId) + "&rank_key=" + enc(boardKey) + "&score=" + std::to_string(score) +
             "&expire=" + std::to_string(expire),
         std::move(callback));
}

// start, end and order are passed on unchecked, even when start is greater than end.
void DataServerTools::requestRankListAroundUser(const std::string& userId, const std::string& boardKey,
                                                Callback callback, int start, int end, int order) {
    post(RequestCommand::RankAroundUser,
         getConfig(userId) + "&rank_key=" + enc(boardKey) + "&start=" + std::to_string(start) +
             "&end=" + std::to_string(end) + "&order=" + std::to_string(order),
         std::move(callback));
}

void DataServerTools::requestRankList(const std::string& userId, const std::string& boardKey, Callback callback,
                                      int order, int count) {
    // Too large a count ends the call before any request, and the callback never runs, so a caller
    // that waits for it must stay within the limit. The limit itself passes, and so do zero and
    // negative counts.
    if (count > kMaxRankCount)
        return;
    post(RequestCommand::RankList,
         getConfig(userId) + "&rank_key=" + enc(boardKey) + "&order=" + std::to_string(order) +
             "&num=" + std::to_string(count),
         std::move(callback));
}

void DataServerTools::requestUserScore(const std::string& userId, const std::string& boardKey, Callback callback) {
    post(RequestCommand::UserScore, getConfig(userId) + "&rank_key=" + enc(boardKey), std::move(callback));
}

// Sends the same fields as requestUserScore; only the command differs.
void DataServerTools::requestUserRankIdx(const std::string& userId, const std::string& boardKey, Callback callback) {
    post(RequestCommand::UserRankIdx, getConfig(userId) + "&rank_key=" + enc(boardKey), std::move(callback));
}

void DataServerTools::uploadUserFile(const std::string& userId, const std::string& localName,
                                     const std::string& fileName, Callback callback, int expire) {
    // localName is the file read on the device and fileName the name sent to the server. The whole
    // text is held in memory, and again in its encoded form.
    const std::string text = eng::files::getStringFromFile(localName);
    post(RequestCommand::UploadFile,
         "&" + enc(text) + getConfig(userId) + "&file_name=" + enc(fileName) + "&expire=" + std::to_string(expire),
         std::move(callback));
}

void DataServerTools::requestUserFileUrl(const std::string& userId, const std::string& fileName, Callback callback) {
    post(RequestCommand::FileUrl, getConfig(userId) + "&file_name=" + enc(fileName), std::move(callback));
}

// friendIds goes out as a single encoded field, separators included. The field is named fb_id for
// every platform, and plat tells which one is meant.
void DataServerTools::requestFriendRankList(const std::string& userId, const std::string& boardKey,
                                            const std::string& friendIds, Callback callback, PlatFormType platform,
                                            int order) {
    post(RequestCommand::FriendsRank,
         getConfig(userId) + "&rank_key=" + enc(boardKey) + "&order=" + std::to_string(order) +
             "&fb_id=" + enc(friendIds) + "&plat=" + enc(getPlatform(platform)),
         std::move(callback));
}

void DataServerTools::submitScoreLimitCount(const std::string& userId, const std::string& boardKey, int score,
                                            Callback callback, int maxLength) {
    // As in requestRankList, a value over the limit sends nothing and calls nothing back; a length
    // equal to the limit passes.
    if (maxLength > kMaxFixedLength)
        return;
    post(RequestCommand::SubmitLimited,
         "&" + enc(getVerCode()) + getConfig(userId) + "&rank_key=" + enc(boardKey) +
             "&score=" + std::to_string(score) + "&max_len=" + std::to_string(maxLength),
         std::move(callback));
}

void DataServerTools::deleteRankUser(const std::string& userId, const std::string& boardKey, Callback callback) {
    post(RequestCommand::DeleteRankUser, "&" + enc(getVerCode()) + getConfig(userId) + "&rank_key=" + enc(boardKey),
         std::move(callback));
}

// Posts an empty body without getConfig, whose stamp depends on the value fetched here. The
// callback takes no reply and runs only once the new time is stored; a failed or empty reply keeps
// the old time and does not call it.
void DataServerTools::requestServerTime(std::function<void()> callback) {
    post(RequestCommand::ServerTime, {}, [callback](const eng::HttpResponse& reply) {
        if (!reply.succeeded || reply.body.empty())
            return;
        // atol reads the leading number and ignores what follows, so "1234\n" gives 1234, while
        // text that starts with no number gives 0.
        serverTimestamp = static_cast<int32_t>(std::atol(reply.body.c_str()));
        if (callback)
            callback();
    });
}
