// The cloud-save record's JSON form and its reading.

#include "Classes/net/UserDefaultInfo.h"

#include "Classes/data/Tools.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace zorm {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Item members are read for these types; a record from a later build may hold more, and they are dropped.
constexpr int32_t kLastItemType = 52;
// Joined with the item type to form the member name, so type 7 is "Item_7". Writer and reader
// share it; a change would leave the items of stored records unread.
constexpr const char* kItemPrefix = "Item_";

void key(Writer& w, const char* name) {
    w.Key(name);
}
void text(Writer& w, const std::string& value) {
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// Every number is followed by a comma, the last one too: 3, 0, 2 becomes "3,0,2,". An empty
// container gives an empty string, which `parseUserDefaultInfo` treats like an absent list.
template <class Numbers>
std::string numberList(const Numbers& numbers) {
    std::string out;
    for (auto n : numbers)
        out += std::to_string(static_cast<int>(n)) + ",";
    return out;
}

// A piece that does not start with a number becomes 0 and still takes its place, so the entries
// after it keep their positions.
template <class T>
std::vector<T> readNumbers(const std::string& list) {
    std::vector<T> out;
    for (const auto& piece : Tools::split(list, ","))
        out.push_back(static_cast<T>(std::atoi(piece.c_str())));
    return out;
}

// `root` must be an object, which `parseUserDefaultInfo` checks first. The pointer leads into the
// document and is valid only while that lives unchanged.
const rapidjson::Value* member(const rapidjson::Value& root, const char* name) {
    auto it = root.FindMember(name);
    return it == root.MemberEnd() ? nullptr : &it->value;
}

// Leaves `out` as it was when the member is absent or not a 32-bit integer, so the record's
// default stands; 5.0 or "5" does not count.
void readInt(const rapidjson::Value& root, const char* name, int32_t& out) {
    if (const auto* v = member(root, name); v && v->IsInt())
        out = v->GetInt();
}

void readText(const rapidjson::Value& root, const char* name, std::string& out) {
    if (const auto* v = member(root, name); v && v->IsString())
        out.assign(v->GetString(), v->GetStringLength());
}

// Absent means true; a boolean its value; any other type leaves the default.
void readFlagDefaultTrue(const rapidjson::Value& root, const char* name, bool& out) {
    const auto* v = member(root, name);
    if (!v)
        out = true;
    else if (v->IsBool())
        out = v->GetBool();
}

} // namespace

int UserDefaultInfo::countStars() const {
    // The sum runs in int, so it can pass the range of the single int8_t entries.
    return std::accumulate(levelStars.begin(), levelStars.end(), 0, [](int sum, int8_t s) { return sum + s; });
}

int UserDefaultInfo::getItemCount(int32_t type) const {
    auto it = items.find(type);
    return it == items.end() ? 0 : it->second;
}

// Member names must match those in `parseUserDefaultInfo` letter for letter, since an unknown name
// is ignored there without an error. "Ver" is written but not read back.
std::string buildUserDefaultInfoJson(const UserDefaultInfo& r) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    key(w, "UnlockLevelId");
    w.Int(r.unlockLevelId);
    key(w, "HasFBgift");
    w.Bool(r.hasFBGift);
    key(w, "HasFirstBuyNormalVIPGift");
    w.Bool(r.hasFirstBuyNormalVIPGift);
    key(w, "HasFirstBuyLifeLongVIPGift");
    w.Bool(r.hasFirstBuyLifeLongVIPGift);
    // Writes whatever types the map holds, with their counts unchanged; the limits on type and
    // count are applied on reading.
    for (const auto& [type, count] : r.items) {
        const std::string name = kItemPrefix + std::to_string(type);
        w.Key(name.c_str());
        w.Int(count);
    }
    key(w, "LevelStars");
    text(w, numberList(r.levelStars));
    key(w, "UnlockIconIDs");
    text(w, numberList(r.iconInfo.iconIds));
    key(w, "UnlockIconFrameIDs");
    text(w, numberList(r.iconInfo.frameIds));
    key(w, "NickName");
    text(w, r.nickname);
    key(w, "NowCheckedIconID");
    w.Int(r.iconInfo.currentIcon);
    key(w, "NowCheckedIconFrameID");
    w.Int(r.iconInfo.currentFrame);
    key(w, "StarboxNum");
    w.Int(r.starBoxNum);
    key(w, "UserDefault_Golds_Landmark");
    // Copied into a `std::map<int, int>`, the same type that `Tools::praseString` fills when the
    // record is read.
    text(w, Tools::toString(std::map<int, int>(r.goldLandmarks.begin(), r.goldLandmarks.end())));
    key(w, "Ver");
    text(w, r.version);
    w.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

// Never fails: each member is read by itself, and one that is missing or of the wrong type does
// not stop the others. Text that is not a JSON object gives a default record with two gift flags
// set to true, the same values those flags get when absent from a readable record.
UserDefaultInfo parseUserDefaultInfo(const std::string& json) {
    UserDefaultInfo r;
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        r.hasFBGift = true;
        r.hasFirstBuyNormalVIPGift = true;
        return r;
    }
    readInt(doc, "UnlockLevelId", r.unlockLevelId);
    readFlagDefaultTrue(doc, "HasFBgift", r.hasFBGift);
    readFlagDefaultTrue(doc, "HasFirstBuyNormalVIPGift", r.hasFirstBuyNormalVIPGift);
    // Unlike the two flags above, an absent member keeps the default here instead of becoming
    // true.
    if (const auto* v = member(doc, "HasFirstBuyLifeLongVIPGift"); v && v->IsBool())
        r.hasFirstBuyLifeLongVIPGift = v->GetBool();
    // Looks for types 0 to 52 by name. Only types present with an integer get an entry, and a
    // negative count is raised to 0, so -3 is stored as 0; `getItemCount` gives 0 for the rest.
    for (int32_t type = 0; type <= kLastItemType; ++type) {
        const std::string name = kItemPrefix + std::to_string(type);
        if (const auto* v = member(doc, name.c_str()); v && v->IsInt())
            r.items[type] = std::max(0, v->GetInt());
    }
    std::string list;
    if (readText(doc, "LevelStars", list); !list.empty())
        r.levelStars = readNumbers<int8_t>(list);
    // `readText` does not touch `list` when the member is absent, so without this a record lacking
    // "LevelScores" would take its scores from the "LevelStars" text.
    list.clear();
    if (readText(doc, "LevelScores", list); !list.empty())
        r.levelScores = readNumbers<int32_t>(list);
    list.clear();
    if (readText(doc, "UserDefault_Golds_Landmark", list); !list.empty()) {
        std::map<int, int> landmarks;
        Tools::praseString(list, landmarks);
        // `insert` does not replace an entry whose key is already there.
        r.goldLandmarks.insert(landmarks.begin(), landmarks.end());
    }
    // The pairs hold pointers to the sets inside `r`, so one loop fills both in place.
    for (auto [name, ids] :
         {std::pair{"UnlockIconIDs", &r.iconInfo.iconIds}, std::pair{"UnlockIconFrameIDs", &r.iconInfo.frameIds}}) {
        list.clear();
        readText(doc, name, list);
        for (int32_t id : readNumbers<int32_t>(list))
            ids->insert(id);
    }
    readInt(doc, "NowCheckedIconID", r.iconInfo.currentIcon);
    readInt(doc, "NowCheckedIconFrameID", r.iconInfo.currentFrame);
    readInt(doc, "StarboxNum", r.starBoxNum);
    readText(doc, "NickName", r.nickname);
    // Absent from a record, both flags come out true whatever the struct's defaults are.
    readFlagDefaultTrue(doc, "IsFirstValueGiftCanShow", r.firstValueGiftCanShow);
    readFlagDefaultTrue(doc, "IsFirstSuperGiftCanShow", r.firstSuperGiftCanShow);
    return r;
}

} // namespace zorm
