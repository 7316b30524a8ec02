// The league's requests and replies, and the start of a run.

#include "Classes/features/league/RankSystem.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/net/FormText.h"
#include "Classes/net/Network.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

constexpr int kRiseSettings = 4;
// The order is fixed by the readers of riseSetting, which take the thresholds by index: top_down
// is 0, middle_down is 3.
constexpr const char* kRiseKeys[kRiseSettings] = {"top_down", "low_up", "middle_up", "middle_down"};

// A missing member, a text or a number that does not fit an int all read as 0, so one bad field
// does not reject the reply.
int intMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

// The server sends counts of goods and reward places as decimal texts.
int textMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd())
        return 0;
    // atoi stops at the first character that is no digit: "12" gives 12, and a text without
    // leading digits gives 0.
    if (it->value.IsString())
        return std::atoi(it->value.GetString());
    return it->value.IsInt() ? it->value.GetInt() : 0;
}

std::string stringMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

// The pointer leads into the parsed document and is valid only while that document lives.
const rapidjson::Value* arrayMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}

} // namespace

// The writer escapes quotes and backslashes, so a nickname containing them still gives valid JSON.
std::string UserInfoRemote::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("countryCode");
    w.String(countryCode.c_str(), static_cast<rapidjson::SizeType>(countryCode.size()));
    w.Key("name");
    w.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    w.Key("checkedId");
    w.Int(checkedId);
    w.EndObject();
    return buffer.GetString();
}

RankSystem::Transport& RankSystem::transport() {
    static Transport slot;
    return slot;
}

bool RankSystem::isLeagueOpen() {
    return LevelManager::getInstance().getUnlockLevelId() >= UserProperties::getInstance().roundRobinLevel;
}

// Every value of the body is URL-encoded: a nickname with "&" or "=" must not add or change a field.
void RankSystem::send(const char* path, const std::string& extra, Reply reply) {
    const auto config = Network::getInstance().getAppConfig();
    const std::string url = config.serverUrl() + path;
    // `extra` is appended as it stands, so callers must encode their own values and start each
    // field with "&".
    const std::string body = "&appid=" + net::urlEncode(config.appId) + "&uid=" + net::urlEncode(config.userId) + extra;
    // An installed transport replaces the network call completely and receives the same url and
    // body.
    if (auto& custom = transport()) {
        custom(url, body, std::move(reply));
        return;
    }
    Network::getInstance().send(url, body, "",
                                [reply = std::move(reply)](eng::HttpClient&, const eng::HttpResponse& response) {
                                    if (reply)
                                        reply(response.succeeded, response.body);
                                });
}

bool RankSystem::parseUserInfo(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    // Text that does not parse leaves the old round untouched; past this point the old lists are
    // gone and the reply replaces them.
    if (doc.HasParseError() || !doc.IsObject())
        return false;
    data.clear();
    rewards.clear();
    riseSetting.clear();
    countdown = intMember(doc, "countdown");
    level = intMember(doc, "level");
    type = intMember(doc, "type");
    if (const auto* members = arrayMember(doc, "data")) {
        for (const auto& m : members->GetArray()) {
            if (!m.IsObject())
                continue;
            RankInfo info;
            info.uid = stringMember(m, "uid");
            info.count = intMember(m, "count");
            if (const auto* goods = arrayMember(m, "award"))
                for (const auto& g : goods->GetArray())
                    if (g.IsObject())
                        info.award.emplace_back(textMember(g, "goods_id"), textMember(g, "goods_num"));
            data.push_back(std::move(info));
        }
    }
    if (const auto* places = arrayMember(doc, "rewards"))
        for (const auto& p : places->GetArray())
            if (p.IsObject())
                rewards.emplace_back(textMember(p, "rs_ceil"), textMember(p, "rs_lower"));
    auto rise = doc.FindMember("rise_setting");
    // riseSetting ends up either empty or with exactly four values, as a missing key adds 0 and
    // keeps the later ones in place.
    if (rise != doc.MemberEnd() && rise->value.IsObject())
        for (const char* key : kRiseKeys)
            riseSetting.push_back(intMember(rise->value, key));
    return true;
}

bool RankSystem::takeRound(bool ok, const std::string& body) {
    // The body is parsed only if the request succeeded. Valid JSON without members also returns
    // false, but by then it has replaced the stored round with an empty one.
    return ok && parseUserInfo(body) && !data.empty();
}

void RankSystem::load() {
    // A round already in memory is kept, so repeated calls send no further request.
    if (!isLeagueOpen() || !data.empty())
        return;
    initNames(false, kNamePool);
    pullRoundRobinData([this](bool ok, const std::string& body) {
        // The list is tested again because another reply may have filled it while this one was on
        // its way; that round is not overwritten.
        if (!ok || !data.empty() || !takeRound(ok, body))
            return;
        initAddInfo();
        seam::ui::refresh("RefreshUIRank", false);
        // An award left pending belongs to a round the server has already moved past.
        if (!pendingAward().empty() && !isLeagueFinish())
            claimPending(true);
    });
}

// A failed request is dropped here, so the callback hears of successes only, unlike that of
// nextRoundRobin().
void RankSystem::pullRoundRobinData(std::function<void(bool, const std::string&)> callback) {
    send(kPullPath, "", [callback = std::move(callback)](bool ok, const std::string& body) {
        if (ok && callback)
            callback(ok, body);
    });
}

void RankSystem::pushRoundRobinData() {
    if (ownPoints < 1)
        return;
    std::string info = "{}";
    // Without a valid own place the upload still goes out, with "{}" as the user info.
    if (selfRank_ >= 0 && selfRank_ < static_cast<int>(data.size())) {
        auto& self = data[static_cast<std::size_t>(selfRank_)].userInfo;
        self = ownUserInfo();
        info = self.toJson();
    }
    send(kPushPath, "&count=" + std::to_string(ownPoints) + "&uinfo=" + net::urlEncode(info),
         [this](bool ok, const std::string& body) {
             // The reply carries a whole new standing, so a successful upload also refreshes the
             // round; a failed one leaves it as it was.
             if (takeRound(ok, body))
                 initAddInfo();
         });
}

void RankSystem::nextRoundRobin(std::function<void(bool)> callback) {
    send(kNextPath, "", [this, callback = std::move(callback)](bool ok, const std::string& body) {
        // The new round is in place before the callback runs, so a caller that needs the old rank
        // or league level must read them before calling. The callback runs on failure too, with
        // false.
        const bool taken = takeRound(ok, body);
        if (taken) {
            initNames(true, kNamePool);
            initAddInfo();
        }
        if (callback)
            callback(taken);
    });
}
