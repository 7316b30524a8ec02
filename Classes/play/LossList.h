#pragma once
// What leaving or losing a level costs the player, worked out once for the three forms that list it: the revive
// offer ("more_5_b"), the retry warning ("retry_tips") and the quit warning ("tower_fail"). Each form shows the
// entries as rows of its own layout; the rules of when an entry applies differ a little by form, and live here.
//
// The services the loss touches that sit beside the level (the win streak, the counted activity, the rich road,
// the daily challenge, the revival wheel, the battle pass) are reached through LossServices; an empty slot answers
// as noted, which is a player without that feature.

#include "Classes/data/ItemType.h"
#include "engine/scene/Node.h"

#include <functional>
#include <vector>

namespace zq {
class UIBase;
}

struct LossServices {
    // The win streak: open, its count, and the check that breaks it on a loss. Empty: closed, 0, nothing.
    std::function<bool()> streakOpen;
    std::function<int()> streakCount;
    std::function<void()> checkStreakForBreak;
    // Activity 0's targets collected in this level while it is open, and their clearing. Empty: 0, nothing.
    std::function<int()> activityTargets;
    std::function<void()> clearActivityTargets;
    // The rich road is open with stages above 0, and its start level. Empty: closed, nothing.
    std::function<bool()> richRoadRunning;
    std::function<void(int)> setRichRoadStartLevel;
    // The rich road's own give-up form; false when it did not open. Empty: false.
    std::function<bool(std::function<void()>)> popRichFail;
    // The daily challenge spent its attempt for this level; leaving it sets its unlock progress to 0, saves and
    // clears the player-icon move flag. Empty: false, nothing.
    std::function<bool()> dailyAttemptSpent;
    std::function<void()> resetDailyProgress;
    // The level code an event or daily level books its losses under. Empty: the current level.
    std::function<int()> eventLevelCode;
    std::function<int()> dailyLevelCode;
    // Difficulty of the running event level (0 normal, 1 hard, 2 and 3 super hard). Empty: 0.
    std::function<int()> eventDifficulty;
    // Opens the revival wheel over the level; false when there is none. Empty: false.
    std::function<bool()> openRevivalWheel;
    // Whether the free spin of the wheel is due. Empty: false.
    std::function<bool()> freeSpinDue;
    // The battle pass gift pack is on sale (enabled, not bought), and its purchase noted. Empty: false, nothing.
    std::function<bool()> giftPackOnSale;
    std::function<void()> giftPackBought;
    // Remembers boosters as the pre-level dialog's last used, so the next start offers them. Empty: nothing.
    std::function<void(const std::vector<GamePropsType>&)> rememberPreLevelBoosters;
    // The user tag hears of a loss at the newest level (its loss count up, its win count 0, saved). Empty: nothing.
    std::function<void()> newestLevelLost;
    // Takes the missions' pending tip amount, 0 with none pending. Empty: 0.
    std::function<int()> takeMissionTips;
    // Opens the progress pop-up of the mission of that type, moved by the amount. Empty: opened as laid out.
    std::function<void(int type, int amount)> openTaskTips;
    // The streak widget ("StreakShow") for a mark; null: none. Empty: none.
    std::function<eng::Node*(bool)> streakShow;
};

namespace loss {

LossServices& services();

enum class Form { Revive, RetryWarning, QuitWarning };

struct Entries {
    bool landmark = false;    // the newest level's first-try coin landmark
    bool league = false;      // the league progress, listed with the landmark
    int streak = 0;           // the win streak's count when it is listed, else 0
    bool lastLife = false;    // the last life goes (the revive offer only)
    int eventTargets = 0;     // the counted activity's targets collected
    bool eventEnergy = false; // the event's last energy point goes (the revive offer only)
    bool any() const { return landmark || league || streak > 0 || lastLife || eventTargets > 0 || eventEnergy; }
};

Entries entries(Form form);

// Battle types and the standing of the level being played.
bool isMain();
bool isEvent();
bool isDaily();
// The level is the newest unlocked main level.
bool isNewest();
int currentLevel();
// The coin landmark of the newest level, which a loss takes from 2 to 0.
void clearLandmark();
// The level code losses are booked under.
int levelCode();
// Unlimited energy runs and no life was paid for this level at the start.
bool freeStart();

// How far the streak row's animation moves on from its current action: 2 for a streak of 3 or more, 1 for 2.
int streakStepsAhead(int streak);
// Plays a row's animation `ahead` actions past the one it shows.
void stepAnimation(zq::UIBase* row, int ahead);

// Adds a built element to a holder and lists it there, so it is found by name and runs the holder's out action.
void adopt(zq::UIBase* holder, zq::UIBase* child);
// Lists an element built into a plain node under a holder with the holder's elements, the same way.
void listLater(zq::UIBase* holder, zq::UIBase* child);
// Lays items in a row centred in the holder, each `width` wide with `margin` between them, growing each from
// nothing when `grow`.
void centreRow(zq::UIBase* holder, const std::vector<zq::UIBase*>& items, float margin, bool grow);
// Shows a hint: visible, faded in, held, faded out, hidden.
void flashHint(zq::UIBase* hint, float in, float hold, float out);

} // namespace loss
