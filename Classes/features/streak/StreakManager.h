#pragma once
// The win streak: consecutive first wins of the newest main level. While it runs, each main level starts with bonus
// pieces (a striped piece at 1, a bomb too at 2, and three extra moves from 3 on); from 3 on the newest levels also
// start with fewer moves, the reduction fixed per level the first time it applies. A lost or abandoned main level
// ends it, and so does a game that died inside a level started with bonuses: handing out bonuses sets a mark in
// player data that only a counted win, a break or the next start clears, and the next start resets the streak when
// it finds it. Every main-level win clears the mark too, so winning an older level started with bonuses does not
// cost the streak at the next start.
//
// The remote record "streak_control" switches it on from a level; a non-empty level-seed list switches it off.

#include "Classes/board/CandyKind.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <map>
#include <vector>

class StreakManager : public zq::SingletonT<StreakManager> {
    friend class zq::SingletonT<StreakManager>;

public:
    static constexpr int kForcedQuitMark = 1;
    static constexpr int kMainLevel = 0;
    // The streak from which the bonus is full and the newest levels lose moves.
    static constexpr int kFullStreak = 3;
    static constexpr int kMoveBonusBase = 309;
    static constexpr CandyAndTargetID kVerticalStripes = 50, kHorizontalStripes = 60, kBomb = 70;
    static constexpr int kPoolCopies = 4;
    static constexpr const char* kEvent = "streak_grow";
    static constexpr const char* kGrowKey = "action,row_%d";
    static constexpr const char* kLoseKey = "action,stage%d_lose";
    // The once-only mark of the announcement form.
    static constexpr int kAnnouncedForm = 7;

    void load();
    void save();
    void setForcedRretreat(bool flag);
    bool isStreakOpen() const;
    bool isStreakState() const;
    void checkStreakForWin();
    void checkStreakForBreak();
    std::vector<CandyAndTargetID> getStreakGift();
    int movesChange(int levelId);
    // The map's pop-up queue: whether "streak_op" joins it (from the second map entry on, once).
    bool shouldQueueAnnouncement();

    int streak() const { return streak_; }
    int previousStreak() const { return previous_; }
    bool isReduceMoves() const { return reduce_; }
    const std::map<int, int>& movesChanges() const { return movesChanges_; }

private:
    StreakManager() = default;

    int streak_ = 0;
    int previous_ = 0;
    int moveBonusStage_ = kFullStreak;
    std::map<int, int> movesChanges_;
    bool reduce_ = false;
    bool forcedQuit_ = false;
    bool switchOn_ = false;
    int unlockLevel_ = 0;
    int moveReduction_ = 0;
    bool blocked_ = false;
};
