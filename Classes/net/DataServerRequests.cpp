// The account service's own requests and how their replies are read.

#include "Classes/net/DataServerManager.h"
#include "Classes/net/FormText.h"
#include "Classes/net/JsonText.h"
#include "Classes/net/Network.h"
#include "Classes/net/Transport.h"

#include "engine/core/Log.h"

namespace zorm {

namespace {

using net::ApiReply;
using net::printfText;
using net::urlEncode;

constexpr int kStatusOk = 1;
// Read only by `deleteUserRankData`, which accepts it as success next to `kStatusOk`. The other
// requests treat any status but 1 as a failure.
constexpr int kStatusRemovedNothing = 2;
constexpr unsigned kLevelShift = 16;
constexpr uint64_t kStarsMask = 0xFFFF;
constexpr const char* kIdSeparator = "|";
constexpr const char* kFriendsSuccess = "success";
constexpr const char* kLevelScoreSuccess = "connect success";
constexpr const char* kDeleteFailed = "delRankInfo fail";

// Each reply handler calls this before it looks at the callback, so a request that nobody listens
// to still leaves a line in the log.
void logReply(const char* name, const eng::HttpResponse& r) {
    eng::log::info("ServerFunction {} {}  e: {}", name, r.code, r.error);
}

// The ids "u1" and "u2" give "u1|u2", one id stays as it is and an empty list gives an empty text.
// Callers encode the joined text, so the separator reaches the server as "%7C".
std::string joinedIds(const std::vector<std::string>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i)
        text += (i ? kIdSeparator : "") + ids[i];
    return text;
}

// The transfer and parse failures that all six requests share; false when the body is JSON to be read further.
template <class Callback, class... Empty>
bool failedBeforeFields(const ApiReply& reply, const Callback& callback, Empty... empty) {
    // True means that the callback has already been called, so the handler has to return at once
    // or the caller would be answered twice. `empty` supplies the arguments that a callback takes
    // after the flag and the message, such as an empty row list, which lets one helper serve every
    // callback shape here.
    if (reply.kind == ApiReply::Kind::TransferFailed) {
        callback(false, zq::ServerFunction::kConnectTimeout, empty...);
        return true;
    }
    // A body that is not JSON gets a different message from a failed transfer, so the two can be
    // told apart although both pass false.
    if (reply.kind == ApiReply::Kind::NotJson) {
        callback(false, zq::ServerFunction::kServerError, empty...);
        return true;
    }
    return false;
}

// The order of the tests matters: rapidjson asserts when a member is looked up on a value that is
// not an object, and `root["status"]` asserts when the member is absent. A status sent as the text
// "1" does not count.
bool hasIntStatus(const rapidjson::Value& root) {
    return root.IsObject() && root.HasMember("status") && root["status"].IsInt();
}

// Needs an object as `root`, which the caller establishes with `hasIntStatus`. Missing or
// non-array data gives an empty list rather than an error, and one malformed entry is skipped
// without losing the rows around it.
std::vector<RankingInfo> friendRows(const rapidjson::Value& root) {
    std::vector<RankingInfo> rows;
    auto data = root.FindMember("data");
    if (data == root.MemberEnd() || !data->value.IsArray())
        return rows;
    for (const auto& e : data->value.GetArray()) {
        if (!e.IsObject())
            continue;
        auto uid = e.FindMember("uid");
        auto rank = e.FindMember("boardrank");
        auto score = e.FindMember("score");
        auto info = e.FindMember("uinfo");
        // Each iterator is compared with the end before its value is read. The score only has to
        // be present: a row whose score is of another type is kept, with the level and stars at
        // their defaults.
        if (uid == e.MemberEnd() || !uid->value.IsString() || rank == e.MemberEnd() || !rank->value.IsInt() ||
            score == e.MemberEnd() || info == e.MemberEnd() || !info->value.IsObject())
            continue;
        RankingInfo row;
        row.rank = rank->value.GetInt();
        row.userId = uid->value.GetString();
        // The posted score packs the level into bits 16 to 31 and the stars into the low 16.
        if (score->value.IsUint()) {
            // For example 196613 is 0x00030005: shifting right by 16 gives level 3 and the mask
            // leaves 5 stars. `IsUint` limits the number to 32 bits, so neither half can exceed
            // 65535.
            const uint64_t packed = score->value.GetUint();
            row.level = static_cast<int32_t>(packed >> kLevelShift);
            row.stars = static_cast<int32_t>(packed & kStarsMask);
        }
        row.countryCode = net::textMember(info->value, "countryCode");
        row.nickname = net::textMember(info->value, "nick");
        // The profile arrives as one comma-separated text and is taken apart by the reader in
        // ExtraInfo.cpp, which keeps the defaults for pieces that are missing.
        row.extraInfo = praseExtraInfo(net::textMember(info->value, "extraData"));
        rows.push_back(std::move(row));
    }
    return rows;
}

// `data` must be an array, which `pullLevelScore` checks first. An entry needs all three members
// to be kept, but their types are treated more loosely than in `friendRows`: a rank that is not an
// integer leaves `boardRank` at its default and the row stays.
std::vector<LevelScoreData> levelRows(const rapidjson::Value& data) {
    std::vector<LevelScoreData> rows;
    for (const auto& e : data.GetArray()) {
        if (!e.IsObject() || !e.HasMember("uid") || !e.HasMember("boardrank") || !e.HasMember("score"))
            continue;
        LevelScoreData row;
        row.userId = net::idText(e["uid"]);
        if (e["boardrank"].IsInt())
            row.boardRank = e["boardrank"].GetInt();
        row.score = net::scoreOf(e["score"]);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

// The app id travels in the query while the other fields go into the form body. The configuration
// is read again for each request, so a changed server address or app id applies from the next call
// on.
std::string DataServerManager::configuredUrl(const std::string& path) {
    const Network::AppConfig config = Network::getInstance().getAppConfig();
    return config.serverUrl() + path + "?appid=" + config.appId;
}

void DataServerManager::postNickname(const std::string& userId, const std::string& nickname, ResultCallback callback) {
    // Both values are encoded before they are joined, so a nickname "a&b" is sent as "a%26b" and
    // cannot start a new field. The temporary strings behind the `c_str()` calls live until the
    // whole statement ends, which is long enough for `printfText`.
    const std::string body = printfText("uid=%s&nick=%s", urlEncode(userId).c_str(), urlEncode(nickname).c_str());
    // The callback is moved into the handler, which owns it from here on, so nothing of the
    // caller's argument has to outlive this call.
    sendPostRequest(configuredUrl("/rank/upNickName"), body, body.size(), "upNickName",
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        logReply("upNickName", r);
                        if (!callback)
                            return;
                        const auto reply = net::readApiReply(r, false, "error");
                        if (failedBeforeFields(reply, callback))
                            return;
                        // Only a reply with the expected fields has a status to judge. JSON of
                        // another shape is reported as a failure, with the raw body as the
                        // message.
                        if (reply.kind == ApiReply::Kind::Fields)
                            callback(reply.status == kStatusOk, reply.message);
                        else
                            callback(false, r.body);
                    });
}

// The nickname is expected at "nick" inside the reply's "data" object. The callback gets it as a
// third argument, which is an empty text on every path that finds no name.
void DataServerManager::pullNickname(const std::string& userId, NicknameCallback callback) {
    const std::string body = printfText("uid=%s", urlEncode(userId).c_str());
    sendPostRequest(configuredUrl("/rank/getNickName"), body, body.size(), "getNickName",
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        logReply("getNickName", r);
                        if (!callback)
                            return;
                        const auto reply = net::readApiReply(r, true, "error");
                        if (failedBeforeFields(reply, callback, std::string()))
                            return;
                        auto data = reply.kind == ApiReply::Kind::Fields ? reply.json.FindMember("data")
                                                                         : reply.json.MemberEnd();
                        // The kind is tested again before `data` is used, and each further test
                        // guards the one after it. When no text is found at the end of the chain
                        // the callback still gets true, with `kNoData` and an empty name, so a
                        // caller has to look at the name as well as the flag.
                        if (reply.kind == ApiReply::Kind::Fields && data != reply.json.MemberEnd() &&
                            data->value.IsObject() && data->value.HasMember("nick") && data->value["nick"].IsString())
                            callback(reply.status == kStatusOk, reply.message, data->value["nick"].GetString());
                        else
                            callback(true, kNoData, {});
                    });
}

void DataServerManager::pullFriendsRankData(const std::vector<std::string>& userIds, const std::string& tag,
                                            zq::LeaderBoradType type, FriendsCallback callback, bool withInfo) {
    // The ids are joined first and encoded as one value, so "u1" and "u2" become "uids=u1%7Cu2".
    // `withInfo` is turned into 1 or 0 to match the "%d".
    const std::string body = printfText("uids=%s&tag=%s&type=%s&isinfo=%d", urlEncode(joinedIds(userIds)).c_str(),
                                        urlEncode(tag).c_str(), urlEncode(getExData(type)).c_str(), withInfo ? 1 : 0);
    sendPostRequest(configuredUrl("/rank/getFriendRank"), body, body.size(), "pullFriendsRankData",
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        logReply("getFriendRank", r);
                        if (!callback)
                            return;
                        const auto reply = net::readApiReply(r, true);
                        if (failedBeforeFields(reply, callback, std::vector<RankingInfo>()))
                            return;
                        // This check reads the status from the JSON itself instead of relying on
                        // the reply's kind. It also guarantees the object that `friendRows` needs.
                        // A reply without an integer status counts as an answer with no rows.
                        if (!hasIntStatus(reply.json)) {
                            callback(true, kNoData, {});
                            return;
                        }
                        // The message is the same fixed text whatever the status, so only the flag
                        // tells success from failure. Rows that were read are handed over even
                        // when the flag is false.
                        callback(reply.json["status"].GetInt() == kStatusOk, kFriendsSuccess, friendRows(reply.json));
                    });
}

void DataServerManager::postLevelScore(const std::string& userId, const std::string& tag, int levelId, int score,
                                       ResultCallback callback) {
    // The level id and the score are formatted as integers, so only the two texts need encoding.
    const std::string body = printfText("uid=%s&tag=%s&levelid=%d&score=%d", urlEncode(userId).c_str(),
                                        urlEncode(tag).c_str(), levelId, score);
    sendPostRequest(configuredUrl("/rank/setFbRank"), body, body.size(), "setFbRank",
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        logReply("setFbRank", r);
                        if (!callback)
                            return;
                        const auto reply = net::readApiReply(r, true);
                        if (failedBeforeFields(reply, callback))
                            return;
                        // Nothing waits on a level score, so a reply without the fields is left unanswered.
                        if (reply.kind == ApiReply::Kind::Fields)
                            callback(reply.status == kStatusOk, reply.message);
                    });
}

void DataServerManager::pullLevelScore(const std::vector<std::string>& userIds, const std::string& tag, int levelId,
                                       LevelScoreCallback callback) {
    const std::string body =
        printfText("uids=%s&tag=%s&levelid=%d", urlEncode(joinedIds(userIds)).c_str(), urlEncode(tag).c_str(), levelId);
    sendPostRequest(configuredUrl("/rank/getFbRank"), body, body.size(), "getFbRank",
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        logReply("getFbRank", r);
                        if (!callback)
                            return;
                        const auto reply = net::readApiReply(r, true);
                        if (failedBeforeFields(reply, callback, std::vector<LevelScoreData>()))
                            return;
                        // Without a status the caller still hears back, or its busy flag would stay set.
                        if (!hasIntStatus(reply.json)) {
                            // The raw body serves as the message here, while `pullFriendsRankData`
                            // answers the same case with true and `kNoData`.
                            callback(false, r.body, {});
                            return;
                        }
                        auto data = reply.json.FindMember("data");
                        // An absent or non-array "data" is answered as an empty success whatever
                        // number the status holds. Past this point `levelRows` can rely on having
                        // an array.
                        if (data == reply.json.MemberEnd() || !data->value.IsArray()) {
                            callback(true, kNoData, {});
                            return;
                        }
                        callback(reply.json["status"].GetInt() == kStatusOk, kLevelScoreSuccess,
                                 levelRows(data->value));
                    });
}

void DataServerManager::deleteUserRankData(const std::string& userId, const std::string& tag, zq::LeaderBoradType type,
                                           ResultCallback callback) {
    // The board is named by its tag and type, written in the same form as in
    // `pullFriendsRankData`.
    const std::string body = printfText("uid=%s&tag=%s&type=%s", urlEncode(userId).c_str(), urlEncode(tag).c_str(),
                                        urlEncode(getExData(type)).c_str());
    sendPostRequest(configuredUrl("/rank/delRankInfo"), body, body.size(), "delRankInfo",
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        logReply("delRankInfo", r);
                        if (!callback)
                            return;
                        const auto reply = net::readApiReply(r, true);
                        if (failedBeforeFields(reply, callback))
                            return;
                        // Statuses 1 and 2 both pass true, so a caller that must tell them apart
                        // has only the message to go by. Any other status passes false, with the
                        // server's message.
                        if (reply.kind == ApiReply::Kind::Fields)
                            callback(reply.status == kStatusOk || reply.status == kStatusRemovedNothing, reply.message);
                        else
                            callback(false, kDeleteFailed);
                    });
}

} // namespace zorm
