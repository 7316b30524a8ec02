/*
 * Talks to the server for user registration, leaderboards, cloud saves and the country code.
 * `initConfig` must come first: until then the score, row and cloud save methods return without
 * sending anything or calling back. Requests carry a form body built from the stored ids and go
 * through `sendPostRequest` or `sendGetRequest` to `net::send`; the reply handlers then turn the
 * answer into a success flag, a message and data. The country code is part of the user info, so
 * its lookup can lead on to registration. Handlers that change the client hold a weak pointer to
 * it, while the others capture only what they need and still run after it is gone.
 */
#include "Classes/net/ServerFunction.h"

#include "Classes/net/FormText.h"
#include "Classes/net/JsonText.h"
#include "Classes/net/Transport.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <ctime>

namespace zq {

namespace {

using net::ApiReply;
using net::printfText;
using net::urlEncode;

constexpr int kStatusOk = 1;
constexpr int kStatusAlreadyRegistered = -1003;
// A lower score than the one held is kept out of the board, and that is no failure.
constexpr const char* kScoreNotHigher = "notice :score do not match order";
constexpr long kHttpOk = 200;
// Goes out together with `false`, which leaves 0 free to mean a board without records.
constexpr int kNoCount = -1;
constexpr int kTmYearBase = 1900;
// Room for the two digits of the week and the closing zero.
constexpr std::size_t kWeekTextSize = 8;

constexpr const char* kRegisterPath = "/rank/setUserInfo";
constexpr const char* kScorePath = "/rank/setRaktype";
constexpr const char* kRowsPath = "/rank/getUserRakInfo";
constexpr const char* kAroundPath = "/rank/getAroundUserRakInfo";
constexpr const char* kSaveCloudPath = "/cloud/setUserData";
constexpr const char* kLoadCloudPath = "/cloud/getUserData";
// Already ends in the app id parameter, so it is joined to the base address directly; `apiUrl`
// would add "?appid=" a second time.
constexpr const char* kRecordCountPath = "/rank/getRecordCount?appid=";
constexpr const char* kCountryPath = "/json/";

// The tag's number is the index, so the texts must stay in the order of the `Tag` enumerators. The
// array takes its size from `Count`: a new tag without a text still compiles but leaves a null
// pointer at the end.
constexpr std::array<const char*, static_cast<std::size_t>(ServerFunction::Tag::Count)> kTagTexts = {
    "feedback", "reply",         "delete",     "announcement", "hrLamp",
    "email",    "levelActivity", "registUser", "commitScore",  "getCountryCode"};

std::string tag(ServerFunction::Tag t) {
    return ServerFunction::tagText(t);
}

void logReply(const char* name, const eng::HttpResponse& r) {
    eng::log::info("ServerFunction {} {}  e: {}", name, r.code, r.error);
}

// A body that lacks the fields of the rule fails with the body itself as the message.
std::string failureText(const ApiReply& reply, const eng::HttpResponse& r) {
    switch (reply.kind) {
    case ApiReply::Kind::TransferFailed: return ServerFunction::kConnectTimeout;
    case ApiReply::Kind::NotJson: return ServerFunction::kServerError;
    default: return r.body;
    }
}

// The common shape of the requests that answer (ok, message).
void answer(const eng::HttpResponse& r, bool doneCounts, bool (*succeeds)(const ApiReply&),
            const ServerFunction::ResultCallback& callback) {
    auto reply = net::readApiReply(r, doneCounts);
    if (!callback)
        return;
    // Only a reply with the expected fields is put to the request's own rule. Any other kind
    // counts as failed, and its message comes from `failureText`.
    if (reply.kind == ApiReply::Kind::Fields)
        callback(succeeds(reply), reply.message);
    else
        callback(false, failureText(reply, r));
}

// A user whom the server already knows counts as registered; otherwise `registered_` would stay
// false for a returning player and each score or save would send the registration again.
bool registrationAccepted(const ApiReply& r) {
    return r.status == kStatusOk || r.status == kStatusAlreadyRegistered;
}
bool statusOk(const ApiReply& r) {
    return r.status == kStatusOk;
}
// The notice is recognised by its exact text, whatever the status, so a change of wording on the
// server would turn it into a failure.
bool scoreAccepted(const ApiReply& r) {
    return r.status == kStatusOk || r.message == kScoreNotHigher;
}

// Each element holds the rank "r", the user id "u", the score "s" and, in "i", the user info as
// JSON packed into a text. An element with r 3, u 42, s 1500 and an "i" whose "nick" is "Ann"
// gives rank 3, user id "42", score 1500 and nickname "Ann". Elements without a readable "i" are
// dropped, so there can be fewer rows than elements.
std::vector<LeaderBoardData> readRows(const rapidjson::Value& root) {
    std::vector<LeaderBoardData> rows;
    auto data = root.FindMember("data");
    if (data == root.MemberEnd() || !data->value.IsArray())
        return rows;
    for (const auto& element : data->value.GetArray()) {
        if (!element.IsObject())
            continue;
        rapidjson::Document info;
        auto infoText = element.FindMember("i");
        if (infoText == element.MemberEnd() || !infoText->value.IsString())
            continue;
        info.Parse(infoText->value.GetString(), infoText->value.GetStringLength());
        if (info.HasParseError())
            continue;
        LeaderBoardData row;
        // Missing or mistyped fields leave the row's default and do not drop the row; a rank sent
        // as text, for example, is ignored.
        if (auto r = element.FindMember("r"); r != element.MemberEnd() && r->value.IsInt())
            row.rank = r->value.GetInt();
        if (auto u = element.FindMember("u"); u != element.MemberEnd())
            row.userId = net::idText(u->value);
        if (auto s = element.FindMember("s"); s != element.MemberEnd())
            row.score = net::scoreOf(s->value);
        // The text in "i" may be valid JSON without being an object, such as "5". The row then
        // stays, with rank, id and score but no name or country.
        if (info.IsObject()) {
            row.countryCode = net::textMember(info, "countryCode");
            row.nickname = net::textMember(info, "nick");
            // Extra data of any JSON type is kept as its JSON text, so a plain text keeps its
            // quotation marks.
            if (auto extra = info.FindMember("extraData"); extra != info.MemberEnd())
                row.extraData = net::jsonText(extra->value);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

// The cast to an unsigned type makes a negative tag a huge index, so the single comparison catches
// values on both sides of the table.
const char* ServerFunction::tagText(Tag t) {
    const auto i = static_cast<std::size_t>(t);
    return i < kTagTexts.size() ? kTagTexts[i] : "";
}

// This first lookup does not register anyone, as the user id arrives only with `initConfig`.
ServerFunction::ServerFunction() {
    getCountryCode(false);
}

ServerFunction::~ServerFunction() = default;

// The path "/rank/setUserInfo" with the app id 5 gives the base address followed by
// "/rank/setUserInfo?appid=5".
std::string ServerFunction::apiUrl(const std::string& path) const {
    return baseUrl_ + path + "?appid=" + appId_;
}

// Built anew for each call, so that a country code which arrived in the meantime is included.
std::string ServerFunction::userInfo() const {
    return net::userInfoJson(countryCode_, nickname_);
}

void ServerFunction::initConfig(const std::string& appId, const std::string& userId, const std::string& nickname,
                                const std::string& version, LanguageID language, const std::string& baseUrl,
                                bool registerUser) {
    appId_ = appId;
    userId_ = userId;
    nickname_ = nickname;
    version_ = version;
    language_ = language;
    baseUrl_ = baseUrl;
    // The lookup falls back to `baseUrl_` when no country service is set, so it has to follow the
    // assignments above.
    getCountryCode(registerUser);
    eng::log::info("ServerFunction__ appid:{} uid:{} nickName:{} version:{} languangeID:{} countryCode:{}", appId_,
                   userId_, nickname_, version_, language_, countryCode_);
    // From here on the methods that check this flag send their requests.
    configured_ = true;
    if (!registerUser)
        return;
    // The user info should not go out without a country while one can still be found: with no code
    // held, the lookup runs first and registers once its reply is in.
    if (countryCode_.empty() || registered_)
        getCountryCode(true);
    else
        registerUserInfo();
}

// This overload only reports the outcome. It leaves `registered_` alone, so after a direct call
// the next score or save still sends a registration of its own.
void ServerFunction::registerUserInfo(ResultCallback callback) {
    const std::string body = printfText("uinfo=%s&uid=%s", urlEncode(userInfo()).c_str(), urlEncode(userId_).c_str());
    sendPostRequest(apiUrl(kRegisterPath), body, body.size(), tag(Tag::RegistUser),
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        logReply("registerUserInfo", r);
                        answer(r, false, registrationAccepted, callback);
                    });
}

void ServerFunction::registerUserInfo() {
    // The reply may come after this object is destroyed. Locking the weak pointer then fails and
    // the flag is not touched, where a captured `this` would dangle.
    std::weak_ptr<ServerFunction*> self = self_;
    registerUserInfo([self](bool ok, const std::string&) {
        if (auto alive = self.lock(); alive && ok)
            (*alive)->registered_ = true;
    });
}

// `cover` reaches the server only if `sendCover` is set; otherwise the body has no "iscover" field
// at all and `cover` has no effect.
void ServerFunction::postRankScore(uint64_t score, const std::string& boardTag, LeaderBoradType type,
                                   ResultCallback callback, bool cover, bool sendCover) {
    if (!configured_)
        return;
    // The registration is sent along without waiting for its reply, and the score follows at once.
    // Until a registration has been accepted, each further call sends another.
    if (!registered_)
        registerUserInfo();
    // Unlike the registration, a score also carries `extraData_`, which comes back in the
    // "extraData" of the board's rows.
    const std::string uinfo = urlEncode(net::userInfoJson(countryCode_, nickname_, extraData_));
    // Turned into text here so that the format strings can take it as %s; a %d would not fit a
    // 64-bit score.
    const std::string scoreText = std::to_string(score);
    const std::string body =
        sendCover ? printfText("uid=%s&tag=%s&score=%s&uinfo=%s&type=%s&iscover=%d", urlEncode(userId_).c_str(),
                               urlEncode(boardTag).c_str(), scoreText.c_str(), uinfo.c_str(),
                               urlEncode(getExData(type)).c_str(), cover ? 1 : 0)
                  : printfText("uid=%s&tag=%s&score=%s&uinfo=%s&type=%s", urlEncode(userId_).c_str(),
                               urlEncode(boardTag).c_str(), scoreText.c_str(), uinfo.c_str(),
                               urlEncode(getExData(type)).c_str());
    sendPostRequest(apiUrl(kScorePath), body, body.size(), tag(Tag::RegistUser),
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        logReply("postRankScore", r);
                        answer(r, false, scoreAccepted, callback);
                    });
}

// `start` and `end` are sent as given, without a check of their order or range.
void ServerFunction::pullRankData(const std::string& boardTag, LeaderBoradType type, int start, int end,
                                  RowsCallback callback) {
    if (!configured_)
        return;
    pullRows(kRowsPath,
             printfText("uid=%s&tag=%s&type=%s&start=%d&end=%d", urlEncode(userId_).c_str(),
                        urlEncode(boardTag).c_str(), urlEncode(getExData(type)).c_str(), start, end),
             boardTag, std::move(callback));
}

// Asks for rows around the stored user instead of a fixed range, with `length` passed on
// unchecked; the reply is read in the same way as for `pullRankData`.
void ServerFunction::pullRankDataByAround(const std::string& boardTag, LeaderBoradType type, int length,
                                          RowsCallback callback) {
    if (!configured_)
        return;
    pullRows(kAroundPath,
             printfText("uid=%s&tag=%s&type=%s&length=%d", urlEncode(userId_).c_str(), urlEncode(boardTag).c_str(),
                        urlEncode(getExData(type)).c_str(), length),
             boardTag, std::move(callback));
}

// The board's name serves as the request tag. The callback gets rows only with status 1; any other
// status passes on the server's message with an empty list. Success with no rows is possible too,
// when "data" is missing, is no array or holds no readable element.
void ServerFunction::pullRows(const std::string& path, const std::string& body, const std::string& requestTag,
                              RowsCallback callback) {
    sendPostRequest(apiUrl(path), body, body.size(), requestTag,
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        logReply("pullRankData", r);
                        auto reply = net::readApiReply(r, true);
                        if (!callback)
                            return;
                        if (reply.kind != ApiReply::Kind::Fields)
                            callback(false, failureText(reply, r), {});
                        else if (reply.status != kStatusOk)
                            callback(false, reply.message, {});
                        else
                            callback(true, reply.message, readRows(reply.json));
                    });
}

void ServerFunction::postUserDefaultData(const std::string& data, ResultCallback callback) {
    if (!configured_)
        return;
    // As with scores, the registration goes out alongside the save and is not waited for.
    if (!registered_)
        registerUserInfo();
    const std::string body = printfText("uid=%s&udata=%s", urlEncode(userId_).c_str(), urlEncode(data).c_str());
    sendPostRequest(apiUrl(kSaveCloudPath), body, body.size(), "postUserDefaultData",
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        logReply("postUserDefaultData", r);
                        answer(r, false, statusOk, callback);
                    });
}

// A successful call gives either the record as JSON text or an empty text when the cloud holds
// none, so the caller must look at the flag before treating an empty text as "no save". The status
// is compared as an unsigned number, which rules out negative ones as well: -1 becomes 4294967295
// and fails the test for less than 2.
void ServerFunction::pullUserDefaultData(DataCallback callback) {
    if (!configured_)
        return;
    const std::string body = printfText("uid=%s", urlEncode(userId_).c_str());
    sendPostRequest(apiUrl(kLoadCloudPath), body, body.size(), "pullUserDefaultData",
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        logReply("pullUserDefaultData", r);
                        auto reply = net::readApiReply(r, true);
                        if (!callback)
                            return;
                        if (reply.kind != ApiReply::Kind::Fields) {
                            callback(false, failureText(reply, r), {});
                            return;
                        }
                        // "status" 0 or 1 is a good answer; anything else is a server-side failure, whatever "data"
                        // holds, so a failed read never looks like an empty cloud save that the local record may
                        // overwrite.
                        const bool statusGood = static_cast<unsigned>(reply.status) < 2u;
                        // Three cases are told apart. An object is a record, and even an empty one
                        // arrives as "{}". A missing "data", null, "" or [] means no record.
                        // Anything else, such as a number or a filled array, fails even with a
                        // good status.
                        auto data = reply.json.FindMember("data");
                        const bool hasRecord = data != reply.json.MemberEnd() && data->value.IsObject();
                        const bool noRecord = data == reply.json.MemberEnd() || net::isEmptyValue(data->value);
                        if (statusGood && hasRecord)
                            callback(true, reply.message, net::jsonText(data->value));
                        else if (statusGood && noRecord)
                            callback(true, reply.message, {});
                        else
                            callback(false, reply.message, {});
                    });
}

// Reads the reply itself instead of through `net::readApiReply`, because only the count inside
// "data" matters here and "status" is not looked at.
void ServerFunction::getRecordCount(LeaderBoradType type, const std::string& boardTag, CountCallback callback) {
    const std::string body =
        printfText("tag=%s&type=%s", urlEncode(boardTag).c_str(), urlEncode(getExData(type)).c_str());
    sendPostRequest(baseUrl_ + kRecordCountPath + appId_, body, body.size(), "",
                    [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                        if (!callback)
                            return;
                        rapidjson::Document doc;
                        const bool replied = r.code == kHttpOk && r.error.empty();
                        if (replied)
                            doc.Parse(r.body.c_str(), r.body.size());
                        // The order of the tests matters: without a reply nothing was parsed, and
                        // `FindMember` below may only be called on an object.
                        if (!replied || doc.HasParseError() || !doc.IsObject()) {
                            callback(false, kNoCount);
                            return;
                        }
                        auto data = doc.FindMember("data");
                        if (data != doc.MemberEnd() && data->value.IsObject()) {
                            auto count = data->value.FindMember("count");
                            // A "data" of {"count":37} gives `true` and 37. A count sent as the
                            // text "37" is no integer and falls through to the failure at the end.
                            if (count != data->value.MemberEnd() && count->value.IsInt()) {
                                callback(true, count->value.GetInt());
                                return;
                            }
                        }
                        callback(false, kNoCount);
                    });
}

// Stores the country code when the reply has one and otherwise keeps the code already held. With
// `registerAfter` the registration starts from the reply handler, so that it can include the new
// code.
void ServerFunction::getCountryCode(bool registerAfter) {
    const std::string service = countryServiceUrl_.empty() ? baseUrl_ : countryServiceUrl_;
    std::weak_ptr<ServerFunction*> self = self_;
    sendGetRequest(service + kCountryPath, tag(Tag::GetCountryCode),
                   [self, registerAfter](eng::HttpClient&, const eng::HttpResponse& r) {
                       auto alive = self.lock();
                       // The client was destroyed while the request was under way, so there is
                       // nothing left to update or register.
                       if (!alive)
                           return;
                       ServerFunction& client = **alive;
                       if (!r.error.empty()) {
                           eng::log::info("getCountryCode failed : {}", r.error);
                       } else if (!r.body.empty()) {
                           rapidjson::Document doc;
                           doc.Parse(r.body.c_str(), r.body.size());
                           if (doc.HasParseError()) {
                               eng::log::info("getCountryCode GetParseError {}",
                                              static_cast<unsigned>(doc.GetParseError()));
                               // Leaves before the registration below, with the code unchanged.
                               return;
                           }
                           if (doc.IsObject()) {
                               auto code = doc.FindMember("countryCode");
                               if (code != doc.MemberEnd() && code->value.IsString())
                                   client.countryCode_.assign(code->value.GetString(), code->value.GetStringLength());
                           }
                       } else {
                           eng::log::info("getCountryCode failed ,no Response");
                       }
                       // Also reached after a failed transfer or an empty body; the registration
                       // then carries the code held so far, which may be empty.
                       if (registerAfter)
                           client.registerUserInfo();
                   });
}

// `length` limits how much of the body is sent: 4 of "uid=42" sends "uid=". A length beyond the
// end sends the whole body, since `substr` stops there, and 0 sends none.
void ServerFunction::sendPostRequest(const std::string& url, const std::string& body, std::size_t length,
                                     const std::string& requestTag, TransferCallback callback) {
    eng::HttpRequest request;
    request.method = eng::HttpMethod::Post;
    request.url = url;
    request.tag = requestTag;
    if (length > 0)
        request.body = body.substr(0, length);
    // Without a callback the request's own stays unset, as wrapping an empty function would throw
    // when the reply arrives.
    if (callback)
        request.callback = [callback = std::move(callback)](const eng::HttpResponse& r) {
            callback(eng::HttpClient::getInstance(), r);
        };
    net::send(std::move(request), net::kApiConnectSeconds);
}

void ServerFunction::sendGetRequest(const std::string& url, const std::string& requestTag, TransferCallback callback) {
    eng::HttpRequest request;
    request.method = eng::HttpMethod::Get;
    request.url = url;
    request.tag = requestTag;
    if (callback)
        request.callback = [callback = std::move(callback)](const eng::HttpResponse& r) {
            callback(eng::HttpClient::getInstance(), r);
        };
    net::send(std::move(request), net::kApiConnectSeconds);
}

// The address doubles as the key in the texture cache. After a failed transfer the callback still
// runs, with a null texture, so it must check the pointer.
void ServerFunction::cacheImage(const std::string& url, std::function<void(eng::Texture2D*)> callback) {
    sendGetRequest(url, "", [url, callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
        eng::Texture2D* texture = nullptr;
        if (r.succeeded)
            texture = eng::TextureCache::getInstance().addTexture(url, eng::Texture2D::createWithImageData(r.body));
        else
            eng::log::info("Error buffer: {}", r.error);
        if (callback)
            callback(texture);
    });
}

// Gives the JSON text that names the board's period, taken from the local time at the moment of
// the call. The same board type therefore leads to a new period once the local month or week
// changes. `tm_year` counts from 1900 and `tm_mon` from 0, so 124 and 2 give "202403" for the
// month.
std::string ServerFunction::getExData(LeaderBoradType type) {
    const std::tm now = eng::clock::localTime(eng::clock::nowSeconds());
    const int year = now.tm_year + kTmYearBase;
    switch (type) {
    case LeaderBoradType::AllTime: return R"({"allrak":"allrak"})";
    case LeaderBoradType::Month: return printfText(R"({"month":"%d%02d"})", year, now.tm_mon + 1);
    case LeaderBoradType::Week: {
        // The C library's week of the year, weeks starting on Monday.
        std::array<char, kWeekTextSize> week{};
        // "%W" writes 00 to 53, with the days before the first Monday in week 00. `atoi` reads
        // "09" as decimal 9, and the added 1 makes the numbers run from 01 to 54.
        std::strftime(week.data(), week.size(), "%W", &now);
        return printfText(R"({"week":"%d%02d"})", year, std::atoi(week.data()) + 1);
    }
    case LeaderBoradType::Day: return printfText(R"({"day":"%d%02d"})", year, now.tm_mday + 1);
    }
    // Reached only by a number outside the enumerators, which sends an empty type.
    return {};
}

} // namespace zq
