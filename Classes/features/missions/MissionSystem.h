#pragma once
// Daily missions: three small goals a day, one from each mission group, each with its own reward, and a final chest
// once all three are done and claimed. The catalogue and the rewards come from the editor tables; today's missions
// are drawn when the service loads on a new local day (a new day is noticed only at start-up) and kept in the key
// store with their progress.
//
// The board, the level flow and the economy report progress by mission type and the editor row the report stands
// for (`changeMissionTypeFinish`). Collected pieces (type 4) always count for group 0, whatever its mission is. A
// finished mission adds team points. Before level 20 nothing counts: collecting starts once the map allows it.
//
// Rewards are taken through the shared claim, so a mission's reward and the final chest are granted once each.

#include "Classes/common/RewardClaim.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/animation/AnimationID.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class MissionSystem : public zq::SingletonT<MissionSystem> {
    friend class zq::SingletonT<MissionSystem>;

public:
    // What a report stands for: the win of a level, a level start, an in-level booster, a pre-level booster, a
    // collected piece, coins spent, a rewarded video.
    enum MissionType : int {
        WinLevel = 0,
        StartLevel = 1,
        UseBooster = 2,
        TakeBooster = 3,
        Collect = 4,
        SpendCoins = 5,
        WatchVideo = 6
    };
    // The editor row a report is about (the collected-piece report names none of the catalogue's rows).
    enum MissionIndex : int {
        WinRow = 0,
        StartRow = 1,
        BoosterRow = 2,
        TakeRow = 3,
        CoinsRow = 8,
        VideoRow = 9,
        CollectReport = 10
    };
    enum Result : int { Progressed = 0, Finished = 1, AlreadyDone = 2, NoMission = 3 };
    static constexpr int kGroups = 3;
    static constexpr int kFinalChestRow = 3;
    static constexpr int kUnlockLevel = 20;

    struct MissionConfigData {
        int row = -1;
        int group = 0;
        int type = 0;
        zq::AnimationID icon{-1, -1};
        std::string title;
        std::string description;
        int target = 1;
        int targetPiece = 0;
    };
    struct UserTodayOneMission {
        bool done = false;
        bool rewardTaken = false;
        MissionConfigData definition;
        int progress = 0;
    };

    static constexpr const char* kCanCollectKey = "CanCollectMission";
    static constexpr const char* kBigGiftKey = "BigMissionGift";
    static constexpr const char* kCompleteTodayKey = "isCompleteTaskoday";
    static constexpr const char* kHandShownKey = "isAlredyShowHand";
    static constexpr const char* kDayKey = "NowHasMissionDay";
    static constexpr const char* kMissionsKey = "LastMissionData";
    static constexpr const char* kVideoKey = "RefreshMissionVedio";

    void load();
    void getDataFromEditor();
    void loadTodayMissionData();
    void createTodayMission();
    void saveTodayMissionData();
    MissionConfigData findMissionByGroupAndIndex(int group, int row) const;

    int changeMissionTypeFinish(int type, int index, int amount);
    int refreshMissionFinish(int type, int group, int amount);
    void collectEle(int type, int piece, int count);
    void clearEle() { collected_ = 0; }

    std::vector<UserTodayOneMission> getTodayMissionsToVector() const;
    UserTodayOneMission getMissionByGroupIndes(int group) const;
    std::vector<RewardInfo> getMissionRewardByIndex(int row) const;
    void setTodayMissionGetState(int group, bool taken);
    bool checkHasRewardCanGet() const;

    // The claims of the daily task page: a finished mission's reward, and the final chest once all three are taken.
    zorm::ClaimResult claimMission(int group, std::function<void()> onClose = {});
    zorm::ClaimResult claimFinalChest(std::function<void()> onClose = {});

    void setBigMissionGiftCanOpen(bool on);
    void setIsCanCollectMission(bool on);
    void setIsCompleteTaskToday(bool on);
    void setIsAlredyShowHand(bool on);
    bool isBigMissionGiftCanOpen() const { return bigGift_; }
    bool isCanCollectMission() const { return canCollect_; }
    bool isCompleteTaskToday() const { return completeToday_; }
    bool isAlredyShowHand() const { return handShown_; }
    bool isActive() const { return active_; }

    void readVedioData();
    void saveVedioData();
    void cleanVedioRefresh();

    // What the win settlement reads and resets after a level.
    bool takeNewCompletion();
    int takeCollectedShown();
    // Set by the win settlement when level 20 is reached; the map shows the intro once and clears it.
    bool introPending = false;

    // The main menu on every map entry from level 20 on: collecting starts, the piece count starts again.
    void onMapEntry(int unlockedLevel);

private:
    MissionSystem() = default;
    bool hasGroup(int group) const { return today_.count(group) != 0; }

    std::map<int, std::vector<MissionConfigData>> catalogue_;
    std::map<int, UserTodayOneMission> today_;
    std::map<int, bool> videoRefresh_;
    std::vector<std::vector<RewardInfo>> rewards_;
    int collected_ = 0;
    int collectedShown_ = 0;
    bool newCompletion_ = false;
    bool active_ = false;
    bool bigGift_ = false;
    bool canCollect_ = false;
    bool completeToday_ = false;
    bool handShown_ = false;
};
