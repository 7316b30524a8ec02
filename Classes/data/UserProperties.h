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

// The player's state that belongs to the remote features, and the copies of five remote records (and of the three
// video limits) as they were when last seen. Each member has its own "UserDefault_" key; see UserPropertiesSaved.cpp.
struct SavedFeatureState {
    // The ad counters of `showTimes`.
    enum class AdTimes : int32_t { PreLevelVideo = 0, RetryVideo = 1, VictoryDoubleVideo = 2, LuckyWheel = 3 };

    std::map<AdTimes, int32_t> showTimes;
    user_properties::TimesCD tvVideo;
    user_properties::VideoShop videoShopSaved;
    std::map<std::string, int32_t> videoShopCDTimes; // last watch time per item name
    std::map<std::string, int32_t> videoShopTimes;   // watches per item name in this period
    int32_t videoShopStartTime = 0;
    bool videoShopUnlock = true;
    bool videoShopRefreshed = false; // a new period started in this run; not stored
    user_properties::GiftPay giftPaySaved;
    int32_t giftPayStartTime = 0;
    bool giftPayFirstLose = true;
    int32_t giftPayRemainingTime = 0;
    user_properties::RevivalGift revivalGiftSaved;
    user_properties::TimesCD lifeVideo;
    user_properties::TimesCD aclifeVideo;
    int32_t turntableStartTime = 0;
    user_properties::DiscountOfferData discountOfferSaved;
    user_properties::ChapterStruct raceSaved;
    float allPayment = 0;
    int32_t allPayNum = 0;
    int32_t videoTimesOneday = 0; // rewarded videos watched in total, despite the name
    int32_t interTimesOneday = 0; // interstitials shown in total
    // The four day lists: entry i belongs to day firstStartDays + i, the last one to today, at most five entries.
    int32_t firstStartDays = 0;
    float todayPayment = 0;
    std::vector<float> last5dPayment;
    std::vector<int32_t> last5dActive;
    std::vector<int32_t> last5dPayDays;
    std::vector<int32_t> last5dPayNum;
    int32_t allEnterGameDay = 0;
    float dailyPayNum = 0; // money paid since the last day roll of start-up
};

class UserProperties : public zq::SingletonT<UserProperties>, public RemoteSettings, public SavedFeatureState {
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
    // Restores the counters and the saved copies of the remote records, rolls the day lists on to today, and resets
    // each feature whose remote record differs from its saved copy.
    void load();

    int getShowTimes(AdTimes kind) const;
    void setShowTimes(AdTimes kind, int count);
    // Video-shop watches ("videoShop%d") in this period, and the last watch time of each.
    int getTimes(const std::string& name) const;
    void setTimes(const std::string& name, int count);
    int getLastClickTimes(const std::string& name) const;
    void setLastClickTimes(const std::string& name, int seconds);
    // Starts a new video-shop period and picks the rewards of the random-pick slots; `store` keeps the record too.
    void videoShopRefresh(bool store);
    // Restarts the chased gift pack from `start`.
    void setGiftPayStartTime(int start);
    void resetDiscountOffer();
    void setTurntableStartTime(int value);
    void setGiftPayEveryDayFristLose(bool flag);
    void clearDailyPayNum();
    // Records a purchase in the totals, today's entry of the day lists and the user properties. Price 0 does nothing.
    void addAllPayment(float price, int payId);
    void addInterTimesOneday(bool add);
    void addVideoTimesOneday(bool add);
    void clearVideoAndInter();
    void addAllEnterGameDay(int n);
    // The sum of the entries from `first` to the end; 0 from past the end.
    static int getAddVector(const std::vector<int32_t>& list, int first);
    static float getAddVector(const std::vector<float>& list, int first);

    // Fills the slots of seam/UserProperties.h, through which payments, ads, energy and the time services read these
    // records, with this instance. Start-up calls it once.
    static void connectSeams();

    static void setUserProperty(const std::string& name, int value);
    static void setUserProperty(const std::string& name, float value);
    static void setUserProperty(const std::string& name, const std::string& value);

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
    void restoreSaved();
    void rollDays();
    // True when a list was padded.
    bool padDayLists();
    void sendDayProperties();
    void storeDayLists();
    void sendFirstProperties();
    void checkVideoLimits();
    void checkVideoShop();
    void checkRecords();
    void sendTimesAverage(const char* name, int32_t counter);
};

template <class R>
void UserProperties::jsonToData(const std::string& key, const std::string& defaultText, R& record) {
    rapidjson::Utils::read(fetchLogged(key, defaultText), record);
}
