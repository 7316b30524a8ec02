/*
 * Keeps the player's behavior values in one array, values_, and copies them to and from
 * two-dimensional tables addressed by row and key. init creates the tables, loads them and counts
 * the day; the record methods then change values, recompute the averages, have the user type
 * checked and save. Lifetime values share one row, while daily and per-level values have a row for
 * each day or level. Mails and user tags live outside this class and are only carried between
 * their owners and the tables.
 */
#include "Classes/net/stats/RDBehaviorData.h"

#include "Classes/data/TimeSystem.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/net/stats/UserTagManager.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/core/Clock.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace zorm {
namespace {

using I = RDGameTrait::Index;

// Indexed by StorageType in initStorage, so the order must follow that enum.
constexpr const char* kTableNames[] = {"Behavior",    "EveryDayBehavior", "EveryLevelBehavior",
                                       "UserMailBox", "UserMission",      "UserTag"};

// The lifetime values, each under its own index in row 0 of "Behavior".
constexpr I kLifetimeValues[] = {
    I::firstDay,         I::storedUserType,  I::totalPay,     I::videoRatio,       I::adsShown,
    I::adsPerDay,        I::videosCompleted, I::videosPerDay, I::smallPays,        I::bigPays,
    I::stored17,         I::passAdsShown,    I::stored19,     I::stored20,         I::stored21,
    I::enterDays,        I::stored26,        I::stored27,     I::stored28,         I::rewardVideoRequests,
    I::stored30,         I::revivals,        I::boostersUsed, I::videoOffersShown, I::videoOffersClicked,
    I::rewardsFromVideo,
};

// Today's values and their keys in the day's row of "EveryDayBehavior"; key 0 holds the date text.
constexpr std::pair<I, uint32_t> kDailyValues[] = {
    {I::todayAdsShown, 1},
    {I::todayVideos, 2},
    {I::todayPay, 3},
    {I::today22, 4},
    {I::today23, 5},
    {I::enteredToday, 6},
    {I::todaySignIn7Done, 11},
    {I::todaySignIn7Shown, 12},
    {I::todayRewardVideos, 13},
    {I::todayDiscountRevive, 14},
};

// The mail row's keys.
constexpr uint32_t kMailFlagKey = 0;
// The next three keys hold parallel comma lists: the entries at one position together describe one
// reward of the mail.
constexpr uint32_t kMailTypesKey = 1;
constexpr uint32_t kMailCountsKey = 2;
constexpr uint32_t kMailLimitedKey = 3;

// The user tag row's keys.
constexpr uint32_t kTagFirstSeenKey = 0;
constexpr uint32_t kTagPaidBoostersKey = 1;
constexpr uint32_t kTagNewestFailsKey = 2;
constexpr uint32_t kTagNewestWinsKey = 3;

// Exclusive limit: 2.99 counts as a small payment, 3 as a big one.
constexpr float kSmallPayLimit = 3.f;

// Drops the fraction: 7 over 3 gives 2, and 1 over 2 gives 0. Callers must rule out b == 0,
// because converting the resulting infinity or NaN to an integer is undefined.
int32_t truncatedRatio(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<float>(a) / static_cast<float>(b));
}

std::string dateText() {
    std::tm date = TimeSystem::getInstance()->getCurrentDate();
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d/%d", date.tm_year, date.tm_mon, date.tm_mday);
    return text;
}

// Skips empty pieces, which removes the one after the closing comma that joined writes: "3,5,"
// gives two pieces.
std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out;
    for (auto& piece : zq::Tools::split(text, ","))
        if (!piece.empty())
            out.push_back(piece);
    return out;
}

// Ends every item with a comma, the last one too, so 3 and 5 become "3,5," and an empty list
// becomes an empty text.
template <class T, class F>
std::string joined(const std::vector<T>& items, F text) {
    std::string out;
    for (const auto& item : items)
        out += text(item) + ",";
    return out;
}

} // namespace

void RDBehaviorData::init() {
    initStorage();
    values_.fill(0);
    playerName_.clear();
    // Has to stand between fill, which would clear this default, and load, which can replace it
    // with today's stored value.
    values_[I::todayDiscountRevive] = 1;
    load();
    // Must follow load: on the first start of a day it saves everything, which rewrites the mail
    // box and the user tag from their owners, and those have to hold the stored data by then.
    countEnterDays();
}

void RDBehaviorData::initStorage() {
    for (int i = 0; i < static_cast<int>(StorageType::Count); ++i)
        tables_[i] = std::make_shared<zq::KVStorage2D>(kTableNames[i]);
}

void RDBehaviorData::load() {
    auto& lifetime = table(StorageType::Behavior);
    lifetime.load();
    for (I index : kLifetimeValues)
        lifetime.get(kLifetimeRow, index, values_[index]);

    loadedDay_ = TimeSystem::getInstance()->getDays();
    loadedDate_ = dateText();
    // With a negative day index there is no row to read, and today's values keep the defaults set
    // in init.
    if (int day = dayIndex(); day >= 0) {
        auto& daily = table(StorageType::EveryDayBehavior);
        for (auto [index, key] : kDailyValues)
            daily.get(static_cast<uint32_t>(day), key, values_[index]);
    }
    loadMailBox();
    // A first day of 0 marks a player without a record; today becomes the first day and is saved
    // at once.
    if (values_[I::firstDay] == 0) {
        values_[I::firstDay] = loadedDay_;
        saveBehavior();
    }
    loadUserTag();
}

// enteredToday is stored in the day's row, so a second start on the same day finds it set and does
// not count again.
void RDBehaviorData::countEnterDays() {
    if (!flag(I::enteredToday)) {
        ++values_[I::enterDays];
        values_[I::enteredToday] = 1;
        save(SaveType::All);
    }
}

void RDBehaviorData::checkUserType() {
    UserBehaviorAnalyze::getInstance().checkUserType();
}

// With a total of 10, a payment of 4.99 makes 14. The user type is checked after the sums change
// and before the save, so a type written into values_ is stored in the same pass.
void RDBehaviorData::recordPayBehavior(float amount) {
    // Each amount is added and the sum truncated, so a payment below 1 adds nothing.
    values_[I::totalPay] = static_cast<int32_t>(static_cast<float>(values_[I::totalPay]) + amount);
    values_[I::todayPay] = static_cast<int32_t>(static_cast<float>(values_[I::todayPay]) + amount);
    ++values_[amount < kSmallPayLimit ? I::smallPays : I::bigPays];
    checkUserType();
    save(SaveType::All);
}

void RDBehaviorData::recordADShowBehavior() {
    ++values_[I::adsShown];
    ++values_[I::todayAdsShown];
    // The divisor was raised just above, so it needs no zero check here, unlike in
    // recordVideoCompleteBehavior.
    values_[I::videoRatio] = truncatedRatio(values_[I::videosCompleted], values_[I::adsShown]);
    // Saved before the average is taken, because this adds today's row on the first save of the
    // day and recordedDays counts rows. With 7 ads over 3 rows the average is 2.
    saveEveryDay();
    if (int days = recordedDays(); days != 0)
        values_[I::adsPerDay] = truncatedRatio(values_[I::adsShown], days);
    checkUserType();
    saveBehavior();
}

void RDBehaviorData::recordVideoCompleteBehavior() {
    ++values_[I::videosCompleted];
    // A video can complete before any shown ad has been counted; the ratio then keeps its old
    // value.
    if (values_[I::adsShown] != 0)
        values_[I::videoRatio] = truncatedRatio(values_[I::videosCompleted], values_[I::adsShown]);
    ++values_[I::todayVideos];
    saveEveryDay();
    if (int days = recordedDays(); days != 0)
        values_[I::videosPerDay] = truncatedRatio(values_[I::videosCompleted], days);
    checkUserType();
    saveBehavior();
}

// Counts days that have a row, not calendar days, so days without play do not lower the averages.
// It is 0 while no day has been saved.
int RDBehaviorData::recordedDays() const {
    return static_cast<int>(tables_[static_cast<int>(StorageType::EveryDayBehavior)]->data().size());
}

void RDBehaviorData::save(SaveType type) {
    switch (type) {
    case SaveType::All:
        saveBehavior();
        saveEveryDay();
        saveMailBox();
        saveUserTag();
        break;
    case SaveType::Behavior: saveBehavior(); break;
    case SaveType::EveryDay: saveEveryDay(); break;
    case SaveType::MailBox: saveMailBox(); break;
    case SaveType::UserTag: saveUserTag(); break;
    case SaveType::Mission: break;
    }
}

void RDBehaviorData::saveBehavior() {
    auto& lifetime = table(StorageType::Behavior);
    for (I index : kLifetimeValues)
        lifetime.set(kLifetimeRow, index, values_[index]);
    lifetime.save();
}

void RDBehaviorData::saveEveryDay() {
    int day = dayIndex();
    if (day < 0)
        return;
    auto& daily = table(StorageType::EveryDayBehavior);
    auto row = static_cast<uint32_t>(day);
    // The date text is the one taken in load, not the date at the moment of saving.
    daily.set(row, kDateKey, loadedDate_);
    for (auto [index, key] : kDailyValues)
        daily.set(row, key, values_[index]);
    daily.save();
}

void RDBehaviorData::loadMailBox() {
    auto& box = table(StorageType::UserMailBox);
    // An empty box returns before the hook, so the mail list is not replaced by an empty one.
    if (box.data().empty())
        return;
    std::vector<stats::StoredMail> mails;
    for (const auto& [row, fields] : box.data()) {
        (void)fields;
        stats::StoredMail mail;
        box.get(row, kMailFlagKey, mail.flag);
        std::string types, counts, limited;
        box.get(row, kMailTypesKey, types);
        box.get(row, kMailCountsKey, counts);
        box.get(row, kMailLimitedKey, limited);
        auto typeList = pieces(types), countList = pieces(counts), limitedList = pieces(limited);
        // The shortest list sets the number of rewards, so a damaged row loses its unmatched
        // entries instead of reading past an end: two types, two counts and one flag give one
        // reward.
        std::size_t n = std::min({typeList.size(), countList.size(), limitedList.size()});
        for (std::size_t i = 0; i < n; ++i)
            mail.rewards.emplace_back(static_cast<ItemType>(zq::Tools::toInt(typeList[i])),
                                      zq::Tools::toInt(countList[i]),
                                      limitedList[i] != "0" && limitedList[i] != "false");
        mails.push_back(std::move(mail));
    }
    if (auto& fn = stats::hooks().setMails)
        fn(std::move(mails));
}

void RDBehaviorData::saveMailBox() {
    // Without the mail feature there is no list to write, and clearing the box would lose the stored mails.
    auto& fn = stats::hooks().mails;
    if (!fn)
        return;
    std::vector<stats::StoredMail> mails = fn();
    auto& box = table(StorageType::UserMailBox);
    // Rows are numbered anew from 0, so old ones must go first: when three mails shrink to two,
    // row 2 would otherwise come back at the next load.
    box.removeAll();
    for (std::size_t i = 0; i < mails.size(); ++i) {
        auto row = static_cast<uint32_t>(i);
        const auto& rewards = mails[i].rewards;
        box.set(row, kMailFlagKey, mails[i].flag);
        box.set(row, kMailTypesKey,
                joined(rewards, [](const RewardInfo& r) { return std::to_string(static_cast<int>(r.item)); }));
        box.set(row, kMailCountsKey, joined(rewards, [](const RewardInfo& r) { return std::to_string(r.num); }));
        box.set(row, kMailLimitedKey,
                joined(rewards, [](const RewardInfo& r) { return std::string(r.limited ? "true" : "false"); }));
    }
    box.save();
}

void RDBehaviorData::saveUserTag() {
    auto& tag = UserTagManager::getInstance();
    auto& row = table(StorageType::UserTag);
    row.set(kUserTagRow, kTagFirstSeenKey, tag.firstSeenTime);
    row.set(kUserTagRow, kTagPaidBoostersKey, tag.paidBoosterUses);
    row.set(kUserTagRow, kTagNewestFailsKey, tag.newestLevelFails);
    row.set(kUserTagRow, kTagNewestWinsKey, tag.newestLevelWins);
    row.save();
}

void RDBehaviorData::loadUserTag() {
    auto& tag = UserTagManager::getInstance();
    auto& row = table(StorageType::UserTag);
    // Without a stored row the manager keeps the values it already has.
    if (row.data().find(kUserTagRow) == row.data().end())
        return;
    row.get(kUserTagRow, kTagFirstSeenKey, tag.firstSeenTime);
    row.get(kUserTagRow, kTagPaidBoostersKey, tag.paidBoosterUses);
    row.get(kUserTagRow, kTagNewestFailsKey, tag.newestLevelFails);
    row.get(kUserTagRow, kTagNewestWinsKey, tag.newestLevelWins);
    // A stored time of 0 counts as not yet set; now takes its place and is saved at once, so later
    // runs read the same time.
    if (tag.firstSeenTime == 0) {
        tag.firstSeenTime = static_cast<int32_t>(eng::clock::nowSeconds());
        saveUserTag();
    }
}

// The level is the row. Every level loads into the same slot of values_, so the slot holds the
// level loaded last; a level of 0 or below leaves it unchanged.
void RDBehaviorData::loadEveryLevel(I index, int level, EveryLevelInfo key) {
    if (level > 0)
        table(StorageType::EveryLevelBehavior)
            .get(static_cast<uint32_t>(level), static_cast<uint32_t>(key), values_[index]);
}

// Writes whatever the slot holds now, so load the same level before changing and saving it, or
// another level's value would land in this row.
void RDBehaviorData::saveEveryLevel(I index, int level, EveryLevelInfo key) {
    if (level <= 0)
        return;
    auto& levels = table(StorageType::EveryLevelBehavior);
    levels.set(static_cast<uint32_t>(level), static_cast<uint32_t>(key), values_[index]);
    levels.save();
}

} // namespace zorm
