// The second half of UserProperties: the player's state of the remote features and the saved copies of the remote
// records. Every member has one key, declared once in `kSavedKeys`; `restoreSaved` reads them all and `store` writes
// one by its member. A copy that differs from the freshly read remote record resets its feature, which is how an
// operator's change to an offer restarts it for every player.

#include "Classes/data/UserProperties.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/Tools.h"
#include "Classes/data/seam/Services.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace {

using S = SavedFeatureState;
using TimesCDType = RemoteSettings::TimesCDType;

// One row of the table below. T is the member's own type, deduced through the guide, and it
// decides which readKey and writeKey overload handles the row, so adding a saved member takes one
// table entry and, for a new kind of type, one reader and one writer.
template <class T>
struct SavedKey {
    const char* key;
    T S::*member;
};
template <class T>
SavedKey(const char*, T S::*) -> SavedKey<T>;

// In member order. The misspelt keys are the saved data's own.
constexpr auto kSavedKeys = std::make_tuple(
    SavedKey{"UserDefault_ShowTimes", &S::showTimes}, SavedKey{"UserDefault_TVVideo", &S::tvVideo},
    SavedKey{"UserDefault_VideoShop", &S::videoShopSaved},
    SavedKey{"UserDefault_VideoShopCDTimes", &S::videoShopCDTimes},
    SavedKey{"UserDefault_VideoShopTimes", &S::videoShopTimes},
    SavedKey{"UserDefault_VideoShopStartTime", &S::videoShopStartTime},
    SavedKey{"UserDefault_VideoShopUnlock", &S::videoShopUnlock}, SavedKey{"UserDefault_GiftPay2", &S::giftPaySaved},
    SavedKey{"UserDefault_GiftPayStartTime", &S::giftPayStartTime},
    SavedKey{"UserDefault_GiftPayFristLose", &S::giftPayFirstLose},
    SavedKey{"UserDefault_GiftPayRemainingTime", &S::giftPayRemainingTime},
    SavedKey{"UserDefault_RevivalGift", &S::revivalGiftSaved}, SavedKey{"UserDefault_LifeVideo", &S::lifeVideo},
    SavedKey{"UserDefault_AclifeVideo", &S::aclifeVideo},
    SavedKey{"UserDefault_TurntableStartTime", &S::turntableStartTime},
    SavedKey{"UserDefault_DiscountOffer", &S::discountOfferSaved}, SavedKey{"Userdefault_Chapter", &S::raceSaved},
    SavedKey{"UserDefault_AllPayment", &S::allPayment}, SavedKey{"UserDefault_AllPayNum", &S::allPayNum},
    SavedKey{"UserDefault_VideoTimesOneday", &S::videoTimesOneday},
    SavedKey{"UserDefault_InterTimesOneday", &S::interTimesOneday},
    SavedKey{"UserDefault_FirstStartDays", &S::firstStartDays}, SavedKey{"UserDefault_Payment", &S::todayPayment},
    SavedKey{"UserDefault_Last5dPayment", &S::last5dPayment}, SavedKey{"UserDefault_Last5dActive", &S::last5dActive},
    SavedKey{"UserDefault_Last5dPayDays", &S::last5dPayDays}, SavedKey{"UserDefault_Last5dPayNum", &S::last5dPayNum},
    SavedKey{"UserDefault_AllEnterGameDayUP", &S::allEnterGameDay},
    SavedKey{"UserDefault_DailyPayNum", &S::dailyPayNum});

// Read with a default of true, so a save without this key counts as a first start;
// sendFirstProperties then writes false.
constexpr auto kFirstUserPropertiesKey = "UserDefault_FristUserProperties";
constexpr int kKeptDays = 5;
constexpr int kLastThreeDays = 3;
// The gift purchases are the 15 consecutive ids 500 to 514.
constexpr int kFirstGiftPayId = 500, kGiftPayIds = 15;
constexpr int kFormDiscountPop = 16, kFormDiscountPopAgain = 17;
constexpr auto kMapVideo = "mapTv";
// The player's daily counter of each video limit, by TimesCDType.
constexpr const char* kLimitCounters[] = {kMapVideo, "towerTlVideo", "eventTlVideo"};

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}
int32_t now() {
    return static_cast<int32_t>(eng::clock::nowSeconds());
}

// ---- one reader and one writer per member type; an absent key keeps the member as it is ----

void readKey(const char* key, int32_t& out) {
    out = kv().getIntegerForKey(key, out);
}
void readKey(const char* key, bool& out) {
    out = kv().getBoolForKey(key, out);
}
// A stored text that reads as no finite number keeps the default.
void readKey(const char* key, float& out) {
    float v = kv().getFloatForKey(key, out);
    out = std::isfinite(v) ? v : out;
}
// The map travels through plain int keys, the same form writeKey produces. Entries are merged into
// the member, so a kind that the text lacks keeps its present count.
void readKey(const char* key, std::map<S::AdTimes, int32_t>& out) {
    std::map<int, int> raw;
    Tools::praseString(kv().getStringForKey(key), raw);
    for (auto [kind, count] : raw)
        out[static_cast<S::AdTimes>(kind)] = count;
}
// Takes part in overload resolution only for types that Tools::praseString can fill. The plain
// overloads above still win for int32_t, bool and float, because a non-template is preferred on an
// equal match.
template <class T>
void readKey(const char* key, T& out) requires requires(std::string text) {
    Tools::praseString(text, out);
}
{ Tools::praseString(kv().getStringForKey(key), out); }
// The two field names must match the ones the TimesCD writer below puts into its text. An empty
// text is not parsed, so the default limits stay.
void readKey(const char* key, user_properties::TimesCD& out) {
    std::string text = kv().getStringForKey(key);
    if (!text.empty())
        out = UserProperties::stringToTimesCD(text, "times", "cd");
}
// Remote records are kept as JSON text. Without the check for an empty text, a player who has no
// copy yet would send nothing at all through the parser.
template <rapidjson::Utils::Record R>
void readKey(const char* key, R& out) {
    std::string text = kv().getStringForKey(key);
    if (!text.empty())
        rapidjson::Utils::read(text, out);
}

void writeKey(const char* key, int32_t v) {
    kv().setIntegerForKey(key, v);
}
void writeKey(const char* key, bool v) {
    kv().setBoolForKey(key, v);
}
void writeKey(const char* key, float v) {
    kv().setFloatForKey(key, v);
}
void writeKey(const char* key, const std::map<S::AdTimes, int32_t>& v) {
    std::map<int, int> raw;
    for (auto [kind, count] : v)
        raw[static_cast<int>(kind)] = count;
    kv().setStringForKey(key, Tools::toString(raw));
}
template <class T>
void writeKey(const char* key, const T& v) requires requires {
    Tools::toString(v);
}
{ kv().setStringForKey(key, Tools::toString(v)); }
// The fixed text is 16 characters and each number takes at most 11, so 64 bytes hold every pair of
// 32-bit values.
void writeKey(const char* key, const user_properties::TimesCD& v) {
    char text[64];
    std::snprintf(text, sizeof text, "{\"times\":%d,\"cd\":%d}", v.times, v.cd);
    kv().setStringForKey(key, text);
}
template <rapidjson::Utils::Record R>
void writeKey(const char* key, const R& v) {
    std::string text;
    rapidjson::Utils::write(text, v);
    kv().setStringForKey(key, text);
}

// Writes the member under its key.
template <class T>
void store(const S& state, T S::*member) {
    // Visits every row of the table. The constexpr test drops rows of another member type, which
    // could not be compared or written here at all; the run-time test then picks the one row among
    // those of equal type, such as tvVideo among tvVideo, lifeVideo and aclifeVideo. A member
    // without a row compiles but writes nothing, so it needs its entry in kSavedKeys first.
    std::apply(
        [&](const auto&... k) {
            (
                [&] {
                    if constexpr (std::is_same_v<decltype(k.member), T S::*>)
                        if (k.member == member)
                            writeKey(k.key, state.*member);
                }(),
                ...);
        },
        kSavedKeys);
}

// The level source is a replaceable function; while none is set, level 1 is reported.
int unlockLevel() {
    auto& fn = seam::levelManager().getUnlockLevelId;
    return fn ? fn() : 1;
}

void enablePayId(int payId) {
    if (auto& fn = seam::paymentLogic().setPayIDEnable)
        fn(payId, true);
}

// Sums the newest count entries. With five entries and a count of 3 the sum starts at index 2; a
// list shorter than count is summed whole, because the start is held at 0.
template <class T>
T lastSum(const std::vector<T>& list, int count) {
    int first = std::max(0, static_cast<int>(list.size()) - count);
    return UserProperties::getAddVector(list, first);
}

} // namespace

// The order matters. The checks compare the remote records with the saved copies, so the remote
// records must be in place before this call and restoreSaved must run first. rollDays comes before
// the first-start properties because it counts today, and the averages sent there divide by that
// count.
void UserProperties::load() {
    restoreSaved();
    rollDays();
    if (kv().getBoolForKey(kFirstUserPropertiesKey, true))
        sendFirstProperties();
    checkVideoLimits();
    checkVideoShop();
    checkRecords();
}

// Only the SavedFeatureState part of the object is reset and read again; assigning through the
// base reference leaves the remaining members alone.
void UserProperties::restoreSaved() {
    auto& state = static_cast<SavedFeatureState&>(*this);
    state = SavedFeatureState{};
    // Set before the keys are read, since an absent key keeps the member's value: a new player
    // then starts today, with no days to catch up on.
    state.firstStartDays = TimeSystem::getInstance()->getDays();
    std::apply([&](const auto&... k) { (readKey(k.key, state.*(k.member)), ...); }, kSavedKeys);
    // The reader for a single float drops non-finite values, but list entries do not pass through
    // it. One such entry would spoil every sum it takes part in, so it becomes 0.
    for (float& paid : last5dPayment)
        paid = std::isfinite(paid) ? paid : 0;
}

// Appends one entry per day since the last start (the last one today, marked active), keeps the last five, and
// pads lists that a damaged save left shorter than the others.
void UserProperties::rollDays() {
    const int today = TimeSystem::getInstance()->getDays();
    // Day index of today, counted from the first list entry. The subtraction is done in 64 bits
    // because a damaged stored day could overflow 32.
    int64_t count = static_cast<int64_t>(today) - firstStartDays;
    // Away longer than the lists reach: only the last five days would survive the trim, so start them afresh.
    if (count - static_cast<int64_t>(last5dActive.size()) >= kKeptDays) {
        // Example: the lists cover days 100 to 104 and today is 110, so count is 10 and 10 - 5
        // reaches the limit. The first day becomes 106 and count 4, and the loop below adds five
        // entries for 106 to 110. This also keeps a very long absence from growing the lists day
        // by day.
        last5dPayment.clear(), last5dActive.clear(), last5dPayDays.clear(), last5dPayNum.clear();
        firstStartDays = today - (kKeptDays - 1);
        count = kKeptDays - 1;
    }
    bool appended = false;
    // Appends only where the index equals the current length, so days already listed are passed
    // over and each append makes the next index match. With three entries and count 4, indices 0
    // to 2 are skipped, 3 is added as an inactive day and 4 as today. A negative count adds
    // nothing.
    for (int64_t i = 0; i <= count; ++i) {
        if (i != static_cast<int64_t>(last5dActive.size()))
            continue;
        last5dActive.push_back(i == count ? 1 : 0);
        last5dPayment.push_back(0);
        last5dPayDays.push_back(0);
        last5dPayNum.push_back(0);
        appended = true;
    }
    // A damaged save padded in front: entry i is day firstStartDays + i again, and the last is today. Lists that
    // reach past today (a clock set back) are left as stored.
    if (padDayLists() && count >= 0) {
        // The last entry is today, so with today 110 and five entries the first day is 106.
        int aligned = today - (static_cast<int>(last5dActive.size()) - 1);
        if (aligned != firstStartDays) {
            // Stored at once, because a start that appends no day returns below before the other
            // store of this member.
            firstStartDays = aligned;
            store(*this, &S::firstStartDays);
        }
    }
    // A second start on the same day ends here, which keeps today's payments and counts the day
    // once.
    if (!appended)
        return;
    // One start day is added however many days were skipped. It has to precede the two averages
    // sent at the end, which divide by it.
    addAllEnterGameDay(1);
    // Today's list entry was just created with 0, and addAllPayment copies this total into it, so
    // yesterday's sum must not carry over.
    todayPayment = 0;
    store(*this, &S::todayPayment);
    if (last5dPayment.size() > kKeptDays) {
        // Drops the same number of oldest entries from all four lists and moves the first day by
        // that number, so entry i remains day firstStartDays + i. With seven entries two go and
        // the first day rises by 2. The lists have equal length here because padDayLists has
        // already run.
        auto removed = static_cast<int>(last5dPayment.size()) - kKeptDays;
        firstStartDays += removed;
        auto trim = [removed](auto& list) { list.erase(list.begin(), list.begin() + removed); };
        trim(last5dPayment), trim(last5dActive), trim(last5dPayDays), trim(last5dPayNum);
    }
    store(*this, &S::firstStartDays);
    sendDayProperties();
    storeDayLists();
    // Passing false counts no new view; it only sends the average again with the new number of
    // days.
    addInterTimesOneday(false);
    addVideoTimesOneday(false);
}

// Zeros in front, so that every list still ends on today; at least one entry, which purchases write.
bool UserProperties::padDayLists() {
    // The longest list sets the length. If payments hold three entries and the others five,
    // payments get two zeros in front, which keeps their newest entry at the end. The result tells
    // whether any list had to grow.
    std::size_t length = std::max(
        {std::size_t{1}, last5dPayment.size(), last5dActive.size(), last5dPayDays.size(), last5dPayNum.size()});
    bool padded = false;
    auto pad = [length, &padded](auto& list) {
        padded = padded || list.size() != length;
        list.insert(list.begin(), length - list.size(), 0);
    };
    pad(last5dPayment), pad(last5dActive), pad(last5dPayDays), pad(last5dPayNum);
    return padded;
}

// Called after the trim, so the sums cover the kept days. The active and pay-day lists hold 1 or 0
// per day, which makes their sums numbers of days.
void UserProperties::sendDayProperties() {
    setUserProperty("last_5d_active", getAddVector(last5dActive, 0));
    setUserProperty("last_5d_pay_days", getAddVector(last5dPayDays, 0));
    setUserProperty("last_5d_pay_num", getAddVector(last5dPayNum, 0));
    setUserProperty("last_5d_payment", getAddVector(last5dPayment, 0));
    setUserProperty("last_3d_payment", lastSum(last5dPayment, kLastThreeDays));
}

void UserProperties::storeDayLists() {
    store(*this, &S::last5dPayment);
    store(*this, &S::last5dActive);
    store(*this, &S::last5dPayDays);
    store(*this, &S::last5dPayNum);
}

// The flag is cleared first, so later loads skip this. The view counters are zeroed before their
// averages are sent, and without any purchase the average order price is sent as 0 instead of
// dividing by zero.
void UserProperties::sendFirstProperties() {
    kv().setBoolForKey(kFirstUserPropertiesKey, false);
    setUserProperty("unlock_levels", unlockLevel());
    setUserProperty("all_payment", allPayment);
    clearVideoAndInter();
    addInterTimesOneday(false);
    addVideoTimesOneday(false);
    setUserProperty("avg_order_price", allPayNum == 0 ? 0.0f : allPayment / static_cast<float>(allPayNum));
    setUserProperty("all_pay_num", allPayNum);
    setUserProperty("coins", GameData::getInstance().getGold());
}

void UserProperties::checkVideoLimits() {
    // Entry i here, entry i of kLimitCounters and TimesCDType value i describe the same limit, so
    // the three orders must stay in step.
    user_properties::TimesCD S::*copies[] = {&S::tvVideo, &S::lifeVideo, &S::aclifeVideo};
    for (int type = 0; type < 3; ++type) {
        auto& copy = this->*copies[type];
        const auto remote = videoLimits[static_cast<TimesCDType>(type)];
        if (copy == remote)
            continue;
        // The copy takes the new limit and is stored, so the next load finds them equal and does
        // not zero the player's counter again. Only the map video also has its last click time
        // reset.
        copy = remote;
        auto& data = GameData::getInstance();
        data.setTimes(kLimitCounters[type], 0);
        if (type == static_cast<int>(TimesCDType::MapVideo))
            data.setLastClickTimes(kMapVideo, 0);
        store(*this, copies[type]);
    }
}

// An unchanged shop keeps the picks made when its period began; a saved pick that its item's table entry does not
// offer is rubbish and leaves the remote slot as read.
void UserProperties::checkVideoShop() {
    if (!(videoShop == videoShopSaved)) {
        // The copy is taken after the refresh so that it contains the new picks, which later loads
        // restore from it. The false leaves copying and storing to the next two lines.
        videoShopRefresh(false);
        videoShopSaved = videoShop;
        store(*this, &S::videoShopSaved);
        return;
    }
    // Without item data every lookup below gives no entry, and all slots stay as read.
    const auto* items = zorm::RunDataManager::getInstance().getRunData<zorm::RDItemData>(zorm::RunDataManager::ITEM);
    // Slots are matched by position, up to the shorter of the two lists.
    for (std::size_t i = 0, n = std::min(videoShop.items.size(), videoShopSaved.items.size()); i < n; ++i) {
        auto& slot = videoShop.items[i];
        const auto& saved = videoShopSaved.items[i];
        if (!saved.hasNew)
            continue;
        // By kind and count: the one-hour mark of a pick read back from the copy comes from its kind, that of the
        // table's entry does not.
        const auto* entry = items ? items->getItemByType(slot.reward.item) : nullptr;
        auto offered = [&saved](const RewardInfo& r) {
            return r.item == saved.newReward.item && r.num == saved.newReward.num;
        };
        if (!entry || std::none_of(entry->rewards.begin(), entry->rewards.end(), offered))
            continue;
        slot.newReward = saved.newReward;
        slot.hasNew = true;
    }
}

// For each record the copy is replaced and stored whenever it differs, which makes the restart
// happen once per change. The value offer and the discount offer restart only if they are shown;
// the revival gift and the race do so on any change.
void UserProperties::checkRecords() {
    if (!(valueOffer == giftPaySaved)) {
        giftPaySaved = valueOffer;
        store(*this, &S::giftPaySaved);
        if (valueOffer.show)
            setGiftPayStartTime(now());
    }
    if (!(revivalGift == revivalGiftSaved)) {
        revivalGiftSaved = revivalGift;
        store(*this, &S::revivalGiftSaved);
        // Makes each purchase of the gift available again, including those the player has already
        // used up.
        for (const auto& id : revivalGift.ids)
            enablePayId(id.id);
    }
    if (!(discountOffer == discountOfferSaved)) {
        discountOfferSaved = discountOffer;
        store(*this, &S::discountOfferSaved);
        if (discountOffer.show)
            resetDiscountOffer();
    }
    if (!(race == raceSaved)) {
        raceSaved = race;
        store(*this, &S::raceSaved);
        if (auto& clear = seam::chapterSystem().clearData)
            clear(true);
    }
}

// Looks the kind up without inserting it, so asking for an uncounted kind gives 0 and leaves the
// saved map unchanged.
int UserProperties::getShowTimes(AdTimes kind) const {
    auto it = showTimes.find(kind);
    return it == showTimes.end() ? 0 : it->second;
}

void UserProperties::setShowTimes(AdTimes kind, int count) {
    showTimes[kind] = count;
    store(*this, &S::showTimes);
}

int UserProperties::getTimes(const std::string& name) const {
    auto it = videoShopTimes.find(name);
    return it == videoShopTimes.end() ? 0 : it->second;
}

// The whole map is written on each change, as all names share one key.
void UserProperties::setTimes(const std::string& name, int count) {
    videoShopTimes[name] = count;
    store(*this, &S::videoShopTimes);
}

int UserProperties::getLastClickTimes(const std::string& name) const {
    auto it = videoShopCDTimes.find(name);
    return it == videoShopCDTimes.end() ? 0 : it->second;
}

void UserProperties::setLastClickTimes(const std::string& name, int seconds) {
    videoShopCDTimes[name] = seconds;
    store(*this, &S::videoShopCDTimes);
}

// A random-pick slot whose item has no linked rewards keeps the reward it was read with.
void UserProperties::videoShopRefresh(bool store) {
    // Counters and cooldowns belong to one shop period, so they are emptied together with setting
    // the new start time, and all three are stored whatever the argument is.
    videoShopTimes.clear();
    videoShopCDTimes.clear();
    videoShopStartTime = now();
    videoShopRefreshed = true;
    ::store(*this, &S::videoShopTimes);
    ::store(*this, &S::videoShopCDTimes);
    ::store(*this, &S::videoShopStartTime);
    const auto* items = zorm::RunDataManager::getInstance().getRunData<zorm::RDItemData>(zorm::RunDataManager::ITEM);
    for (auto& slot : videoShop.items) {
        if (!user_properties::isRandomPickKind(slot.reward.item))
            continue;
        const auto* entry = items ? items->getItemByType(slot.reward.item) : nullptr;
        if (!entry || entry->rewards.empty())
            continue;
        // The empty list was ruled out above, as there would be no valid index to draw.
        slot.newReward = entry->rewards[Tools::nextValue(static_cast<int>(entry->rewards.size()))];
        slot.hasNew = true;
    }
    // The argument hides the free function of the same name, hence the leading colons on the
    // calls. The copy is made only now, after the picks, so that it includes them.
    if (store) {
        videoShopSaved = videoShop;
        ::store(*this, &S::videoShopSaved);
    }
}

// Starts a fresh gift period: the bought mark is cleared and every gift id is enabled before the
// start and the remaining time are stored.
void UserProperties::setGiftPayStartTime(int start) {
    GameData::getInstance().setBuySpecialoff(false);
    for (int id = kFirstGiftPayId; id < kFirstGiftPayId + kGiftPayIds; ++id)
        enablePayId(id);
    giftPayStartTime = start;
    giftPayRemainingTime = TimeSystem::getTimeRemaining(TimeSystem::getInstance()->getCurrentDate());
    store(*this, &S::giftPayStartTime);
    store(*this, &S::giftPayRemainingTime);
}

// Clears the first-popup mark of both discount forms; no saved member of this class changes.
void UserProperties::resetDiscountOffer() {
    auto& data = GameData::getInstance();
    data.setFirstPopForm(kFormDiscountPop, false);
    data.setFirstPopForm(kFormDiscountPopAgain, false);
}

void UserProperties::setTurntableStartTime(int value) {
    turntableStartTime = value;
    store(*this, &S::turntableStartTime);
}

void UserProperties::setGiftPayEveryDayFristLose(bool flag) {
    giftPayFirstLose = flag;
    store(*this, &S::giftPayFirstLose);
}

// rollDays resets todayPayment but not this sum, so it keeps growing across days until this call.
// It adds up prices, while allPayNum counts purchases.
void UserProperties::clearDailyPayNum() {
    dailyPayNum = 0;
    store(*this, &S::dailyPayNum);
}

void UserProperties::addAllPayment(float price, int payId) {
    if (price == 0)
        return;
    // The back() calls below need at least one entry in each list, which this guarantees even if
    // no day was ever added.
    padDayLists();
    if (auto& track = seam::dcUtil().aiTrackEvent)
        track("ml_iap_value", {"price"}, {std::to_string(price)});
    // Raised before the event text and the average are built, so both include this purchase and
    // the first one divides by 1.
    allPayNum += 1;
    allPayment += price;
    dailyPayNum += price;
    char text[256];
    std::snprintf(text, sizeof text, "pay_times,%d,pay_id,%d,pay_total,%f,pay_day,%d,level,%d,coins,%d,video_times,%d",
                  allPayNum, payId, static_cast<double>(allPayment), GameData::getInstance().getAllEnterGameDay(),
                  unlockLevel(), GameData::getInstance().getGold(), videoTimesOneday);
    if (bridge::hasHost())
        bridge::host().trackEvent("pay_records", text);
    setUserProperty("all_payment", allPayment);
    setUserProperty("all_pay_num", allPayNum);
    setUserProperty("avg_order_price", allPayment / static_cast<float>(allPayNum));
    store(*this, &S::allPayment);
    store(*this, &S::allPayNum);
    store(*this, &S::dailyPayNum);
    // The three lists treat today differently: this one is a mark, the next counts, and the
    // payment entry is overwritten with the running total. After purchases of 2 and 5 today's
    // entries are 1, 2 and 7.
    last5dPayDays.back() = 1;
    setUserProperty("last_5d_pay_days", getAddVector(last5dPayDays, 0));
    last5dPayNum.back() += 1;
    setUserProperty("last_5d_pay_num", getAddVector(last5dPayNum, 0));
    todayPayment += price;
    store(*this, &S::todayPayment);
    last5dPayment.back() = todayPayment;
    setUserProperty("last_5d_payment", getAddVector(last5dPayment, 0));
    setUserProperty("last_3d_payment", lastSum(last5dPayment, kLastThreeDays));
    storeDayLists();
}

// Divides a running total by the number of days with a start: 12 views over 4 days are sent as 3.
// A day count of 0 is first raised to 1, and stored, to avoid dividing by zero.
void UserProperties::sendTimesAverage(const char* name, int32_t counter) {
    if (allEnterGameDay == 0)
        addAllEnterGameDay(1);
    setUserProperty(name, static_cast<float>(counter) / static_cast<float>(allEnterGameDay));
}

void UserProperties::addInterTimesOneday(bool add) {
    if (add)
        interTimesOneday += 1;
    sendTimesAverage("inter_times_oneday", interTimesOneday);
    store(*this, &S::interTimesOneday);
}

void UserProperties::addVideoTimesOneday(bool add) {
    if (add)
        videoTimesOneday += 1;
    sendTimesAverage("video_times_oneday", videoTimesOneday);
    store(*this, &S::videoTimesOneday);
}

// The only place that sets these totals back to zero during play; a new day leaves them, since the
// averages need the sum over all days.
void UserProperties::clearVideoAndInter() {
    videoTimesOneday = 0;
    interTimesOneday = 0;
    store(*this, &S::videoTimesOneday);
    store(*this, &S::interTimesOneday);
}

void UserProperties::addAllEnterGameDay(int n) {
    allEnterGameDay += n;
    store(*this, &S::allEnterGameDay);
}

// A negative start is taken as 0, and one past the end gives a sum of 0.
int UserProperties::getAddVector(const std::vector<int32_t>& list, int first) {
    int sum = 0;
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < list.size(); ++i)
        sum += list[i];
    return sum;
}

float UserProperties::getAddVector(const std::vector<float>& list, int first) {
    float sum = 0;
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < list.size(); ++i)
        sum += list[i];
    return sum;
}

void UserProperties::setUserProperty(const std::string& name, int value) {
    setUserProperty(name, std::to_string(value));
}

// Sent with six decimals, so 2.5 becomes 2.500000. The buffer holds even the largest float in this
// form.
void UserProperties::setUserProperty(const std::string& name, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    if (bridge::hasHost())
        bridge::host().setUserProperty(name, text);
    eng::log::debug("========UserProperty {} : {}", name, text);
}

// Without a host the property is only logged, and nothing is kept for sending later.
void UserProperties::setUserProperty(const std::string& name, const std::string& value) {
    if (bridge::hasHost())
        bridge::host().setUserProperty(name, value);
    eng::log::debug("========UserProperty {} : {}", name, value);
}
