#pragma once
// The player's behaviour statistics and the user type drawn from them (a free player, a video watcher, or one of
// three payer sizes), the named behaviour events, the per-day "combination" events and a few remote settings by
// control type. Everything stays on the device; only the analytics events leave it.
//
// Until `init` (the preload scene) there is no record, and every operation that needs one does nothing.

#include "Classes/net/stats/RDBehaviorData.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace zorm {

enum class UserType : int32_t {
    UserDefault = 0,
    UserFree = 1,
    UserWeakvideo = 2, // never produced by the rule
    UserStrongvideo = 3,
    UserSmallPay = 4,
    UserMiddlePay = 5,
    UserBigPay = 6,
};

// The behaviour events, numbered as their callers send them.
using UserBehaviorStats = int;

enum class ControlTypeBool : int { WinShowAds = 0, LoseShowAds = 1, RevivalShowVideo = 2, ShowCountdown = 3 };
enum class ControlTypeInt : int {
    WinShowAdsLevel = 0,
    WinShowAdsTimes = 1,
    LoseShowAdsLevel = 2,
    LoseShowAdsTimes = 3
};
enum class ControlTypeDouble : int { RevivalShowVideoPercent = 0, TaskShowVideoPercent = 1, ExItemDiscountPercent = 2 };
enum class ControlTypeLong : int { None = 0 };
enum class ControlTypeString : int { NewVersion = 0 };

class UserBehaviorAnalyze : public zq::SingletonT<UserBehaviorAnalyze> {
    friend class zq::SingletonT<UserBehaviorAnalyze>;

public:
    // Per-day counters of repeated actions; only the shop openings (6 to 8) have events.
    enum class CombinationEventType : int {
        Type0 = 0,
        Type1,
        Type2,
        Type3,
        Type4,
        Type5,
        ShopShown2 = 6,
        ShopShown3 = 7,
        ShopShown5 = 8,
        Count = 9,
    };
    static constexpr int kCombinationWindowDays = 3;

    bool init();
    // Drops the record and the combination state (a new run, in tests).
    void reset();
    RDBehaviorData* getData() { return data_.get(); }

    void checkUserType();
    UserType getUserType() const { return userType_; }
    bool isPayUserType() const;
    void save(SaveType type);

    void recordPayBehavior(float amount);
    void recordADShowBehavior();
    void recordVideoCompleteBehavior();
    void recordWinOrLoseBehavior(bool win, bool reset);
    void recordContinuousWinOrLoseBehavior(bool win, bool reset);
    int getWinOrLoseTimes(bool win) const;
    int getContinuousWinOrLoseTimes(bool win) const;

    // Per-level loss counts, for `levelFails` (33) and `levelFailsForOffer` (38) only. A level without an entry
    // keeps whatever the value held, which may be the previous level's count.
    template <RDGameTrait::Index I>
    void loadLevelBehavior(int level, EveryLevelInfo key) {
        static_assert(I == RDGameTrait::levelFails || I == RDGameTrait::levelFailsForOffer);
        if (data_)
            data_->loadEveryLevel(I, level, key);
    }
    template <RDGameTrait::Index I>
    void saveLevelBehavior(int level, EveryLevelInfo key) {
        static_assert(I == RDGameTrait::levelFails || I == RDGameTrait::levelFailsForOffer);
        if (data_)
            data_->saveEveryLevel(I, level, key);
    }

    std::string getPlayerName(const std::string& fallback) const;
    void setPlayerName(const std::string& name);

    void userBehaviorStats(UserBehaviorStats n);
    // The event name of a behaviour event, empty for numbers that send nothing.
    static std::string behaviorEventName(UserBehaviorStats n);

    void loadCombinationEvent();
    void combinationEvent(CombinationEventType type);
    void checkCombinationEvent(CombinationEventType type, int threshold, const std::string& name);
    void saveCombinationEvent();
    void addRecordData(CombinationEventType type, int count, bool fired);
    void addStartDaysData(CombinationEventType type, int startDay, int duration);
    bool timeover(CombinationEventType type) const;

    bool getIsShow(ControlTypeBool type) const;
    int getValueInt(ControlTypeInt type) const;
    double getValueDouble(ControlTypeDouble type) const;
    long getValueLong(ControlTypeLong type) const;
    std::string getValueString(ControlTypeString type) const;

private:
    UserBehaviorAnalyze() = default;
    UserType ruleUserType() const;

    UserType userType_ = UserType::UserDefault;
    std::unique_ptr<RDBehaviorData> data_;
    std::map<CombinationEventType, std::pair<int, bool>> combinationCounts_;
    std::map<CombinationEventType, std::pair<int, int>> combinationStartDays_;
};

} // namespace zorm
