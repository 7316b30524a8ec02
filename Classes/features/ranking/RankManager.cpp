/*
 * Keeps the player's own record and a list of ranked players in step with the data server. A login
 * either uploads the local progress for a new user or reads the stored record, submits the score
 * and then fetches the rank and the players around the user. Replies after the login itself pass
 * through runRequestSuccessFunction, which drops those that do not report success. The steps are
 * chained through callbacks and share self_ and rankList_, so each has to start after the one that
 * fills what it reads. The remaining functions convert records, star lists and score lists to and
 * from text and read a file of names.
 */
#include "Classes/features/ranking/RankManager.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/Tools.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"

#include "engine/io/FileUtils.h"

#include <pugixml.hpp>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>

namespace zorm {

namespace {

constexpr const char* kNamesFile = "rank/name.xml";
constexpr const char* kItemPrefix = "Item_";
// The save value numbered kSecondCurrencySave is stored in the record under this item id.
constexpr int kSecondCurrencyItem = 15;
constexpr int kSecondCurrencySave = 3;
// Item ids of the booster kinds 0 to 8: 1 to 6, then 11 to 13.
constexpr int kBoosterItems[] = {1, 2, 3, 4, 5, 6, 11, 12, 13};
constexpr int kAroundStart = 10, kAroundEnd = 10, kAroundOrder = 1;

// Gives the reply's "data" member, or null when it is absent or no object. The pointer leads into
// doc and is valid only while doc lives.
const rapidjson::Value* dataObject(const rapidjson::Document& doc) {
    if (!doc.IsObject())
        return nullptr;
    auto data = doc.FindMember("data");
    return data != doc.MemberEnd() && data->value.IsObject() ? &data->value : nullptr;
}

} // namespace

// A failed request ends here without a word to the callback, so whatever waits on the callback
// does not run either.
void RankManager::runRequestSuccessFunction(const eng::HttpResponse& reply, const DocCallback& callback) {
    if (reply.succeeded)
        runRequestSuccessFunction(reply.body, callback);
}

// Calls back only for a JSON object whose "status" is the integer 1; a status of "1" as text is
// refused. The document is local, so the callback must copy what it wants to keep.
void RankManager::runRequestSuccessFunction(const std::string& text, const DocCallback& callback) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("status") || !doc["status"].IsInt() ||
        doc["status"].GetInt() != 1)
        return;
    if (callback)
        callback(doc);
}

// The upload is sent from the server time callback, after this function has returned. The
// arguments are therefore captured by value.
void RankManager::updateStringData(const std::string& userId, const std::string& key, const std::string& value,
                                   DocCallback callback) {
    DataServerTools::requestServerTime([userId, key, value, callback] {
        DataServerTools::uploadStringData(
            userId, key, value, [callback](const eng::HttpResponse& r) { runRequestSuccessFunction(r, callback); },
            kExpireSeconds);
    });
}

void RankManager::updateJsonData(const std::string& userId, const std::string& key, const std::string& json,
                                 DocCallback callback) {
    DataServerTools::requestServerTime([userId, key, json, callback] {
        DataServerTools::uploadJsonData(
            userId, key, json, [callback](const eng::HttpResponse& r) { runRequestSuccessFunction(r, callback); },
            kExpireSeconds);
    });
}

void RankManager::pullData(const std::string& userId, const std::string& key, DocCallback callback) {
    DataServerTools::requestServerTime([userId, key, callback] {
        DataServerTools::requestStringData(
            userId, key, [callback](const eng::HttpResponse& r) { runRequestSuccessFunction(r, callback); });
    });
}

// Reads a single member, subKey, of the JSON value stored under key; the overload above reads a
// plain string value.
void RankManager::pullData(const std::string& userId, const std::string& key, const std::string& subKey,
                           DocCallback callback) {
    DataServerTools::requestServerTime([userId, key, subKey, callback] {
        DataServerTools::requestJsonData(
            userId, key, subKey, [callback](const eng::HttpResponse& r) { runRequestSuccessFunction(r, callback); });
    });
}

// Status 0 leads to an upload of the local progress, status 1 to a download of the stored record,
// and any other status ends the login. The done callback runs only when the chain gets through, so
// a caller cannot count on it after a failure.
void RankManager::login(std::function<void()> done, DataServerTools::PlatFormType platform) {
    DataServerTools::login(
        [this, done](const eng::HttpResponse& reply) {
            const int status = DataServerTools::initUserID(reply.succeeded ? reply.body : std::string());
            // Read after initUserID, which takes the login reply that the id comes from.
            const std::string id = DataServerTools::getUserID();
            if (status == 0) {
                setUpSelfInfoForNewLogin();
                updateJsonData(id, kRecordKey, setUpUserDefaultJson(self_), [done](const rapidjson::Document&) {
                    if (done)
                        done();
                });
                return;
            }
            if (status != 1)
                return;
            DataServerTools::requestServerTime([this, id, done] {
                DataServerTools::requestAllJsonData(id, kRecordKey, [this, id, done](const eng::HttpResponse& r) {
                    runRequestSuccessFunction(r, [this, id, done](const rapidjson::Document& doc) {
                        // Must be set before parsing, because parseSelfUserDefaultJson finds the
                        // record by this id and submitAndFetch sends it.
                        self_.userId = id;
                        parseSelfUserDefaultJson(doc);
                        // The name kept in the behaviour data replaces the NickName just parsed
                        // from the record. If there is none, one is built from "Player" and a host
                        // value, and it is stored when the behaviour data exists, so the next
                        // login finds it.
                        auto* behaviour = UserBehaviorAnalyze::getInstance().getData();
                        std::string name = behaviour ? behaviour->getPlayerName() : std::string();
                        if (name.empty()) {
                            name = "Player" + bridge::host().getConfig(DataServerTools::kDeviceKey);
                            if (behaviour)
                                behaviour->setPlayerName(name);
                        }
                        self_.nickName = name;
                        const std::string country = bridge::host().getConfig(kCountryKey);
                        // The host's country wins over the one in the record; an empty answer
                        // leaves the record's value in place.
                        if (!country.empty())
                            self_.country = country;
                        submitAndFetch(done);
                    });
                });
            });
        },
        platform);
}

// Submits the score first and sends both reads from its reply, so they do not overtake the
// submission. The rank is asked for even when the submission failed, the surrounding players only
// when it succeeded.
void RankManager::submitAndFetch(std::function<void()> done) {
    const std::string id = self_.userId;
    DataServerTools::submitScore(
        id, kBoardKey, formatLevelAndStars(self_.unlockLevel, self_.totalStars),
        [this, id, done](const eng::HttpResponse& reply) {
            DataServerTools::requestUserRankIdx(id, kBoardKey, [this](const eng::HttpResponse& r) {
                runRequestSuccessFunction(r, [this](const rapidjson::Document& doc) {
                    if (doc.HasMember("data") && doc["data"].IsInt())
                        self_.rank = doc["data"].GetInt();
                });
            });
            runRequestSuccessFunction(reply, [this, id, done](const rapidjson::Document&) {
                DataServerTools::requestRankListAroundUser(
                    id, kBoardKey,
                    [this](const eng::HttpResponse& r) {
                        runRequestSuccessFunction(r, [this](const rapidjson::Document& doc) {
                            // The list must be parsed first, because pullRanklistData takes the
                            // ids it asks for from rankList_.
                            parseRanklist(doc);
                            pullRanklistData("Country");
                            pullRanklistData("NickName");
                        });
                    },
                    kAroundStart, kAroundEnd, kAroundOrder);
                // Runs as soon as the list request has been sent. The rank, the list and its names
                // may still be missing when done is called.
                if (done)
                    done();
            });
        },
        kExpireSeconds);
}

// Fills self_ from the member of "data" named by the user id. A field that is absent or of another
// type is skipped and keeps its present value, so a partial record does not wipe the rest.
void RankManager::parseSelfUserDefaultJson(const rapidjson::Document& document) {
    const rapidjson::Value* data = dataObject(document);
    if (!data)
        return;
    auto own = data->FindMember(self_.userId.c_str());
    if (own == data->MemberEnd())
        return;
    // The server keeps each member of a JSON value as its own text; an object is read as it stands.
    rapidjson::Document record;
    // Points either into document or into record. That is why record is declared outside the
    // branch: it has to outlive the reads below.
    const rapidjson::Value* fields = &own->value;
    if (own->value.IsString()) {
        record.Parse(own->value.GetString());
        if (record.HasParseError() || !record.IsObject())
            return;
        fields = &record;
    }
    if (!fields->IsObject())
        return;
    const auto& f = *fields;
    if (f.HasMember("Country") && f["Country"].IsString())
        self_.country = f["Country"].GetString();
    if (f.HasMember("NickName") && f["NickName"].IsString())
        self_.nickName = f["NickName"].GetString();
    if (f.HasMember("UnlockLv") && f["UnlockLv"].IsInt())
        self_.unlockLevel = static_cast<int16_t>(f["UnlockLv"].GetInt());
    // The total is not part of the record; it is counted again from the list, so the two agree.
    if (f.HasMember("LevelStars") && f["LevelStars"].IsString()) {
        self_.levelStars = parseLevelStars(f["LevelStars"].GetString());
        self_.totalStars = countStars(self_.levelStars);
    }
    for (int id = 0; id < kItemIdCount; ++id) {
        // Items are stored as one member each, such as "Item_11" for id 11.
        const std::string key = kItemPrefix + std::to_string(id);
        if (f.HasMember(key.c_str()) && f[key.c_str()].IsInt())
            self_.items[id] = f[key.c_str()].GetInt();
    }
    if (f.HasMember("HasFBgift") && f["HasFBgift"].IsBool())
        self_.hasFBgift = f["HasFBgift"].GetBool();
}

// Takes the record's starting values from the local save, for a user the server does not know yet.
void RankManager::setUpSelfInfoForNewLogin() {
    auto& levels = LevelManager::getInstance();
    auto& data = GameData::getInstance();
    self_.unlockLevel = static_cast<int16_t>(levels.getUnlockLevelId());
    self_.levelStars = levels.getLevelStars();
    self_.totalStars = countStars(self_.levelStars);
    self_.items.clear();
    self_.items[0] = data.getGold();
    // The booster kind is the index into kBoosterItems: kind 0 goes to item 1 and kind 6 to item
    // 11. With the gold at 0 and the second currency at 15, the map ends up with eleven entries.
    for (int kind = 0; kind < static_cast<int>(std::size(kBoosterItems)); ++kind)
        self_.items[kBoosterItems[kind]] = data.getProp(static_cast<GamePropsType>(kind));
    self_.items[kSecondCurrencyItem] = data.getNewSaveData(static_cast<GameNewSaveData>(kSecondCurrencySave));
}

// The member names and types must match those parseSelfUserDefaultJson looks for, since it passes
// over a mismatch silently. The user id, the rank and the star total are not written.
std::string RankManager::setUpUserDefaultJson(const RankInfo& entry) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("Country");
    w.String(entry.country.c_str());
    w.Key("NickName");
    w.String(entry.nickName.c_str());
    w.Key("UnlockLv");
    w.Int(entry.unlockLevel);
    w.Key("LevelStars");
    w.String(getLevelStarStr(entry.levelStars).c_str());
    w.Key("HasFBgift");
    w.Bool(entry.hasFBgift);
    for (const auto& [id, count] : entry.items) {
        w.Key((kItemPrefix + std::to_string(id)).c_str());
        w.Int(count);
    }
    w.EndObject();
    return buffer.GetString();
}

// Each number is followed by a comma, the last one too: 3, 2, 0 gives "3,2,0,". An empty list
// gives an empty text.
std::string RankManager::getLevelStarStr(const std::vector<int8_t>& stars) {
    std::string out;
    for (int8_t s : stars)
        out += std::to_string(s) + ",";
    return out;
}

std::vector<int8_t> RankManager::parseLevelStars(const std::string& text) {
    std::vector<int8_t> stars;
    // The position in the text is the position in the list. A piece that is no number becomes 0
    // stars, because atoi returns 0 for it.
    for (const auto& piece : Tools::split(text, ","))
        stars.push_back(static_cast<int8_t>(std::atoi(piece.c_str())));
    return stars;
}

int32_t RankManager::countStars(const std::vector<int8_t>& stars) {
    int32_t total = 0;
    for (int8_t s : stars)
        total += s;
    return total;
}

// Each member of "data" is a user id with that user's packed score, which is split into level and
// stars. Members that are no numbers are skipped. Country and nickname stay unset until
// pullRanklistData brings them.
void RankManager::parseRanklist(const rapidjson::Document& document) {
    const rapidjson::Value* data = dataObject(document);
    if (!data)
        return;
    for (const auto& m : data->GetObject()) {
        if (!m.value.IsNumber())
            continue;
        RankInfo entry;
        entry.userId = m.name.GetString();
        // A score may arrive as a floating-point number, for which GetInt is not allowed; it is
        // read as a double and its fraction cut off.
        const auto score = static_cast<int32_t>(m.value.IsInt() ? m.value.GetInt() : m.value.GetDouble());
        entry.unlockLevel = static_cast<int16_t>(getLevelData(score));
        entry.totalStars = getStarsData(score);
        rankList_.push_back(std::move(entry));
    }
}

// Joins the ids into one text for a single request, with commas only between them: "a", "b" and
// "c" give "a,b,c", and an empty list gives an empty text.
std::string RankManager::getRanklistUserID() const {
    std::string out;
    for (std::size_t i = 0; i < rankList_.size(); ++i)
        out += (i ? "," : "") + rankList_[i].userId;
    return out;
}

// Fetches one member of the record for all listed players at once. The reply is matched by user
// id, not by position, so its order does not matter and players missing from it keep what they
// had.
void RankManager::pullRanklistData(const std::string& subKey) {
    DataServerTools::requestJsonData(getRanklistUserID(), kRecordKey, subKey,
                                     [this, subKey](const eng::HttpResponse& r) {
                                         runRequestSuccessFunction(r, [this, subKey](const rapidjson::Document& doc) {
                                             const rapidjson::Value* data = dataObject(doc);
                                             if (!data)
                                                 return;
                                             for (const auto& m : data->GetObject()) {
                                                 if (!m.value.IsString())
                                                     continue;
                                                 for (auto& entry : rankList_) {
                                                     if (entry.userId != m.name.GetString())
                                                         continue;
                                                     // Only these two members are stored; a reply for
                                                     // another subKey changes nothing.
                                                     if (subKey == "Country")
                                                         entry.country = m.value.GetString();
                                                     else if (subKey == "NickName")
                                                         entry.nickName = m.value.GetString();
                                                 }
                                             }
                                         });
                                     });
}

// Gives the names in file order. The result is empty when the file is missing or cannot be parsed,
// so a caller must check before picking one.
std::vector<std::string> RankManager::getRandNameVec() {
    std::vector<std::string> names;
    if (!eng::files::isFileExist(kNamesFile))
        return names;
    const std::string text = eng::files::getStringFromFile(kNamesFile);
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str()))
        return names;
    // Only direct children of the root element called "Name" are read. A missing attribute reads
    // as an empty text and is skipped like an empty name.
    for (const auto& node : doc.document_element().children("Name")) {
        const std::string name = node.attribute("name").as_string();
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

} // namespace zorm
