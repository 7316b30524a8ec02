#pragma once
// The win form. Its construction settles the won level, in a fixed order: the daily missions, the stars, the second
// currency and the collections, the level's progress and the unlock of the next level, the best score, then the
// buttons. The player then goes on to the map, to the event's map, or, while the newest level is still one of the
// first three, straight into the next level, which starts free and without the pre-level dialog.
//
// A rewarded video, offered now and then, pays the second-currency reward once more. Main levels are kept by the
// level catalogue; the tower event and the daily challenge keep their own stars and scores, which they hand to this
// form through `WinServices`.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <functional>
#include <utility>
#include <vector>

namespace zorm {

// The outcome of the level, as the play screen has it when the win form opens.
struct WinResult {
    int stars = 1;
    int score = 0;
    // Colour bombs made in the level (the league counts them).
    int colourBombs = 0;
};

// An event's own store of its levels (the tower event, the daily challenge). Empty slots: nothing stored, 0.
struct WinLevelBook {
    // The stage, or the daily level code, being settled.
    std::function<int()> settledLevel;
    std::function<int()> stars;
    std::function<void(int)> setStars;
    std::function<int()> score;
    std::function<void(int)> setScore;
    // The second-currency multiplier of the level's difficulty. Empty: 1.
    std::function<int()> rewardFactor;
    // The win is booked (stage advanced, marks set, saved).
    std::function<void(int stars)> won;
    // What the loading scene's continuation does on leaving.
    std::function<void()> leave;
};

// A main level won, once its stars and the unlock of the next level are settled.
struct MainLevelWin {
    int level = 0;
    // The newest level was won for the first time, and the next one unlocked.
    bool newest = false;
    int starsGained = 0;
    int colourBombs = 0;
    int unlockedLevel = 0;
    // Won at the first attempt at the newest level (the league triples its points then).
    bool firstAttempt = false;
};

struct WinServices {
    std::function<WinResult()> result;
    // The features that count main wins (the race, the daily challenge's announcement, the league). Empty: nothing.
    std::function<void(const MainLevelWin&)> mainLevelWon;
    WinLevelBook tower, daily;
    // Mission groups whose mission of today is done and its reward not yet taken. Empty: 0.
    std::function<int()> completedMissionGroups;
    // The daily missions run; the collected pieces counted since last asked, and whether a mission was completed
    // since last asked (both cleared by asking). Empty: off, 0, false.
    std::function<bool()> missionsActive;
    std::function<int()> takeCollectedPieces;
    std::function<bool()> takeMissionCompleted;
    // Opens the progress pop-up of the mission of that type, moved by the amount. Empty: opened as laid out.
    std::function<void(int type, int amount)> openTaskTips;
    // The team event: open, completed, a task's points added (its own pop-up not shown), and the pop-up that shows
    // the tasks together. Empty: closed.
    std::function<bool()> teamOpen;
    std::function<bool()> teamCompleted;
    std::function<void(int task)> addTeamScore;
    std::function<void(const std::vector<int>& tasks)> openTeamPoints;
    // The dice event banks the points a main level collected. Empty: nothing.
    std::function<void(int points)> bankDicePoints;
};

class UIFormWinCoin_B : public zq::CreateSimpleT<UIFormWinCoin_B, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "win_b";
    static constexpr const char* kContinueButton = "bt1";
    static constexpr const char* kVideoContinueButton = "bt5";
    static constexpr const char* kVideoButton = "bt6";
    static constexpr const char* kVideoParts[] = {"or70", "bt6", "or50", "tb35", "or71"};
    static constexpr const char* kStarsHolder = "or8";
    static constexpr const char* kStarsBack = "or37";
    static constexpr const char* kLateHint = "or10";
    static constexpr const char* kRewardPanel = "or18";
    static constexpr const char* kCurrencyItem = "or39";
    static constexpr const char* kCurrencyLabel = "tb29";
    static constexpr const char* kRewardRow = "or60";
    static constexpr const char* kDiceItem = "or72";
    static constexpr const char* kDiceLabel = "tb43";
    static constexpr const char* kEmptyRowItem = "tb40";
    static constexpr const char* kRewardCount = "tb41";
    static constexpr const char* kBanner = "or53";
    static constexpr const char* kBadgeHolderVideo = "or77";
    static constexpr const char* kBadgeHolder = "or78";
    static constexpr const char* kFirstTryBadge = "or74";
    static constexpr const char* kBestScoreBadge = "or9";
    static constexpr const char* kScoreLabel = "tb3";

    // Second currency per new star.
    static constexpr int kCoinsPerStar = 500;
    // The double-reward video needs a level above this.
    static constexpr int kDoubleVideoFromLevel = 12;
    // While the newest level after the win is at most this, the next level starts at once.
    static constexpr int kDirectStartUpTo = 3;

    static WinServices& services();

    bool init() override;
    void onExit() override;

    void showBtAtOnce();
    void enterToMap();
    void enterToNextScene();

    int settledLevel() const { return settledLevel_; }
    int secondCoins() const { return secondCoins_; }
    int starsGained() const { return starsGained_; }
    bool newBestScore() const { return newBestScore_; }
    bool newLevelUnlocked() const { return newLevelUnlocked_; }
    bool doubleButtonShown() const { return doubleButtonShown_; }
    const std::vector<zq::UIBase*>& rewardRow() const { return row_; }
    const std::vector<std::pair<int, int>>& taskQueue() const { return taskQueue_; }

private:
    enum class Battle { Main = 0, Tower = 1, Daily = 2 };
    static Battle battle();
    const WinLevelBook* eventBook() const;

    void countCompletedMissions();
    void taskCollect();
    void addTeamPoints();
    void addDicePoints();
    void showStars();
    void checkCollectionAndSecondryCoin();
    void offerDoubleReward();
    void disposeLevelData();
    void unlockNextLevel(int level);
    void initUI();
    void initUIButton();
    void runUIEnterAction();
    void showBestScore();
    void changeADBtnState(bool shown);
    void onDoubleReward();
    void addToRow(const char* control);
    void layOutRow();

    WinResult result_;
    int settledLevel_ = 0;
    int secondCoins_ = 0;
    int starsGained_ = 0;
    bool newBestScore_ = false;
    bool doubleVideoReady_ = false;
    bool videoWatched_ = false;
    bool starChestReady_ = false;
    bool doubleOffered_ = false;
    bool firstAttemptWin_ = false;
    bool newLevelUnlocked_ = false;
    bool doubleButtonShown_ = false;
    std::vector<zq::UIBase*> row_; // children of the reward row
    // Mission tips still to show as (mission type, count); the last is shown first.
    std::vector<std::pair<int, int>> taskQueue_;
};

} // namespace zorm
