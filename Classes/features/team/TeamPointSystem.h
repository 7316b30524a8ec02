#pragma once
// Team points: the player and four computer players form a team of five for a season of the live tag
// "fivesome_team". Every member collects points; the team's total passes three stages, each with a reward list.
// The player earns points by tasks of the ordinary game (`addScore`); the computer players catch up once per run of
// the game, from the season time that passed since their last catch-up (`aiPoint`).
//
// The team is formed anew at each new season (and when a season runs out), from four different nicknames, so that
// the home form's last shown points, which are kept by name, add up to the team's total. The stage rewards are
// claimed when the home form shows them (`claimReachedStages`); those left unclaimed at the season's end are lost.

#include "Classes/common/RewardClaim.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/features/team/TeamMember.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TeamPointSystem : public zq::SingletonT<TeamPointSystem> {
    friend class zq::SingletonT<TeamPointSystem>;

public:
    // The task numbers, rows of the team task table.
    enum TeamTaskType : int {
        WinLevel = 0,
        WinHardLevel = 1,
        DailyEntry = 2,
        GoldLandmark = 3,
        UseBooster = 4,
        FinishMission = 5,
        DailyChallenge = 6
    };
    static constexpr const char* kTag = "fivesome_team";
    static constexpr const char* kMembersKey = "UserDefault_TeamMemberInfo";
    static constexpr const char* kEndTimeKey = "UserDefault_TeamNextTime";
    static constexpr const char* kLastPointKey = "UserDefault_LastItemPoint";
    static constexpr int kMembers = 5;
    static constexpr int kStages = 3;
    static constexpr int kUnlockLevel = 60;
    static constexpr int64_t kSeasonSeconds = 604800;
    static constexpr int kIcons = 9;
    // Once-only forms cleared at a new season: the home form shown, and the reveal.
    static constexpr int kFormHome = 11;
    static constexpr int kFormReveal = 12;

    void init();
    void load();
    void save();
    void join();
    void clear();

    bool isJoin() const;
    bool isOpen() const;
    bool isCompleted() const;
    int getCurPoint() const;
    int getStagePoint(int stage) const;
    int getCurStagePoint(int points) const;
    int getLastPoint(const std::string& name) const;
    void setLastPoint(const std::string& name, int points);
    void clearLastPoint();
    int getAllLastPoint() const;
    void getItemRewards(int stage, std::vector<RewardInfo>& out) const;
    bool hasGetRewards() const;
    const std::vector<TeamMember>& getTeamMemberVec(bool sorted);
    int64_t endTime() const { return endTime_; }
    const std::vector<zorm::TeamTask>& tasks() const { return tasks_; }

    void addScore(int task, bool popup);
    void addScoreUseProp() { addScore(UseBooster, true); }
    void aiPoint(int timeLeft);
    void runTimeCutdown();
    void startCountDown();

    // Grants each stage that the team's total has reached and the last shown total had not, then takes the current
    // points as shown, every member's in the same tick as the grant. The home form calls it when it opens, with show
    // false: it shows the granted list itself once its animation ends. Each granted stage logs its analytics event.
    std::vector<zorm::ClaimResult> claimReachedStages(bool show = true);

    // Forgets the run's catch-up mark (a new run of the game, in tests).
    void resetRun() { catchUpDone_ = false; }

private:
    TeamPointSystem() = default;
    int reachedStages(int total) const;

    std::vector<TeamMember> members_;
    int64_t endTime_ = 0;
    std::vector<zorm::WeightedReward> stageRewards_;
    std::vector<zorm::TeamTask> tasks_;
    std::map<std::string, int> lastPoints_;
    bool catchUpDone_ = false;
};
