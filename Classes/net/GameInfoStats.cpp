/*
 * Translates game happenings into the names of statistics events and passes each name to
 * `DcUtil::onEvent`. Callers either go through `statsEvent`, which picks a handler by type, or
 * call a specific method. Names are fixed texts, table entries or a prefix with a number, and
 * several carry the player's unlocked level rounded up to a band of 100. Two methods also keep
 * state: the VIP event records `vipShowSource`, and the first-payment method writes a time to the
 * key-value store.
 */
#include "Classes/net/GameInfoStats.h"

#include "Classes/net/DcUtil.h"
#include "Classes/net/FormText.h"
#include "Classes/net/PlayerDataSeam.h"

#include "engine/core/Clock.h"
#include "engine/io/Store.h"

#include <map>

namespace {

using net::printfText;

constexpr int kBand = 100;
// Products with an event of their own.
constexpr int kPay550Coins = 2;
constexpr int kPayBattlePass = 15;
constexpr int kPayRevivalGift = 102;
constexpr int kPaySuperRevivalGift = 103;
constexpr int kPayFirstSuperGift = 105;
// Hours that split the day for the entry event.
constexpr int kDawn = 6, kNoon = 12, kEvening = 18;
// Passed as `fillDay` to mean an ordinary sign-in; any other value is taken as the day being
// filled in.
constexpr int kNoFillDay = -1;

// The events here all leave through this one function, so they share the condition in
// `DcUtil::onEvent`: without an app id, user id or API version nothing is raised.
void send(const std::string& name) {
    DcUtil::onEvent(name);
}

int unlockedLevel() {
    return net::playerData().getUnlockLevelId();
}

// A key without an entry sends nothing, so a new enum value stays silent until it is added to its
// table.
template <class K>
void sendFromTable(const std::map<K, const char*>& table, K key) {
    if (auto it = table.find(key); it != table.end())
        send(it->second);
}

} // namespace

// Rounds a level up to the end of its band. Level 1 gives 1 + 99 - 0 = 100, level 100 gives 100 +
// 99 - 99 = 100 and level 101 gives 101 + 99 - 0 = 200. Subtracting 1 before the remainder is what
// keeps level 100 in the first band.
int GameInfoStats::hundredBand(int level) {
    return level + (kBand - 1) - ((level - 1) % kBand);
}

// What `value` means depends on the type: a product id, a star count, a prop kind, an ad place and
// so on. Types whose handler takes no argument ignore it.
void GameInfoStats::statsEvent(StatsEventType type, int value) {
    switch (type) {
    case StatsEventType::Pay: return statsPayEvent(value);
    case StatsEventType::TowerStar: return statsTowerStarCountEvent(value);
    case StatsEventType::CoinRevival: return statsRevivalEvent();
    case StatsEventType::DailySignIn: return statsDailySignInEvent();
    case StatsEventType::UseProp: return statsUsePropEvent(value);
    case StatsEventType::TowerAD: return statsTowerADEvent();
    case StatsEventType::DoubleAD: return statsDoubleADEvent();
    case StatsEventType::ADRevival: return statsADRevivalEvent();
    case StatsEventType::DailyGift: return statsDailyGiftEvent();
    case StatsEventType::ReturnGift: return statsReturnGiftEvent();
    case StatsEventType::UpdateGift: return statsUpdateGiftEvent();
    case StatsEventType::Turntable: return statsTurntableCountEvent(value);
    case StatsEventType::WatchAD: return statsWatchADEvent(value);
    case StatsEventType::EnterTower:
        send("EnterTower");
        // A value of 0 raises three events, the last with the level band: at unlocked level 101 it
        // is "EnterTower_nf200". Any other value raises only the general one.
        if (value == 0) {
            send("EnterTower_nf");
            send(printfText("EnterTower_nf%d", hundredBand(unlockedLevel())));
        }
        return;
    case StatsEventType::ShopClose: return send("shop_close_record");
    case StatsEventType::TowerEnergyAD: return send("Tower_Energy_AD");
    case StatsEventType::BuyTowerEnergy: return send("buy_TowerEnergy");
    case StatsEventType::TurntableTurnOn: return send("turntableTurnon");
    case StatsEventType::PursueGift:
        // Zero stands for showing the gift, and another number goes into the name, so 3 gives
        // "pursuegift_pass3". The first branch is wrapped in `std::string` so that both branches
        // have the same type.
        return send(value == 0 ? std::string("show_pursuegift") : printfText("pursuegift_pass%d", value));
    case StatsEventType::PlayFive: return send("play_5");
    }
}

// Only the listed products have an event here; other ids send nothing. The revival gift sends two,
// the plain name and the name with the level band, such as "revival_gift_200" at unlocked level
// 101.
void GameInfoStats::statsPayEvent(int payId) {
    switch (payId) {
    case kPay550Coins: return send("550coins");
    case kPayBattlePass: return send("battle_pass_package");
    case kPayRevivalGift: send("revival_gift"); return statsPayEventByUnlockLv("revival_gift", unlockedLevel());
    case kPaySuperRevivalGift: return send("super_revival_gift");
    case kPayFirstSuperGift: return send("first_super_gift");
    default: return;
    }
}

void GameInfoStats::statsTowerStarCountEvent(int stars) {
    send(printfText("tower_star_%d", stars));
}
void GameInfoStats::statsRevivalEvent() {
    send("Coin_Revival");
}
void GameInfoStats::statsDailySignInEvent() {
    send("daily_sign");
    send(printfText("daily_sign_%d", hundredBand(unlockedLevel())));
}
// The name counts from one while the prop kind counts from zero, so kind 0 is sent as
// "item_use_1". `statsBuyItem` shifts the kind in the same way, which keeps the numbers of both
// events in step.
void GameInfoStats::statsUsePropEvent(int propKind) {
    send(printfText("item_use_%d", propKind + 1));
}
void GameInfoStats::statsTowerADEvent() {
    send("Tower_Reward_AD");
}
void GameInfoStats::statsDoubleADEvent() {
    send("Double_AD");
}
void GameInfoStats::statsADRevivalEvent() {
    send("AD_Revival");
}
void GameInfoStats::statsDailyGiftEvent() {
    send("daily_gift");
}
void GameInfoStats::statsReturnGiftEvent() {
    send("return_gift");
}
void GameInfoStats::statsUpdateGiftEvent() {
    send("update_gift");
}
void GameInfoStats::statsTurntableCountEvent(int n) {
    send(printfText("turntable_%d", n));
}

// Sends the general "watch_ad" and then the event of the place. A place missing from the table
// still counts in the general event.
void GameInfoStats::statsWatchADEvent(int place) {
    static const std::map<int, const char*> kPlaces = {{kWatchMap, "watch_ad_map"},
                                                       {kWatchWin, "watch_ad_win"},
                                                       {kWatchLose, "watch_ad_lose"},
                                                       {kWatchShop, "watch_ad_fromshop"}};
    // A retry has to leave before the general event, so it is not included in the "watch_ad"
    // count.
    if (place == kWatchRetry)
        return send("watch_ad_retry");
    send("watch_ad");
    sendFromTable(kPlaces, place);
}

void GameInfoStats::statsShowEvent(EventShowStatsType type) {
    using T = EventShowStatsType;
    static const std::map<T, const char*> kShown = {
        {T::DoubleAD, "show_Double_AD"},       {T::ADRevival, "show_AD_Revival"}, {T::ADFree, "show_ad_free"},
        {T::CoinRevival, "show_Coin_Revival"}, {T::WinVideo, "show_win_video"},   {T::LoseVideo, "show_lose_video"},
        {T::GiftEvent, "show_gift_event"},     {T::Wardrobe, "wardrobe_show"}};
    sendFromTable(kShown, type);
}

void GameInfoStats::statsClickEvent(EventClickStatsType type) {
    using T = EventClickStatsType;
    static const std::map<T, const char*> kClicked = {{T::SaleIcon, "Click_sale_icon"},
                                                      {T::TVVideo, "clickTVvideo"},
                                                      {T::RevivalVideo, "clickrevivalvideo"},
                                                      {T::SpinVideo, "clickspinvideo"},
                                                      {T::StarVideo, "clickstarvideo"},
                                                      {T::PropsVideo, "clickpropsvideo"},
                                                      {T::RetryVideo, "clickretryvideo"},
                                                      {T::ChaseVideo, "clickchasevideo"},
                                                      {T::WardrobeStandby, "wardrobe_standby_click"}};
    sendFromTable(kClicked, type);
}

// "show_vip" goes out for every call, even with a type that the table does not know. A known type
// adds its own event and may change the shared `vipShowSource`.
void GameInfoStats::statsVIPShowEvent(EventShowStatsType type) {
    using T = EventShowStatsType;
    struct VipShow {
        const char* name;
        uint8_t source; // 0 leaves the source as it is
    };
    static const std::map<T, VipShow> kVip = {
        {T::VipFull, {"show_vip_full", 0}},          {T::SignVip, {"show_sign_vip", 1}},
        {T::More5Vip, {"show_more5_vip", 2}},        {T::IconVip, {"show_icon_vip", 3}},
        {T::SignVipFull, {"show_sign_vip_full", 4}}, {T::More5VipFull, {"show_more5_vip_full", 5}},
        {T::IconVipFull, {"show_icon_vip_full", 6}}};
    send("show_vip");
    auto it = kVip.find(type);
    if (it == kVip.end())
        return;
    send(it->second.name);
    // A source of 0 in the table keeps the earlier value, so after `SignVip` sets 1, a `VipFull`
    // event leaves it at 1.
    if (it->second.source != 0)
        vipShowSource = it->second.source;
}

// The number selects one of three fixed names; anything outside 0 to 2 sends nothing.
void GameInfoStats::statsFullShouldShowTimes(int n) {
    static const std::map<int, const char*> kTimes = {{0, "winUItimes"}, {1, "loseUItimes"}, {2, "clickballoontimes"}};
    sendFromTable(kTimes, n);
}

void GameInfoStats::statsInNewerMission(int n) {
    static const std::map<int, const char*> kMissions = {
        {0, "task_pass3_f"}, {1, "task_useitem_f"}, {2, "task_video_f"}};
    sendFromTable(kMissions, n);
}

// Kind 0 bought three at a time gives "item_1_buy_3_record".
void GameInfoStats::statsBuyItem(int propKind, int count) {
    send(printfText("item_%d_buy_%d_record", propKind + 1, count));
}
void GameInfoStats::statsMissionActive(int points) {
    send(printfText("task_points%d", points));
}
void GameInfoStats::statsPartyGetEvent(int n) {
    send(printfText("party_%d", n));
}
void GameInfoStats::statsActivitySignInEvent(int n) {
    send(printfText("event_sign%d", n));
}
void GameInfoStats::statsContinuousSignInEvent(int n) {
    send(printfText("signIn_Start_progress_%d", n));
}
void GameInfoStats::statsUnlockCloth(int clothId) {
    send(printfText("user_unlock_dress_%d", clothId));
}
void GameInfoStats::statsNewCoinRevive(int n) {
    send(printfText("new_Revival_%d", n));
}
void GameInfoStats::statsSignIn7Days(int day) {
    send(printfText("daily_bonus%d", day));
}

void GameInfoStats::statsSignIn28DaysEvent(int progress, int fillDay) {
    // A filled-in day sends its single event and returns, so it adds nothing to the ordinary
    // sign-in events below.
    if (fillDay != kNoFillDay)
        return send(printfText("signIn28Days_fillcheck_%d", fillDay));
    send("signIn28Days");
    // At unlocked level 250 the band is 250 + 99 - 49 = 300, so the name is "signIn28Days_300".
    // The progress event after it carries its number unrounded.
    send(printfText("signIn28Days_%d", hundredBand(unlockedLevel())));
    send(printfText("signIn28Days_progress_%d", progress));
}

void GameInfoStats::statsExtraPayEvent(int payId) {
    send("PayId_" + std::to_string(payId));
}

// `level` is the raw level and is rounded here; callers do not band it themselves.
void GameInfoStats::statsPayEventByUnlockLv(const std::string& name, int level) {
    send(printfText("%s_%d", name.c_str(), hundredBand(level)));
}

// Uses the device's local hour. Each limit belongs to the later part of the day, so hour 6 is sent
// as "EnterGame_6_12" and hour 18 as "EnterGame_18_24". The tests must stay in rising order, since
// each relies on the ones before it having failed.
void GameInfoStats::statsEnterGameEventWithTime() {
    const int hour = eng::clock::localTime(eng::clock::nowSeconds()).tm_hour;
    if (hour < kDawn)
        send("EnterGame_0_6");
    else if (hour < kNoon)
        send("EnterGame_6_12");
    else if (hour < kEvening)
        send("EnterGame_12_18");
    else
        send("EnterGame_18_24");
}

void GameInfoStats::statsLevelForFirstPayment() {
    auto& kv = eng::KeyValueStore::getInstance();
    // A stored time of 0 means that none has been recorded. The time is written only when the
    // payment flag is set and no time exists yet, so later calls leave the first one unchanged.
    // The flag itself is only read here.
    if (kv.getBoolForKey(kFirstPaymentFlagKey, false) && kv.getInt64ForKey(kFirstPaymentTimeKey, 0) == 0)
        kv.setInt64ForKey(kFirstPaymentTimeKey, eng::clock::nowSeconds());
}
