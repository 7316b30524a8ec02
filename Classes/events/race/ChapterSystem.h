#pragma once
// The episode race: the player against four computer players over a stretch of main-map levels, during the season
// of the remote record "race". A race starts at fixed points of the player's progress; each newest main-map level
// won brings the player one point, the computer players gain points on a clock of their own, and one of them (the
// shadow) keeps close to the player. Whoever reaches the target (four times the record's "event_level") first ranks
// highest, and the result pays coins by place. Winning races in a row raises a stage that picks harder profiles
// and the better award list.
//
// The race has no timer: the computer players step when the service loads and when the progress form first opens
// in a race. The pop-up queue asks the team-form and progress-form tests, the win settlement calls
// `ChapterAddScore`, and the result form collects through `collectResult`, which marks the race taken in the same
// tick as the coins are granted. Every stored value is written by its setter at once.

#include "Classes/common/RewardClaim.h"
#include "Classes/events/race/ChapterTeamMember.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <functional>
#include <string>
#include <vector>

namespace user_properties {
struct ChapterStruct;
}

class ChapterSystem : public zq::SingletonT<ChapterSystem> {
    friend class zq::SingletonT<ChapterSystem>;

public:
    static constexpr const char* kPlayerName = "You";
    static constexpr int kMembers = 5;
    // Targets are four milestones of the record's event level.
    static constexpr int kMilestones = 4;
    // Stages from here on use the last award list and profile weights.
    static constexpr int kTopStage = 2;
    // The place reported for a name that is not in the team.
    static constexpr int kNoPlace = kMembers;

    void load();
    // The race open test used by every other operation. A live race clears the taken mark; a race whose season or
    // level window has passed stays open until its result is collected.
    bool isOpen();
    // Time left in the season, empty once it is over (which clears everything once a start level is set).
    std::string GetEpiTime();
    // A fresh team for a new race.
    void join();
    // The computer players' clock steps, and the small kick of the progress form's first opening.
    void aiPoint();
    void aiPointTwo();
    // Counts a won level: `addScore` with the level reached, `ChapterAddScore` after the newest level was won.
    void addScore(int level);
    void ChapterAddScore();

    std::vector<ChapterTeamMember>& getTeamMemberVec(bool sortByScore);
    // 1-based place of the first member of that name, kNoPlace when none is.
    int getRanking(const std::string& name) const;
    bool ChapterTeamFormShow();
    bool ChapterProgressFormShow();
    bool ChapterEventListShow();
    // The progress form's fill for a score: min(score, 25) x (100 div target), with the division first; 0 for a
    // race without a target.
    int barPercent(int score) const;
    // Picture size of a coin amount: 0 below 25, 1 below 50, 2 below 100, else 3.
    static int coinStage(int coins);
    int getUnlockLv() const;
    // Ends the race state; with `all` also stage, play count and start level.
    void clearData(bool all);
    void save();

    // The coin list of a stage (stages from kTopStage on share the last), and the coins of a 1-based place in it; a
    // place the list does not reach pays 0.
    std::vector<std::string> awardList(int stage) const;
    int awardCoins(int stage, int place) const;
    // The result form's collect: the coins of the player's place, granted once. In the same tick it raises the play
    // count, sets the new stage and the taken mark, ends this race and sets up the next one. `onClose` runs when the
    // reward pop-up closes.
    zorm::ClaimResult collectResult(std::function<void()> onClose);
    // After a collected race: the next race starts interval levels above the unlocked one, unless too few levels
    // are left for a whole race.
    void setNextChapter();

    int target() const;
    int flagLevelId() const { return flagLevel_; }
    int stage() const { return stage_; }
    int playTimes() const { return playTimes_; }
    int sodeOpenTimes() const { return openTimes_; }
    int epiStartLevel() const { return startLevel_; }
    bool isReward() const { return rewardTaken_; }
    void setFlagLevelId(int level);
    void setStage(int stage);
    void setPlayTimes(int times);
    void setSodeOpenTime(int times);
    void setEpiStartLevel(int level);
    void setIsReward(bool taken);

private:
    ChapterSystem() = default;
    const user_properties::ChapterStruct& record() const;
    // A race record whose milestones or cycle are empty cannot run.
    bool recordUsable() const;
    bool isLive();
    int getIconId(const std::vector<int>& icons) const;
    void stepMember(ChapterTeamMember& member, int now) const;
    void readMembers();

    int flagLevel_ = 0;
    int stage_ = 0;
    int playTimes_ = 0;
    int openTimes_ = 0;
    int startLevel_ = 0;
    bool rewardTaken_ = true;
    std::vector<ChapterTeamMember> members_;
};
