#pragma once
// The catalogue of named statistics events of gameplay, the shop, ads, gifts and sign-in. Every operation hands one
// or more event names to `DcUtil::onEvent`, exactly as formatted; values outside a table send nothing, or only the
// leading general event where there is one.
//
// Several names carry the "hundred band" of the unlocked level: the level rounded up to the next multiple of 100, so
// levels 1 to 100 give 100 and 101 to 200 give 200.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <string>

class GameInfoStats : public zq::SingletonT<GameInfoStats> {
    friend class zq::SingletonT<GameInfoStats>;

public:
    // The numbered events of `statsEvent`.
    enum class StatsEventType : int {
        Pay = 0,
        TowerStar = 1,
        CoinRevival = 2,
        DailySignIn = 3,
        UseProp = 4,
        TowerAD = 5,
        DoubleAD = 6,
        ADRevival = 7,
        DailyGift = 8,
        ReturnGift = 9,
        UpdateGift = 10,
        Turntable = 11,
        WatchAD = 12,
        EnterTower = 13,
        ShopClose = 14,
        TowerEnergyAD = 15,
        BuyTowerEnergy = 16,
        TurntableTurnOn = 17,
        PursueGift = 18,
        PlayFive = 19,
    };
    // What was shown. 7 names no event.
    enum class EventShowStatsType : int {
        DoubleAD = 0,
        ADRevival = 1,
        ADFree = 2,
        CoinRevival = 3,
        WinVideo = 4,
        LoseVideo = 5,
        GiftEvent = 6,
        Unnamed7 = 7,
        VipFull = 8,
        SignVip = 9,
        More5Vip = 10,
        IconVip = 11,
        SignVipFull = 12,
        More5VipFull = 13,
        IconVipFull = 14,
        Wardrobe = 15,
    };
    enum class EventClickStatsType : int {
        SaleIcon = 0,
        TVVideo = 1,
        RevivalVideo = 2,
        SpinVideo = 3,
        StarVideo = 4,
        PropsVideo = 5,
        RetryVideo = 6,
        ChaseVideo = 7,
        WardrobeStandby = 8,
    };
    // Where a video was watched from.
    enum WatchADPlace : int { kWatchMap = 0, kWatchWin = 1, kWatchLose = 2, kWatchShop = 3, kWatchRetry = 4 };

    // The key-value entries of the first payment.
    static constexpr const char* kFirstPaymentFlagKey = "StatsGameFirstPaymentFlag";
    static constexpr const char* kFirstPaymentTimeKey = "GameFirstPaymentTimestamp";

    static int hundredBand(int level);

    void statsEvent(StatsEventType type, int value);
    void statsPayEvent(int payId);
    void statsTowerStarCountEvent(int stars);
    void statsRevivalEvent();
    void statsDailySignInEvent();
    void statsUsePropEvent(int propKind);
    void statsTowerADEvent();
    void statsDoubleADEvent();
    void statsADRevivalEvent();
    void statsDailyGiftEvent();
    void statsReturnGiftEvent();
    void statsUpdateGiftEvent();
    void statsTurntableCountEvent(int n);
    void statsWatchADEvent(int place);

    void statsShowEvent(EventShowStatsType type);
    void statsClickEvent(EventClickStatsType type);
    void statsVIPShowEvent(EventShowStatsType type);
    void statsFullShouldShowTimes(int n);
    void statsInNewerMission(int n);

    void statsBuyItem(int propKind, int count);
    void statsMissionActive(int points);
    void statsPartyGetEvent(int n);
    void statsActivitySignInEvent(int n);
    void statsContinuousSignInEvent(int n);
    void statsUnlockCloth(int clothId);
    void statsNewCoinRevive(int n);
    void statsSignIn7Days(int day);
    void statsSignIn28DaysEvent(int progress, int fillDay);
    void statsExtraPayEvent(int payId);
    void statsPayEventByUnlockLv(const std::string& name, int level);
    void statsEnterGameEventWithTime();

    // Keeps the time of the first payment, once, while the first-payment flag is set.
    void statsLevelForFirstPayment();

    // Where the last VIP offer was shown from: 0 none, 1 sign-in, 2 more moves, 3 icon, 4 to 6 the full-screen ones.
    uint8_t vipShowSource = 0;

private:
    GameInfoStats() = default;
};
