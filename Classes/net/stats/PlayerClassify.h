#pragma once
// Once-only milestone events for the player's classification (half an hour of play in one run, sign-in streaks,
// levels passed, revivals and boosters used), and a few operation counters kept in the key-value store. A milestone's
// name is both its analytics event and the key of its state (-1 open, 1 reached), so each is sent at most once per
// player.
//
// The online-time counter runs on the engine's scheduler with this service as its target; it starts from 0 in every
// run, while the milestones it reaches stay reached.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class ClassifyLabelType : int {
    UseTime30min = 0,
    UseTime60min,
    CoutinueSign3days,
    CoutinueSign5days,
    CoutinueSign7days,
    Pass16levels,
    Pass30levels,
    Pass50levels,
    Pass100levels,
    Pass200levels,
    Pass300levels,
    Pass400levels,
    Pass500levels,
    revival1,
    revival2,
    revival3,
    revival5,
    useprop1,
    useprop2,
    useprop3,
    useprop5,
    Count,
};

enum class ClassifyEventType : int { SignIn = 0, PassLevel = 1, Pay = 2, Revive = 3, UseItem = 4 };

class PlayerClassify : public zq::SingletonT<PlayerClassify> {
    friend class zq::SingletonT<PlayerClassify>;

public:
    static constexpr const char* kOnlineTimerKey = "onlineTime";
    static constexpr int kLabelOpen = -1;
    static constexpr int kLabelReached = 1;

    void load();
    void StartCheckEventByType(ClassifyEventType type, int value);
    void addPopMore5FormCountTotal();
    int getValueByClassifyType(ClassifyLabelType label) const;
    void setValueByClassifyType(ClassifyLabelType label, int value);
    void setFinishedByClassifyType(ClassifyLabelType label);
    void setTimeStampForAnyPay(int time);
    int getCurTimeTillLastPay() const;
    int getTotalDaysTillFirstSiginIn() const;
    void classifyEvent(const std::string& name);
    // The label's name, empty past the table.
    static std::string getClassifyTypeName(ClassifyLabelType label);

    // Stops the timer and forgets every value (tests, a new run).
    void reset();
    float getOnlineSeconds() const { return onlineSeconds; }
    int getOpenGameTotal() const { return openGameTotal; }
    int getOpenGameToday() const { return openGameToday; }
    int getPopMore5Total() const { return popMore5Total; }

private:
    // What a stored counter reads as when its key is absent, and whether this start counts in it.
    enum class Missing { Zero, Now, LocalHour };
    struct Counter {
        int32_t PlayerClassify::*member;
        const char* key;
        Missing missing;
        bool countsThisStart;
    };
    static const std::vector<Counter>& counters();
    static int32_t missingValue(Missing missing);

    PlayerClassify() = default;

    void initMapData();
    void resetPlayerOperationData();
    void loadPlayerOperationData();
    void savePlayerOperationData();
    void refreshCurUnLockLevel();
    void onOnlineTime(float dt);
    void event_siginIn(int day);
    void event_passlevel();
    void event_pay();
    void event_revive();
    void event_useItem();

    int32_t unlockLevel = 1;
    int32_t openGameTotal = 0;
    int32_t clickVideo3Day = 0;
    int32_t clickVideo3DayStamp = 0;
    int32_t clickVideoToday = 0;
    int32_t useProp1Day = 0;
    int32_t useProp7Day = 0;
    int32_t useProp7DayStamp = 0;
    int32_t popMore5Total = 0;
    float onlineSeconds = 0;
    float onlineInterval = 60.0f;
    int32_t lastPayTime = 0;
    int32_t openGameToday = 0;
    int32_t openGame3Day = 0;
    int32_t openGame3DayStamp = 0;
    int32_t firstSignInSeconds = 0;
    int32_t firstSignInHour = 0;
    std::map<std::string, int32_t> labelValues;
};
