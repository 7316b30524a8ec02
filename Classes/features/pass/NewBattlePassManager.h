#pragma once
// The battle pass: a seasonal track of tiers. Each newly won level (the newest main level, or the newest tower
// stage) earns one pass point; points fill the tiers one after another, and every reached tier offers a free reward
// and, once the paid pass is bought, a paid reward. A season lasts as long as the live tag's time left, and a new
// season clears the player's progress; rewards not claimed by then are lost.
//
// Two variants share this one state: the older pass (tag "battlepass") and the newer one ("newbattlepass"). The
// variant flag picks the tag that the clock and the open test read. Until a season callback sets it, the newer pass
// counts when its tag has time left.
//
// The point total starts at 1, not 0, so a first tier of one point is reached at once. After the last tier each
// newest-level win counts as an extra level (up to 100), which refills the coin case at 10, 40, 70 and 100.
//
// The paid flag is set by the purchase handler itself (product 15), so a purchase that completes after its form
// closed is kept. Tier rewards are claimed through the shared claim (`claimTier`).

#include "Classes/common/RewardClaim.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zq {
class UIBase;
}

struct NewBattlePassReward {
    bool freeClaimed = false;
    bool paidClaimed = false;
    int pointsNeeded = 0;
    int cumulativePoints = 0;
    std::vector<RewardInfo> freeRewards;
    std::vector<RewardInfo> paidRewards;
};

struct NewBattlePassInfo {
    int claimTier = 0;
    int currentTier = 0;
    int claimTierPoints = 0;
    int currentPoints = 0;
    int claimTierNeed = 0;
    int currentNeed = 0;
};

// A tip the main menu's pop-up queue may show: the opening tip (hours 0) or a countdown tip of 72, 24 or 4 hours.
struct PassTip {
    std::string form;
    int hours = 0;
};

struct UIInfoForChange {
    std::vector<uint32_t> textColours;
    std::vector<uint32_t> outlineColours;
};

class NewBattlePassManager : public zq::SingletonT<NewBattlePassManager> {
    friend class zq::SingletonT<NewBattlePassManager>;

public:
    static constexpr const char* kOldTag = "battlepass";
    static constexpr const char* kNewTag = "newbattlepass";
    static constexpr int kPayId = 15;
    static constexpr int kUnlockLevel = 48;
    static constexpr int kLevelRoom = 200;
    static constexpr int kMaxExtraLevels = 100;
    static constexpr int kThemes = 12;
    static constexpr ItemType kSeasonFrame = static_cast<ItemType>(21);
    static constexpr const char* kRefreshEnable = "RefreshNewBattlePassEnable";

    // Keys of the key store.
    static constexpr const char* kFreeFlagsKey = "NewBattlePassPickedFlags";
    static constexpr const char* kPaidFlagsKey = "NewBattlePassExtraPickedFlags";
    static constexpr const char* kTipsKey = "NewBattlePassPopTipsFlags";
    static constexpr const char* kPointsKey = "CurrentNewBattlePassStars";
    static constexpr const char* kExtraKey = "MoreLevelCount";
    static constexpr const char* kLastExtraKey = "LastFinishMoreLevelCount";
    static constexpr const char* kPaidKey = "IsNewExtraRewardUser";
    static constexpr const char* kJudgeKey = "IsNewJudgeLevel";
    static constexpr const char* kCaseKey = "IsBattlePassCaseOpen";
    static constexpr const char* kLastPointsKey = "LastTimeNewBattlePassStars";
    static constexpr const char* kAllFinishKey = "IsBattlePassAllFinish";
    static constexpr const char* kFirstUnlockKey = "IsFirstTimeUnlockBp";
    static constexpr const char* kOpenTipKey = "IsPopedNewBattlePassOpenTips";

    void load();
    void readConfig();
    void save();
    void loadPickedFlags();
    void loadPopedTips();

    void setJudgeLevel(bool on);
    void setIsBpCaseOpen(bool on);
    void setIsFirstUnlcok(bool on);
    void setIsPopedBattlePassOpenTips(bool on);
    void setMoreCollection(int count);
    void setLastFinishMoreCollect(int count);
    void setLastTimeCollection(int points);
    void setIsBpFinish(bool on);
    bool isBpFinish() const { return allFinished_; }

    bool isBattlePassOpen() const;
    bool isBattlePassUnlock();
    bool isBattlePassEnable();
    bool isBattlePassComplete() const;
    bool hasRewardCanPickup() const;
    bool isPickupAllRewards() const;
    bool isLastRewardNotPickup(int k, bool paid, bool inclusive) const;
    bool getIsCanPopTips(int hours) const;
    void setPopedTips(int hours, bool shown);
    // The tip due now, each once a season: the opening tip first, then one per threshold of time left. An empty
    // form when none is due. The queue marks what it shows.
    PassTip dueTip();

    const NewBattlePassReward& getBattlePassReward(int i) const;
    int tierCount() const { return static_cast<int>(tiers_.size()); }
    int getCurrentCollectionId() const;
    int getLastTimeCollectionId();
    NewBattlePassInfo getBattlePassInfo(bool paid) const;
    static int getBattlePassID();
    void changeUIs(zq::UIBase* form);

    void addCurrentCollection(int points, bool byCoins);
    void checkNowBattlePassInfo();
    void resetBattlePass();
    void runTimeCutdown();
    void checkTimeCutdownEnterForeground();

    // The level flow after a win: one point when the newest main level or the newest tower stage was won.
    void onNewestLevelWon();
    // The purchase handler of product 15: the paid track opens for the season, whether or not its form is open.
    void onPassBought();
    // The shop's tier purchase (its form takes the coins): the current tier's points are added as bought, and the
    // pass pages are told which tier was bought.
    void buyCurrentTier();
    // Claims a reached tier's reward on one track. Refused when the tier is not reached, already taken, or paid
    // without the paid pass.
    zorm::ClaimResult claimTier(int tier, bool paid, std::function<void()> onClose = {});

    // Which pass the season callbacks last named: true the newer. Unset until a callback ran.
    void setVariant(bool newer);
    bool isNewVariant() const;

    int points() const { return points_; }
    int extraLevels() const { return extraLevels_; }
    bool isJudgeLevel() const { return judgeLevel_; }
    bool isBpCaseOpen() const { return caseOpen_; }
    bool isFirstUnlock() const { return firstUnlock_; }
    bool isPopedOpenTips() const { return openTipShown_; }
    const std::string& countdownText() const { return countdown_; }
    // The season's time left as the pass shows it: days alone near a whole day, else days and hours, then a clock.
    static std::string countdownFor(int seconds);

    // Plain fields, as the purchase and tier forms use them.
    bool paid = false;
    int lastAddition = 0;
    bool boughtTierFlag = false;
    int boughtTier = -1;

private:
    NewBattlePassManager();
    const char* tag() const { return isNewVariant() ? kNewTag : kOldTag; }
    void savePickedFlags();
    void saveTips();

    std::vector<NewBattlePassReward> tiers_;
    int points_ = 1;
    int extraLevels_ = 0;
    int lastExtraLevels_ = 0;
    bool judgeLevel_ = true;
    bool caseOpen_ = false;
    int lastPoints_ = 0;
    int lastPointsIntoTier_ = 0;
    bool allFinished_ = false;
    bool firstUnlock_ = true;
    std::string countdown_;
    std::map<bool, NewBattlePassInfo> progress_;
    std::map<int, bool> tips_;
    bool openTipShown_ = false;
    int variant_ = -1; // -1 unset, 0 older, 1 newer
    std::map<std::string, std::map<std::string, UIInfoForChange>> reskins_;
};
