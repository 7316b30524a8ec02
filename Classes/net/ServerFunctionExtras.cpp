// The client's operations that the game does not call: feedback, notices, mail, activities, rank rewards, the
// challenge board, a redeem code and the server's time. Same conventions as the others; the caller reads the reply.

#include "Classes/net/FormText.h"
#include "Classes/net/ServerFunction.h"

#include <cstdlib>

namespace zq {

namespace {
using net::printfText;
using net::urlEncode;
constexpr long kHttpOk = 200;
// The methods below that pass an empty request tag append this by hand after `baseUrl_` and the
// path, giving the same address form that `apiUrl` builds for the tagged ones.
constexpr const char* kAppIdQuery = "?appid=";
} // namespace

// The player's text may hold "&", "=" or "%", so each text value is encoded before it is placed in
// the form; otherwise a feedback of "a&uid=5" would add a field of its own. The encoded strings
// are arguments of `printfText` and never its format, so their percent signs are not read as
// conversions. The temporaries behind the `c_str()` calls live until the whole call has returned.
void ServerFunction::postFeedback(const std::string& feedback, TransferCallback callback) {
    postForm(apiUrl("/Response/addResponse"), tagText(Tag::Feedback),
             printfText("uid=%s&nickname=%s&version=%s&response=%s", urlEncode(userId_).c_str(),
                        urlEncode(nickname_).c_str(), urlEncode(version_).c_str(), urlEncode(feedback).c_str()),
             std::move(callback));
}

void ServerFunction::pullReply(TransferCallback callback) {
    postForm(apiUrl("/Response/getResByauid"), tagText(Tag::Reply), printfText("uid=%s", urlEncode(userId_).c_str()),
             std::move(callback));
}

void ServerFunction::notifyServerDeleteFeedback(const std::string& hashKey, TransferCallback callback) {
    postForm(apiUrl("/Response/delResInfo"), tagText(Tag::Delete),
             printfText("hashKey=%s&uid=%s", urlEncode(hashKey).c_str(), urlEncode(userId_).c_str()),
             std::move(callback));
}

// `lid` is an int, so its digits go into the form without encoding. No uid is sent: the request
// does not say which player asks.
void ServerFunction::pullAnnouncement(int lid, TransferCallback callback) {
    postForm(apiUrl("/Notice/getNotInfo"), tagText(Tag::Announcement), printfText("lid=%d", lid), std::move(callback));
}

void ServerFunction::pullHrLamp(int lid, TransferCallback callback) {
    postForm(apiUrl("/Hrlamp/getHrLampInfo"), tagText(Tag::HrLamp), printfText("lid=%d", lid), std::move(callback));
}

void ServerFunction::pullEmailData(int lid, TransferCallback callback) {
    postForm(apiUrl("/Email/getEmailInfo"), tagText(Tag::Email),
             printfText("uid=%s&lid=%d", urlEncode(userId_).c_str(), lid), std::move(callback));
}

// Shares its request tag with `pullEmailData`, so the tag alone does not tell a deletion's reply
// from a fetched list; the callback does.
void ServerFunction::notifyServerDeleteEmail(const std::string& id, TransferCallback callback) {
    postForm(apiUrl("/Email/delEmailInfo"), tagText(Tag::Email),
             printfText("uid=%s&id=%s", urlEncode(userId_).c_str(), urlEncode(id).c_str()), std::move(callback));
}

void ServerFunction::pullActiveInfo(int lid, TransferCallback callback) {
    postForm(apiUrl("/Active/getActiveInfo"), tagText(Tag::LevelActivity), printfText("lid=%d", lid),
             std::move(callback));
}

// With length 0 no body is sent, and the app id in the address is all the server gets. The request
// tag is the one `pullActiveInfo` uses too.
void ServerFunction::pullLevelActivityData(TransferCallback callback) {
    sendPostRequest(apiUrl("/Acttg/getActtgInfo"), {}, 0, tagText(Tag::LevelActivity), std::move(callback));
}

// `tag` here names the board and travels as a form field; the request's own tag stays empty. The
// period goes as the JSON text from `getExData`, which must be encoded for its quotes and braces:
// {"allrak":"allrak"} is sent as %7B%22allrak%22%3A%22allrak%22%7D. A period outside the enum
// sends an empty `type`.
void ServerFunction::pullRankIncentive(const std::string& tag, int lid, LeaderBoradType type,
                                       TransferCallback callback) {
    postForm(baseUrl_ + "/Section/getAwardByuid" + kAppIdQuery + appId_, "",
             printfText("uid=%s&tag=%s&lid=%d&type=%s", urlEncode(userId_).c_str(), urlEncode(tag).c_str(), lid,
                        urlEncode(getExData(type)).c_str()),
             std::move(callback));
}

// Takes the same board, `lid` and period as `pullRankIncentive` but sends no uid, so the reply
// cannot depend on the player.
void ServerFunction::pullRankIncentiveConfig(const std::string& tag, int lid, LeaderBoradType type,
                                             TransferCallback callback) {
    postForm(baseUrl_ + "/Section/getAllrs" + kAppIdQuery + appId_, "",
             printfText("tag=%s&lid=%d&type=%s", urlEncode(tag).c_str(), lid, urlEncode(getExData(type)).c_str()),
             std::move(callback));
}

void ServerFunction::notifyServerDeleteRankIncentive(const std::string& tag, LeaderBoradType type,
                                                     const std::string& key, TransferCallback callback) {
    postForm(baseUrl_ + "/Section/delAwardBykey" + kAppIdQuery + appId_, "",
             printfText("uid=%s&tag=%s&type=%s&key=%s", urlEncode(userId_).c_str(), urlEncode(tag).c_str(),
                        urlEncode(getExData(type)).c_str(), urlEncode(key).c_str()),
             std::move(callback));
}

// Both players come from the arguments, and `userId_` is not used: the caller must pass its own id
// as `selfUid`. The two info texts are encoded like the ids, so they may be JSON.
void ServerFunction::postChallengeResult(const std::string& tag, LeaderBoradType type, const std::string& selfUid,
                                         const std::string& selfInfo, const std::string& foeUid,
                                         const std::string& foeInfo, TransferCallback callback) {
    postForm(baseUrl_ + "/Revenge/fuchou" + kAppIdQuery + appId_, "",
             printfText("tag=%s&type=%s&suid=%s&suinfo=%s&fuid=%s&fuinfo=%s", urlEncode(tag).c_str(),
                        urlEncode(getExData(type)).c_str(), urlEncode(selfUid).c_str(), urlEncode(selfInfo).c_str(),
                        urlEncode(foeUid).c_str(), urlEncode(foeInfo).c_str()),
             std::move(callback));
}

void ServerFunction::pullChallengeRank(const std::string& tag, LeaderBoradType type, TransferCallback callback) {
    // Chosen on each call, so a changed setting applies from the next request. Both choices are
    // members, so the reference binds to one of them without a copy.
    const std::string& server = challengeServerUrl_.empty() ? baseUrl_ : challengeServerUrl_;
    postForm(server + "/api/Revenge/getRev" + kAppIdQuery + appId_, "",
             printfText("uid=%s&tag=%s&type=%s", urlEncode(userId_).c_str(), urlEncode(tag).c_str(),
                        urlEncode(getExData(type)).c_str()),
             std::move(callback));
}

// The app id travels in the form here, so the address gets no query.
void ServerFunction::sumbitCDkey(const std::string& code, TransferCallback callback) {
    postForm(baseUrl_ + "/Redcode/authRedCode", "",
             printfText("&appid=%s&uid=%s&redcode=%s", urlEncode(appId_).c_str(), urlEncode(userId_).c_str(),
                        urlEncode(code).c_str()),
             std::move(callback));
}

void ServerFunction::getServerTimeRange(TransferCallback callback) {
    sendPostRequest(baseUrl_ + "api/gamefile/getTimeRange" + kAppIdQuery + appId_, {}, 0, "", std::move(callback));
}

void ServerFunction::getServerTime(std::function<void(uint64_t)> callback) {
    // An empty function is replaced by one that does nothing, so the reply handler can call it
    // without a check.
    if (!callback)
        callback = [](uint64_t) {};
    sendGetRequest(baseUrl_ + "/index/gettime", "",
                   [callback = std::move(callback)](eng::HttpClient&, const eng::HttpResponse& r) {
                       // The status alone is not enough: a transfer cut short can carry 200 with
                       // part of the body, and "1700000000" cut to "17000" would still read as a
                       // number.
                       const bool replied = r.code == kHttpOk && r.error.empty();
                       // Reading stops at the first character that is not a digit, so a trailing
                       // line break does no harm. A body that does not start with a number gives
                       // 0, the same value as a failed transfer.
                       callback(replied ? std::strtoull(r.body.c_str(), nullptr, 10) : 0);
                   });
}

} // namespace zq
