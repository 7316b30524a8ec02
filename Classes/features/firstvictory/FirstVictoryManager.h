#pragma once
// First victory: a timed activity ("first_victory") that counts at most one win a day, the day's first win of the
// newest main level or of any event level. Six counted days fill six steps; after the sixth the "daily_win" form
// hands out one reward list. The activity's seconds count down every second; when they run out, or a new season
// starts, the count goes back to 0.
//
// The sixth win also sets a stored reward-due mark, so a restart or a closed form between that win and the claim
// does not lose the reward: while the mark stands the claim is due and the map queues the form. The claim and the
// reset clear it.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <string>
#include <vector>

class FirstVictoryManager : public zq::SingletonT<FirstVictoryManager> {
    friend class zq::SingletonT<FirstVictoryManager>;

public:
    static constexpr const char* kTag = "first_victory";
    static constexpr const char* kForm = "daily_win";
    static constexpr int kUnlockLevel = 32;
    static constexpr int kSteps = 6;
    // The daily first-win mark of this feature.
    static constexpr int kDailyReach = 12;
    // The once-only mark of the form's first showing.
    static constexpr int kFirstShowForm = 5;
    static constexpr const char* kEvent = "daily_win";
    static constexpr const char* kEventKey = "action,collect%d";

    void load();
    void save();
    bool isStreakOpen() const;
    // A counted win: the count goes up (to 6 at most) and the sixth sets the reward-due mark.
    void checkStreakForWin();
    // The win handling's check: counts the win when it is the day's first qualifying one. newestLevel: the level won
    // was the newest one without a score; battleType: 0 for a main level.
    bool countWin(bool newestLevel, int battleType);
    void setLastStreakTimes(int wins) { lastViewWins_ = wins; }
    int getLastStreakTimes() const { return lastViewWins_; }
    int getStreakTimes() const;
    bool isRewardDue() const;
    void runTimeCutdown();
    void checkTimeCutdownEnterForeground();
    void reset();
    // The map's pop-up queue: whether "daily_win" joins it (sets the first-showing mark when it does for that).
    bool shouldQueueForm();
    // The six days' reward list.
    static std::vector<RewardInfo> rewardList();
    const std::string& countdownText() const { return countdownText_; }

private:
    FirstVictoryManager() = default;

    int lastViewWins_ = 0;
    std::string countdownText_;
};
