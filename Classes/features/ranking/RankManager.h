#pragma once
// The older leaderboard client over the key-value data server: it finds the player's id there, keeps the player's own
// record as the JSON value "UserDefault" (country, nickname, reached level, stars per level, item counts, the social
// gift flag), submits the packed level and stars to one board and fetches the board around the player with the
// countries and nicknames of the players on it. The boards the game shows use the game API server instead; this
// client stays for a data server that a build may configure.

#include "Classes/net/kv/DataServerTools.h"

#include "Classes/zormCore/component/base/SingletonT.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zorm {

struct RankInfo {
    std::string userId;
    int32_t rank = 0;
    std::string country = "WW";
    std::string nickName;
    int16_t unlockLevel = 0;
    int32_t totalStars = 0;
    std::vector<int8_t> levelStars;
    std::map<int32_t, int32_t> items;
    bool hasFBgift = false;
};

class RankManager : public zq::SingletonT<RankManager> {
    friend class zq::SingletonT<RankManager>;

public:
    using DocCallback = std::function<void(const rapidjson::Document& document)>;

    static constexpr const char* kBoardKey = "1001_Test";
    static constexpr const char* kRecordKey = "UserDefault";
    static constexpr int kExpireSeconds = 604800;
    static constexpr int kItemIdCount = 53;
    static constexpr int kCountryKey = 7;

    void login(std::function<void()> done, DataServerTools::PlatFormType platform);
    void updateStringData(const std::string& userId, const std::string& key, const std::string& value,
                          DocCallback callback);
    void updateJsonData(const std::string& userId, const std::string& key, const std::string& json,
                        DocCallback callback);
    void pullData(const std::string& userId, const std::string& key, DocCallback callback);
    void pullData(const std::string& userId, const std::string& key, const std::string& subKey, DocCallback callback);
    // The callback gets the parsed reply only when it succeeded with an integer "status" of 1.
    static void runRequestSuccessFunction(const eng::HttpResponse& reply, const DocCallback& callback);
    static void runRequestSuccessFunction(const std::string& text, const DocCallback& callback);

    void parseSelfUserDefaultJson(const rapidjson::Document& document);
    void setUpSelfInfoForNewLogin();
    static std::string setUpUserDefaultJson(const RankInfo& entry);
    static std::string getLevelStarStr(const std::vector<int8_t>& stars);
    static std::vector<int8_t> parseLevelStars(const std::string& text);
    static int32_t countStars(const std::vector<int8_t>& stars);
    void parseRanklist(const rapidjson::Document& document);
    std::string getRanklistUserID() const;
    void pullRanklistData(const std::string& subKey);
    static std::vector<std::string> getRandNameVec();

    static int32_t formatLevelAndStars(int level, int stars) { return level * 65536 + stars; }
    static int getLevelData(int32_t score) { return score >> 16; }
    static int getStarsData(int32_t score) { return score & 0xFFFF; }

    RankInfo& self() { return self_; }
    std::vector<RankInfo>& rankList() { return rankList_; }

protected:
    RankManager() = default;

private:
    void submitAndFetch(std::function<void()> done);

    RankInfo self_;
    std::vector<RankInfo> rankList_;
};

} // namespace zorm
