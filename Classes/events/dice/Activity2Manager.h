#pragma once
// The activity manager: the weekend dice event's state and its life. While the event runs it holds the activity;
// closed, it holds none, and whatever would go through the activity answers false, 0 or nothing, so points and dice
// granted while it is closed are lost. The event opens at start-up or on any one-second tick when its test passes,
// and closes when its countdown ends on Sunday night or the server week turns; closing wipes the points (and so the
// dice), the token's cell and the lap, and keeps the user type and the day's counters.
//
// Saved state, each map as "key_value," text: the points, the token's cell, and the event map (user type, lap, rolls
// since the last lap, and five counters of the day that go out as analytics at the first start of each day).
//
// The paid-dice hint invites a player holding ten dice or more to the board, once per new high since the last hint.

#include "Classes/zormCore/component/base/SingletonT.h"
#include "engine/core/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace zq {
class UIBase;
}

namespace zorm {

class Activity2;
class HalloweenActivity;

// Only the dice activity exists; every operation given another type does nothing and answers 0, false or "".
enum ActivityType : int { ActivityType_Dice = 0 };

class Activity2Manager : public zq::SingletonT<Activity2Manager> {
    friend class zq::SingletonT<Activity2Manager>;

public:
    // Event-map entries.
    enum Entry : int {
        UserType = 0,
        Lap = 1,
        RollsSinceLap = 2,
        LapsToday = 3,
        GiftsToday = 4,
        PointsToday = 5,
        DiceUsedToday = 6,
        DiceBoughtToday = 7,
    };
    static constexpr int kHintDice = 10;
    static constexpr const char* kMapForm = "map";
    static constexpr const char* kLevelForm = "battleui_b";
    static constexpr const char* kPayDiceForm = "f_paydice";

    ~Activity2Manager();

    void InitAllactivity();
    int InitOpenActivity(int type);
    void CloseActivity(int type);
    void resetActivity(int type);
    void RefershAllActivity();
    int RefershActivity(int) { return 0; }
    void UpdateAllActivity(int type);

    bool AvtivityIsOpen(int type);
    std::string GetSurplusTime(int type, bool empty) const;
    int getSurplusSeconds() const { return surplusSeconds_; }

    int getActivityTarget(int type) const;
    std::pair<int, int> GetActivityPropAndTargetCount(int type);
    void addActivityTarget(int type, int points);
    bool AddActivityTarget(int type, int points);
    bool UseActivityProp(int type);
    void resetActivityTarget(int type);

    int getActivityStep(int type) const;
    void setActivityStep(int type, int cell);
    void resetActivityStep(int type);

    int getHalloweenActUserType();
    void setHalloweenActUserType(int value);
    int getHalloweenActWheel();
    void addHalloweenActWheel();
    void setHalloweenActWheel(int value);
    int getHalloweenActWheelGift();
    void setHalloweenActWheelGift(int value);
    void addHalloweenActWheelGift();
    void addHallweenDailyWheel();
    int getHallweenDailyWheel() const;

    // The day's counters by analytics name ("circle_finish", "get_num", "collection_num", "dice_use", "dice_buy").
    void AddHalloweenDailyDotValue(const std::string& name, int n);
    void PushHalloweenDailyDotValue();
    void ClearHalloweenDailyDotValue();
    void resetHallweenDailyWheel();

    // The level's part.
    bool InitHalloweenActivityLevelCollect(int moves, zq::UIBase* widget, zq::UIBase* form);
    bool CollectHalloweenTarget();
    void SetHalloweenActivityLevelIsRevive();
    void addLevelTarget(int type, int n);
    int getLevelAddTarget(int type) const;
    void cleraLevelTarget(int type);
    void FlyHalloweenIcon(eng::Vec2 position);

    // The paid-dice hint.
    bool isPopGoToActivity(int type);
    bool isPopGoToActivityWithPay(int type);
    void PopGoToActivityWithPayOver(int type);
    void popBuyDice(int type);
    void resetOldPopFormDiceCount() { hintDice_ = 0; }
    void setNeedPopGoToActivity() { goToRequest_ = true; }

    bool getIsFirstUnlock() const;
    void setIsFirstUnlock(bool first);
    bool getIsFirstPopIntro(int type) const;
    void setIsFirstPopIntro(int type, bool first);

    // Set by the rewards pop-up, taken by the map's queue to offer the next level.
    bool standbyAfterRewards = false;

    HalloweenActivity* getHalloween() const;
    // Tests: back to a manager just built, the store untouched.
    void reset();

private:
    Activity2Manager();
    int diceHeld() const;
    int entry(Entry e) const;
    void storeEvents() const;
    void storeTargets() const;
    void storeSteps() const;

    std::unique_ptr<Activity2> activity_;
    std::string surplusText_;
    int surplusSeconds_ = 0;
    int hintDice_ = -1;
    bool goToRequest_ = false;
    bool firstUnlock_ = true;
    std::map<int, bool> introFlags_;
    std::map<int, int> targets_;
    std::map<int, int> steps_;
    std::map<int, int> events_;
    std::map<int, int> levelTargets_;
};

// The small openers beside the dice event's forms; the forms fill them. Empty: the form is opened and not filled.
namespace dice {
struct Openers {
    // Fills "f_paydice" with the dice held.
    std::function<void(zq::UIBase*, int)> initPayDice;
};
Openers& openers();
} // namespace dice

} // namespace zorm
