/*
 * Parses friend and score replies with rapidjson and answers lookups on the result. Friend text is
 * split into elements, each written back to text so that the friend constructor can parse it
 * alone. A score request runs from start to the reply handler, which parses, sorts and then calls
 * one of the two callbacks. Lookups scan the list from the front, so their answers depend on that
 * sort having run. Entries pile up across requests, because nothing here empties the list.
 */
#include "Classes/net/kv/RankList.h"

#include "Classes/net/Network.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

namespace {

// The value must already be known to be an object, since FindMember asserts on other kinds. A
// missing member and one that is not a string both give an empty text.
std::string textOf(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

std::string jsonText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

} // namespace

FBRole::FBRole(const std::string& jsonText) {
    rapidjson::Document doc;
    doc.Parse(jsonText.c_str());
    if (doc.HasParseError() || !doc.IsObject())
        return;
    id = textOf(doc, "id");
    name = textOf(doc, "name");
    auto pic = doc.FindMember("picture");
    if (pic == doc.MemberEnd())
        return;
    if (pic->value.IsString()) {
        picture = pic->value.GetString();
    } else if (pic->value.IsObject()) {
        auto data = pic->value.FindMember("data");
        if (data != pic->value.MemberEnd() && data->value.IsObject())
            picture = textOf(data->value, "url");
    }
}

FBRoleList::FBRoleList(const std::string& jsonText) {
    valid_ = praseFriendsJson(jsonText);
}

bool FBRoleList::praseFriendsJson(const std::string& jsonText) {
    rapidjson::Document doc;
    doc.Parse(jsonText.c_str());
    if (doc.HasParseError())
        return false;
    if (doc.IsObject())
        return true;
    if (!doc.IsArray())
        return false;
    for (const auto& e : doc.GetArray()) {
        if (!e.IsObject())
            continue;
        // The parameter hides the helper of the same name, so the call needs the leading `::`.
        auto role = std::make_unique<FBRole>(::jsonText(e));
        const std::string id = textOf(e, "id");
        roles_[id] = std::move(role);
    }
    return true;
}

const FBRole* FBRoleList::getFBRole(const std::string& id) const {
    auto it = roles_.find(id);
    return it == roles_.end() ? nullptr : it->second.get();
}

std::string FBRoleList::jointUids() const {
    std::string out;
    for (const auto& [id, role] : roles_)
        out += id + ",";
    return out;
}

void RankList::start(int levelId, const std::string& uids) {
    Network::getInstance().requestFaceBookleaderboard(
        levelId, uids, [this, owner = owner_](eng::HttpClient&, const eng::HttpResponse& reply) {
            // This test comes before any member is touched: `this` is a plain pointer that does
            // not keep the list alive.
            if (owner.expired())
                return;
            if (!reply.succeeded) {
                // Calling an empty std::function throws, so a callback that was not set is
                // skipped.
                if (onFailure_)
                    onFailure_();
                return;
            }
            if (!praseJson(reply.body)) {
                if (onFailure_)
                    onFailure_();
                return;
            }
            // Equal scores keep the order in which they were added, so ties do not swap places.
            std::stable_sort(ranks_.begin(), ranks_.end(),
                             [](const Rank& a, const Rank& b) { return a.score > b.score; });
            if (onSuccess_)
                onSuccess_();
        });
}

bool RankList::praseJson(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    if (doc.HasParseError())
        return false;
    if (doc.IsObject())
        return !doc.HasMember("erron");
    if (!doc.IsArray())
        return false;
    for (const auto& e : doc.GetArray()) {
        if (!e.IsObject())
            continue;
        Rank rank;
        rank.uid = textOf(e, "uid");
        auto score = e.FindMember("score");
        // A score that is text, fractional or beyond 32 bits leaves the 0 in place, and the entry
        // is then dropped below.
        if (score != e.MemberEnd() && score->value.IsInt())
            rank.score = score->value.GetInt();
        if (rank.score != 0)
            ranks_.push_back(std::move(rank));
    }
    return true;
}

// Zero scores are never stored, so 0 here means that the uid has no entry.
int32_t RankList::getScore(const std::string& uid) const {
    auto it = std::find_if(ranks_.begin(), ranks_.end(), [&uid](const Rank& r) { return r.uid == uid; });
    return it == ranks_.end() ? 0 : it->score;
}

// Ties get separate places: with scores 50, 50 and 30 the places are 1, 2 and 3.
int RankList::getRankId(const std::string& uid) const {
    auto it = std::find_if(ranks_.begin(), ranks_.end(), [&uid](const Rank& r) { return r.uid == uid; });
    return it == ranks_.end() ? static_cast<int>(ranks_.size()) : static_cast<int>(it - ranks_.begin()) + 1;
}
