#pragma once
// The records of the live settings: each is a JSON object, read member by member, with every default 0, false or
// empty. Each record is one table of fields (RecordFields.h) in the order its members are read; fields marked
// read-only are left out when the record is written, and records with no written field are never stored.

#include "Classes/data/RecordFields.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace user_properties {

using record::field;
using record::FieldRecord;
using record::readOnly;

// One ad placement. Read in the order show, level, times, percent.
struct Ad : FieldRecord<Ad> {
    bool show = false;
    int32_t level = 0;   // level threshold
    int32_t percent = 0; // chance in percent
    int32_t times = 0;   // a count limit or interval, by placement
    static constexpr auto kFields = std::make_tuple(readOnly("show", &Ad::show), readOnly("level", &Ad::level),
                                                    readOnly("times", &Ad::times), readOnly("percent", &Ad::percent));
};

struct PairStruct : FieldRecord<PairStruct> {
    bool show = false;
    int32_t times = 0;
    static constexpr auto kFields =
        std::make_tuple(readOnly("show", &PairStruct::show), readOnly("times", &PairStruct::times));
};

struct OpenInter : FieldRecord<OpenInter> {
    bool show = false;
    int32_t time = 0;  // passed to the ad call
    int32_t times = 0; // limit of the open-interstitial counter
    static constexpr auto kFields = std::make_tuple(
        readOnly("show", &OpenInter::show), readOnly("time", &OpenInter::time), readOnly("times", &OpenInter::times));
};

// How many videos and the cool-down in minutes (every reader multiplies it by 60). Read from a text by
// `UserProperties::stringToTimesCD`, not as a record.
struct TimesCD {
    int32_t times = 0;
    int32_t cd = 0;
    bool operator==(const TimesCD&) const = default;
};

// The kinds that stand for a random pick from their item-table entry.
inline constexpr int32_t kFirstRandomPickKind = 50, kLastRandomPickKind = 52;
constexpr bool isRandomPickKind(ItemType item) {
    return item >= kFirstRandomPickKind && item <= kLastRandomPickKind;
}

// One video-shop slot. "newTypeId" and "newNum" are read only for the random-pick kinds, which then have a new
// reward; hasNew is never written.
struct VideoShopItem : public rapidjson::Utils::Serialize {
    RewardInfo reward;
    RewardInfo newReward;
    bool hasNew = false;
    int32_t times = 0; // watches allowed
    int32_t cd = 0;    // cool-down in minutes
    bool read(const rapidjson::Value& value) override;
    bool write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const override;
    // The reward, times and cd; the pick (newReward, hasNew) is not compared.
    bool operator==(const VideoShopItem& other) const;
};

struct VideoShop : FieldRecord<VideoShop> {
    bool show = false;
    int32_t time = 0; // length of a shop period in hours
    std::vector<VideoShopItem> items;
    static constexpr auto kFields = std::make_tuple(field("show", &VideoShop::show), field("time", &VideoShop::time),
                                                    field("videoshop", &VideoShop::items));
    bool operator==(const VideoShop& other) const;
};

// One purchasable tier of a gift pack.
struct GiftInfo : FieldRecord<GiftInfo> {
    int32_t payId = 0;
    float price = 0; // refuses a JSON integer: write 5.0
    int32_t discountPercent = 0;
    std::vector<RewardInfo> giftItems;
    static constexpr auto kFields = std::make_tuple(field("payId", &GiftInfo::payId), field("price", &GiftInfo::price),
                                                    field("discount_percent", &GiftInfo::discountPercent),
                                                    field("gift_items", &GiftInfo::giftItems));
    bool operator==(const GiftInfo& other) const;
};

// A chased gift pack ("value_offer", "rich_road"). "time" and "interval" are hours; level is not written.
struct GiftPay : FieldRecord<GiftPay> {
    bool compareGift = false;
    bool show = false;
    int32_t time = 0;
    int32_t interval = 0;
    int32_t level = 0;
    std::vector<GiftInfo> gift;
    static constexpr auto kFields = std::make_tuple(
        field("compare_gift", &GiftPay::compareGift), field("show", &GiftPay::show), field("time", &GiftPay::time),
        field("interval", &GiftPay::interval), field("gift", &GiftPay::gift), readOnly("level", &GiftPay::level));
    // Level is not compared.
    bool operator==(const GiftPay& other) const;
};

struct RevivalGiftID : FieldRecord<RevivalGiftID> {
    int32_t id = 0; // a purchase id
    static constexpr auto kFields = std::make_tuple(field("id", &RevivalGiftID::id));
    bool operator==(const RevivalGiftID& other) const { return id == other.id; }
};

struct RevivalGift : FieldRecord<RevivalGift> {
    bool show = false;
    std::vector<RevivalGiftID> ids;
    static constexpr auto kFields =
        std::make_tuple(field("show", &RevivalGift::show), field("revivalgift", &RevivalGift::ids));
    bool operator==(const RevivalGift& other) const;
};

// The road gift.
struct GiftChasing : FieldRecord<GiftChasing> {
    bool show = false;
    std::vector<RewardInfo> items1, items2, items3;
    static constexpr auto kFields =
        std::make_tuple(readOnly("show", &GiftChasing::show), readOnly("gift_items1", &GiftChasing::items1),
                        readOnly("gift_items2", &GiftChasing::items2), readOnly("gift_items3", &GiftChasing::items3));
};

struct WinSpinItem : FieldRecord<WinSpinItem> {
    RewardInfo reward; // from the item's own "typeId" and "num"
    int32_t probability = 0;
    static constexpr auto kFields = std::make_tuple(readOnly<record::InlineReward>("", &WinSpinItem::reward),
                                                    readOnly("probability", &WinSpinItem::probability));
};

// The lucky wheel; its switch is "spin_show".
struct TurntableData : FieldRecord<TurntableData> {
    int32_t spinShow = 0;
    int32_t cd = 0;
    int32_t times = 0;
    int32_t percent = 0;
    bool diamondSpin = false;
    int32_t cost = 0;
    std::vector<WinSpinItem> spin1Items, spin2Items;
    static constexpr auto kFields = std::make_tuple(
        readOnly("spin_show", &TurntableData::spinShow), readOnly("cd", &TurntableData::cd),
        readOnly("times", &TurntableData::times), readOnly("percent", &TurntableData::percent),
        readOnly("diamond_spin", &TurntableData::diamondSpin), readOnly("cost", &TurntableData::cost),
        readOnly("spin1_items", &TurntableData::spin1Items), readOnly("spin2_items", &TurntableData::spin2Items));
};

struct LevelSeed : FieldRecord<LevelSeed> {
    int32_t id = 0; // level id
    std::vector<int32_t> seed;
    int32_t moves = 0;
    static constexpr auto kFields = std::make_tuple(readOnly("id", &LevelSeed::id), readOnly("seed", &LevelSeed::seed),
                                                    readOnly("moves", &LevelSeed::moves));
};

struct ReelPack : FieldRecord<ReelPack> {
    int32_t time = 0; // hours the pay pack stays open
    int32_t payIdAndroid = 0;
    static constexpr auto kFields =
        std::make_tuple(field("time", &ReelPack::time), field("payId_android", &ReelPack::payIdAndroid));
};

// The win streak.
struct Streak : FieldRecord<Streak> {
    bool show = false;
    int32_t level = 0;
    int32_t streakStage = 0;
    int32_t moves = 0;
    static constexpr auto kFields =
        std::make_tuple(readOnly("show", &Streak::show), readOnly("level", &Streak::level),
                        readOnly("streak_stage", &Streak::streakStage), readOnly("moves", &Streak::moves));
};

// The pass: one reward text per pass level. Read in the order lv, reward, vipreward.
struct NewBattlePass : FieldRecord<NewBattlePass> {
    std::vector<std::vector<RewardInfo>> reward;
    std::vector<std::vector<RewardInfo>> vipReward;
    std::vector<int32_t> lv;
    static constexpr auto kFields = std::make_tuple(
        readOnly("lv", &NewBattlePass::lv), readOnly<record::RewardTextsCodec>("reward", &NewBattlePass::reward),
        readOnly<record::RewardTextsCodec>("vipreward", &NewBattlePass::vipReward));
};

// The race. "start_time" is a local date and time, "2021-3-5 10:00:00"; it becomes startSeconds on reading.
struct ChapterStruct : FieldRecord<ChapterStruct> {
    bool show = false;
    std::string startTime;
    int32_t duration = 0;
    int32_t openLevel = 0;
    int32_t eventLevel = 0;
    int32_t intervalLevel = 0;
    int32_t eventLevelSteps = 0; // set by the race feature to four times eventLevel; not in the JSON
    int32_t startSeconds = 0;
    std::string award1, award2, award3;
    static constexpr auto kFields = std::make_tuple(
        field("show", &ChapterStruct::show), field("start_time", &ChapterStruct::startTime),
        field("duration", &ChapterStruct::duration), readOnly("open_level", &ChapterStruct::openLevel),
        readOnly("event_level", &ChapterStruct::eventLevel), readOnly("interval_level", &ChapterStruct::intervalLevel),
        readOnly("award1", &ChapterStruct::award1), readOnly("award2", &ChapterStruct::award2),
        readOnly("award3", &ChapterStruct::award3));
    void afterRead();
    // Show, start and duration only: a change elsewhere does not restart the race.
    bool operator==(const ChapterStruct& other) const;
};

// Daily sign-in: one reward text per day.
struct SignData : FieldRecord<SignData> {
    int32_t unlockLevel = 0;
    bool doubleVideo = false;
    bool extraVideo = false;
    std::vector<std::vector<RewardInfo>> reward;
    static constexpr auto kFields = std::make_tuple(readOnly("unlock_level", &SignData::unlockLevel),
                                                    readOnly("double_video", &SignData::doubleVideo),
                                                    readOnly("extra_video", &SignData::extraVideo),
                                                    readOnly<record::RewardTextsCodec>("reward", &SignData::reward));
};

struct DailyEventData : FieldRecord<DailyEventData> {
    int32_t unlockLevel = 0;
    std::vector<RewardInfo> reward;
    static constexpr auto kFields =
        std::make_tuple(readOnly("unlock_level", &DailyEventData::unlockLevel),
                        readOnly<record::RewardTextCodec>("reward", &DailyEventData::reward));
};

// The weekly tower.
struct WeeklyEventData : FieldRecord<WeeklyEventData> {
    int32_t unlockLevel = 0;
    std::vector<RewardInfo> reward1, reward2, reward3;
    static constexpr auto kFields =
        std::make_tuple(readOnly("unlock_level", &WeeklyEventData::unlockLevel),
                        readOnly<record::RewardTextCodec>("reward1", &WeeklyEventData::reward1),
                        readOnly<record::RewardTextCodec>("reward2", &WeeklyEventData::reward2),
                        readOnly<record::RewardTextCodec>("reward3", &WeeklyEventData::reward3));
};

struct BeginnerPackData : FieldRecord<BeginnerPackData> {
    int32_t payId = 0;
    float price = 0;
    int32_t gold = 0;
    int32_t item = 0;
    int32_t booster = 0;
    int32_t unlimitedLife = 0;
    static constexpr auto kFields = std::make_tuple(
        readOnly("payId", &BeginnerPackData::payId), readOnly("price", &BeginnerPackData::price),
        readOnly("gold", &BeginnerPackData::gold), readOnly("item", &BeginnerPackData::item),
        readOnly("booster", &BeginnerPackData::booster), readOnly("unlimited_life", &BeginnerPackData::unlimitedLife));
};

// Start and end are 32-bit Unix times.
struct DiscountOfferData : FieldRecord<DiscountOfferData> {
    bool show = false;
    int32_t unlockLevel = 0;
    int32_t payId = 0;
    float price = 0;
    int32_t discount = 0;
    int32_t startTime = 0;
    int32_t endTime = 0;
    std::vector<RewardInfo> giftItems;
    static constexpr auto kFields = std::make_tuple(
        field("show", &DiscountOfferData::show), field("unlock_level", &DiscountOfferData::unlockLevel),
        field("payId", &DiscountOfferData::payId), field("price", &DiscountOfferData::price),
        field("discount", &DiscountOfferData::discount), field("start_time", &DiscountOfferData::startTime),
        field("end_time", &DiscountOfferData::endTime), field("gift_items", &DiscountOfferData::giftItems));
    // Show, start and end only.
    bool operator==(const DiscountOfferData& other) const;
};

// Two lists are equal when they agree over the length of the shorter one: entries added at the end of a remote
// list do not count as a change.
template <class T>
bool prefixEqual(const std::vector<T>& a, const std::vector<T>& b) {
    for (std::size_t i = 0, n = std::min(a.size(), b.size()); i < n; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

// Purchase ids the shop lists in its sections, in list order.
struct ShopData : FieldRecord<ShopData> {
    std::vector<int32_t> initial, gift, coin;
    static constexpr auto kFields = std::make_tuple(
        readOnly("initial", &ShopData::initial), readOnly("gift", &ShopData::gift), readOnly("coin", &ShopData::coin));
};

} // namespace user_properties
