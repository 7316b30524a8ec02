#pragma once
// The live settings of the ads, offers, packs and live features: whether each is shown, from which level, how often,
// at what price and with which rewards. Each setting has a remote key answered by the host and a default file under
// "data/" packaged with the game; `loadSDK` reads all 38 once, at start-up, and nothing changes them afterwards.
//
// The answer for a key is the host's text, or the default file's text when the host answers nothing. With no host
// installed at all the answer is empty, so every record keeps its built-in defaults even though default files exist.
// Text that does not read, or a member that is missing or of the wrong type, leaves only that member at its default.

#include "Classes/data/UserPropertiesRecords.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <map>
#include <string>
#include <vector>

// The remote-configured members, in the order they are read.
struct RemoteSettings {
    using Ad = user_properties::Ad;
    using TimesCD = user_properties::TimesCD;
    // The three video limits: the map's video reward, the tower event's and the activities'.
    enum class TimesCDType : int32_t { MapVideo = 0, TowerVideo = 1, ActivityVideo = 2 };

    std::vector<Ad> levelAds; // always four after loading, see LevelAdIndex
    user_properties::PairStruct homeCustom;
    Ad revivalSpin;
    std::map<TimesCDType, TimesCD> videoLimits;
    user_properties::VideoShop videoShop;
    int32_t addMoves = 0;
    user_properties::GiftPay valueOffer;
    Ad victoryDoubleVideo;
    user_properties::RevivalGift revivalGift;
    user_properties::PairStruct exitInter;
    user_properties::OpenInter openInter;
    user_properties::GiftChasing giftChasing;
    int32_t roundRobinLevel = 0;
    user_properties::TurntableData luckySpin;
    std::vector<user_properties::LevelSeed> levelSeeds;
    user_properties::ReelPack reelPack;
    user_properties::Streak streak;
    user_properties::NewBattlePass battlePass;
    user_properties::ChapterStruct race;
    user_properties::SignData sign;
    user_properties::DailyEventData dailyEvent;
    user_properties::WeeklyEventData weeklyTower;
    bool bannerShow = false;
    user_properties::BeginnerPackData beginnerPack;
    user_properties::DiscountOfferData discountOffer;
    int32_t backMoves = 0; // moves for a player back after more than 13 days
    user_properties::ShopData shop;
    int32_t utcTimeOffset = 0; // minutes added to the server time
    user_properties::GiftPay richRoad;
    bool boosterInLevel = false;
    bool failLevelTime = false;
    bool showRegister = true;
    bool eventLevelShow = false;
};

class UserProperties : public zq::SingletonT<UserProperties>, public RemoteSettings {
    friend class zq::SingletonT<UserProperties>;

public:
    using PairStruct = user_properties::PairStruct;
    using OpenInter = user_properties::OpenInter;
    using VideoShop = user_properties::VideoShop;
    using VideoShopItem = user_properties::VideoShopItem;
    using GiftPay = user_properties::GiftPay;
    using GiftInfo = user_properties::GiftInfo;
    using RevivalGift = user_properties::RevivalGift;
    using RevivalGiftID = user_properties::RevivalGiftID;
    using GiftChasing = user_properties::GiftChasing;
    using TurntableData = user_properties::TurntableData;
    using WinSpinItem = user_properties::WinSpinItem;
    using LevelSeed = user_properties::LevelSeed;
    using ReelPack = user_properties::ReelPack;
    using Streak = user_properties::Streak;
    using NewBattlePass = user_properties::NewBattlePass;
    using ChapterStruct = user_properties::ChapterStruct;
    using SignData = user_properties::SignData;
    using DailyEventData = user_properties::DailyEventData;
    using WeeklyEventData = user_properties::WeeklyEventData;
    using BeginnerPackData = user_properties::BeginnerPackData;
    using DiscountOfferData = user_properties::DiscountOfferData;
    using ShopData = user_properties::ShopData;

    // Entries of `levelAds`.
    enum LevelAdIndex : int32_t { VictoryInter = 0, FailInter = 1, PreLevelVideo = 2, RetryLevelVideo = 3 };

    // Reads every remote setting in the fixed order, starting from the built-in defaults, then restores the
    // player's counters (`load`).
    void loadSDK();
    // Restores the counters and the saved copies of the remote records.
    void load();

    // The answer for one key: empty with no host, else the host's text, or `defaultText` when that is empty.
    static std::string fetch(const std::string& key, const std::string& defaultText);
    // `fetch`, and the debug line that shows the key and the text it gave.
    static std::string fetchLogged(const std::string& key, const std::string& defaultText);

    template <class R>
    void jsonToData(const std::string& key, const std::string& defaultText, R& record);
    Ad getAd(const std::string& key, const std::string& defaultText);
    TimesCD spinVideo(const std::string& key, const std::string& defaultText);
    static TimesCD stringToTimesCD(const std::string& text, const std::string& timesKey, const std::string& cdKey);
    void readSdkRemoteConfig(const std::string& key, const std::string& defaultText, const std::string& member,
                             int32_t& out);
    void readSdkRemoteConfig(const std::string& key, const std::string& defaultText, const std::string& member,
                             bool& out);

    TimesCD getTimesCD(TimesCDType type);
    // The 38 keys in the order they are read, and the default file of each ("data/<key>.json" but for four).
    static std::vector<std::string> remoteKeys();
    static std::string defaultFileOf(const std::string& key);
    // The first entry for the level, or an empty one (id 0, no seeds, moves 0).
    LevelSeed getLevelSeed(int32_t levelId) const;

private:
    UserProperties() = default;
};

template <class R>
void UserProperties::jsonToData(const std::string& key, const std::string& defaultText, R& record) {
    rapidjson::Utils::read(fetchLogged(key, defaultText), record);
}
