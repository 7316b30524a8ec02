/*
 * Books a won level and shows its result, in an order that matters: init takes the result and the
 * level settled against first, then missions, stars, rewards and team points, and just then
 * unlocks the next level and builds the buttons. The stars gained over the old best drive the
 * second-currency reward, the double-reward offer and the entrance action. The main level goes
 * through LevelManager, while the two event types go through a WinLevelBook of optional callbacks.
 * Leaving runs from a button through enterToMap, which may show an advert, to enterToNextScene,
 * which sets the map's return mode and hands over a continuation.
 */
#include "Classes/play/UIFormWinCoin_B.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/NextTick.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/DataServerManager.h"
#include "Classes/data/seam/MissionSystem.h"
#include "Classes/net/DcUtil.h"
#include "Classes/play/LevelFeatures.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Actions.h"
#include "engine/core/Missing.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <memory>

namespace zorm {

namespace {

constexpr auto kVideoPlacement = "freevideo";
constexpr auto kSecondaryGoldRefresh = "UpdateSecondaryGoldUI";
constexpr auto kWatchedRefresh = "WatchADInWin";
constexpr auto kDoubleRewardRefresh = "RewardAD_WinCoin";
constexpr int kDoubleRewardAdId = 16;
constexpr auto kStarsSkeleton = "xxbs_js_xing";
constexpr const char* kStarsIntro[] = {"xing_zuo1", "xing_zuo2", "xing_zuo3"};
constexpr const char* kStarsLoop[] = {"xing_zuo1_1", "xing_zuo2_1", "xing_zuo3_1"};
// Also the length of kStarsIntro and kStarsLoop, which are indexed with stars - 1, so the three
// must change together.
constexpr int kMaxStars = 3;
// Editor actions: the reward count's flourish, the continue button's beckoning, and the buttons' entrance by stars.
constexpr int kRewardCountAction = 602, kContinueAction = 581, kEnterActionBase = 605, kEnterActionOther = 606,
              kEnterActionNoStars = 609;
// The entrance runs under the tag that holds touches, so no button is pressed before it has landed.
constexpr int kButtonsInTag = zq::UIBase::kOutActionTag;
constexpr float kRewardCountDelay = 1.6f, kLateHintDelay = 12.0f, kInterstitialWait = 0.5f, kVideoContinueWait = 1.0f;
constexpr auto kLateHintTimer = "showor10", kScoreRoll = "scoreroll";
constexpr int kScoreRollSteps = 60;
const char* const kEnteringElements[] = {UIFormWinCoin_B::kContinueButton,
                                         UIFormWinCoin_B::kVideoContinueButton,
                                         UIFormWinCoin_B::kRewardPanel,
                                         UIFormWinCoin_B::kVideoButton,
                                         "or50",
                                         UIFormWinCoin_B::kLateHint};
// The daily challenge's fifth level doubles the reward; the star-box limit must pass this for the double offer.
constexpr int kHardDailyLevel = 5, kDoubleOfferStarBoxes = 2;
// Landmarks of the first attempt at the newest level: under way, and won at once.
constexpr int kFirstAttemptRunning = 2, kFirstAttemptWon = 1;
// Map entry modes: the unlocked level, the unlocked level at the previous slot, the level after the current one.
constexpr int kMapAtUnlocked = 0, kMapAtPreviousSlot = 2, kMapAfterCurrent = 3;
constexpr auto kUnlockProperty = "unlock_levels";
// Daily missions: a level won (type 0, editor row 0), pieces collected (type 4), and the answers of a report.
constexpr int kWinMission = 0, kWinMissionRow = 0, kCollectMission = 4;
// An answer of kMissionNone matches neither of the two cases taskCollect tests, so the win then
// queues no tip; it also stands in when the mission slot is empty.
constexpr int kMissionProgressed = 0, kMissionFinished = 1, kMissionNone = 3;
constexpr auto kTaskTipsForm = "task_tips", kTaskTimer = "updateTaskPopUpForm";
constexpr float kTaskEvery = 0.1f;
// Team tasks: a level won, a hard level won, the first-try landmark; their pop-up comes a moment after the form.
constexpr int kTeamWin = 0, kTeamWinHard = 1, kTeamLandmark = 3;
constexpr float kTeamPopupDelay = 0.1f;
constexpr auto kTeamPopupTimer = "teampoint";

int countUp(int from, int to, int step, int steps) {
    return from + static_cast<int>(static_cast<int64_t>(to - from) * step / steps);
}

} // namespace

// One set of slots shared by all instances of the form. A slot may be empty, so the code here
// tests a slot before it is used and falls back to a default or skips the step.
WinServices& UIFormWinCoin_B::services() {
    static WinServices slots;
    return slots;
}

// The stored battle type is a plain int; clamping it to 0..2 keeps the cast inside the three
// values that eventBook's switch handles.
UIFormWinCoin_B::Battle UIFormWinCoin_B::battle() {
    return static_cast<Battle>(std::clamp(LevelManager::_nowBattleType, 0, 2));
}

// Null means a main level, and callers use that as their test for the LevelManager branch. A
// non-null result points into the static slots, so it outlives the form.
const WinLevelBook* UIFormWinCoin_B::eventBook() const {
    switch (battle()) {
    case Battle::Tower: return &services().tower;
    case Battle::Daily: return &services().daily;
    case Battle::Main: break;
    }
    return nullptr;
}

bool UIFormWinCoin_B::init() {
    if (!UICustomBase::init())
        return false;
    auto& levels = LevelManager::getInstance();
    result_ = services().result ? services().result() : WinResult{};
    // The lower bound of 1 keeps the stars - 1 lookups in range even when the result slot is empty
    // or reports no stars.
    result_.stars = std::clamp(result_.stars, 1, kMaxStars);
    const WinLevelBook* book = eventBook();
    // Taken before disposeLevelData can unlock the next level. Later code compares the selected
    // level with it to tell whether the newest level was won, which getUnlockLevelId could no
    // longer answer by then.
    settledLevel_ = book ? (book->settledLevel ? book->settledLevel() : 0) : levels.getUnlockLevelId();

    countCompletedMissions();
    showStars();
    // Must come after showStars, which sets starsGained_, and before disposeLevelData, because
    // addTeamPoints compares the level with the still unchanged unlock level.
    checkCollectionAndSecondryCoin();
    disposeLevelData();
    // The buttons come after the reward step, since that step decides between the plain continue
    // button and the video pair, and initUIButton and showBestScore both depend on the choice.
    initUI();

    levels.setWinStreak(levels.winStreak() + 1);
    levels.setBalanceMark(false);
    if (battle() == Battle::Main) {
        levels.setPassTimes(levels.passTimes() + 1);
        if (auto& post = seam::dataServerManager().setLevelScoreToRank)
            post(levels.selectedLevel(), result_.score);
        if (auto& sync = seam::dataServerManager().synchronizeToCloud)
            sync();
    }
    hide(kStarsHolder);
    hide(kStarsBack);
    nextTick(this, [this] {
        show(kStarsHolder);
        show(kStarsBack);
    });
    return true;
}

void UIFormWinCoin_B::onExit() {
    bridge::host().closeTrumbelBannerAd();
    UICustomBase::onExit();
}

void UIFormWinCoin_B::countCompletedMissions() {
    auto& data = GameData::getInstance();
    // Cleared first so that the count is zero, not a leftover, when no slot supplies one.
    data.sethasCompleteTaskNum(0);
    if (services().completedMissionGroups)
        data.sethasCompleteTaskNum(services().completedMissionGroups());
    taskCollect();
}

// One more level passed for today's missions. The tips say what moved: the level passed, and the pieces the level
// collected, the one that finished a mission shown first.
void UIFormWinCoin_B::taskCollect() {
    const WinServices& s = services();
    if (!s.missionsActive || !s.missionsActive())
        return;
    const int pieces = s.takeCollectedPieces ? s.takeCollectedPieces() : 0;
    const bool completed = s.takeMissionCompleted && s.takeMissionCompleted();
    auto& missions = seam::missionSystem().changeMissionTypeFinish;
    const int passed = missions ? missions(kWinMission, kWinMissionRow, 1) : kMissionNone;
    // The queue is emptied from its back, so what is pushed last is shown first. With the win
    // merely progressed and 5 pieces collected, the order pushed is win, pieces and the pieces tip
    // opens first; with the win finishing its mission and the pieces not, the pieces go in ahead
    // and the win tip opens first. If both finish, the pieces tip leads.
    if (passed == kMissionProgressed)
        taskQueue_.emplace_back(kWinMission, 1);
    if (pieces > 0 && !completed)
        taskQueue_.emplace_back(kCollectMission, pieces);
    if (passed == kMissionFinished)
        taskQueue_.emplace_back(kWinMission, 1);
    if (pieces > 0 && completed)
        taskQueue_.emplace_back(kCollectMission, pieces);
    if (taskQueue_.empty())
        return;
    // A poll instead of a loop, because one tip must close before the next opens: while the tips
    // form is up a tick does nothing, and the tick that finds the queue empty stops the timer.
    schedule(
        [this](float) {
            auto& ui = zq::UIManager::getInstance();
            if (taskQueue_.empty()) {
                unschedule(kTaskTimer);
                return;
            }
            if (ui.isPopUpFormExit(kTaskTipsForm))
                return;
            const auto [type, amount] = taskQueue_.back();
            taskQueue_.pop_back();
            if (const auto& open = services().openTaskTips)
                open(type, amount);
            else
                ui.popUpFormByName(kTaskTipsForm, true);
        },
        kTaskEvery, kTaskTimer);
}

void UIFormWinCoin_B::showStars() {
    const int s = result_.stars;
    int old = 0;
    if (const WinLevelBook* book = eventBook()) {
        // The old best is read before the larger value is written back, otherwise the gain below
        // would come out as zero.
        old = book->stars ? book->stars() : 0;
        if (book->setStars)
            book->setStars(std::max(old, s));
    } else {
        auto& levels = LevelManager::getInstance();
        const int level = levels.selectedLevel();
        old = levels.getLevelStarCount(level);
        levels.setLevelStarCount(level, std::max(old, s));
        auto& data = GameData::getInstance();
        const int landmark = data.getUserGoldLandmark(level);
        // Needs a level with no stars yet that is still the newest one, so this has to be settled
        // before the unlock. The landmark may still say "running" or already say "won" here, and
        // both count.
        firstAttemptWin_ = old == 0 && level == levels.getUnlockLevelId() &&
                           (landmark == kFirstAttemptWon || landmark == kFirstAttemptRunning);
    }
    // Only improvement pays: a best of 2 beaten with 3 gains 1, while a replay with 2 stars after
    // a best of 3 gains 0 and so earns no second currency.
    starsGained_ = std::max(s - old, 0);
    DcUtil::winLevel(s, result_.score);

    auto* holder = element(kStarsHolder);
    auto* stars = holder ? zq::Spine::create(kStarsSkeleton) : nullptr;
    if (!stars)
        return;
    holder->addChild(stars);
    // The intro plays once and the loop is queued behind it on the same track.
    stars->setAnimation(0, kStarsIntro[s - 1], false);
    stars->addAnimation(0, kStarsLoop[s - 1], true);
    // An animation box keeps the origin of what it holds at its centre.
    stars->setPosition(0, 0);
}

void UIFormWinCoin_B::checkCollectionAndSecondryCoin() {
    auto& data = GameData::getInstance();
    auto& levels = LevelManager::getInstance();
    const int g = starsGained_;
    if (g > 0) {
        // Set just when stars were gained, so a replay without improvement never gets the double
        // offer and never counts as a declined one in enterToMap.
        doubleVideoReady_ = bridge::host().hasRewardAd(kVideoPlacement) && settledLevel_ > kDoubleVideoFromLevel;
        // The base amount is per star gained, not per star shown. Two stars gained on a main level
        // where isHardMode returns 1 pay kCoinsPerStar * 2 * 2.
        secondCoins_ = kCoinsPerStar * g;
        if (const WinLevelBook* book = eventBook())
            secondCoins_ *= book->rewardFactor ? book->rewardFactor() : 1;
        else
            secondCoins_ *= levels.isHardMode(levels.selectedLevel()) + 1;
        // The hard daily level is doubled here only when the daily book has no rewardFactor of its
        // own; with one set, its factor has already been applied and a second doubling would pay
        // too much.
        if (battle() == Battle::Daily && levels.selectedLevel() == kHardDailyLevel && !services().daily.rewardFactor)
            secondCoins_ *= 2;
        if (auto* count = element(kRewardCount))
            count->runAction(eng::Sequence::create(
                {eng::DelayTime::create(kRewardCountDelay), eng::CallFunc::create([count] {
                     if (auto* action = zq::PlimoActionDataManager::getInstance().getGameActionBy(kRewardCountAction))
                         count->runAction(action);
                 })}));
        addTeamPoints();
        data.setNewSaveData(GameNewSaveData_SecondaryGold, secondCoins_);
        data.setNewSaveData(GameNewSaveData_SaveStarNum, data.getNewSaveData(GameNewSaveData_SaveStarNum) + g);
        data.setNewSaveData(GameNewSaveData_LastWinStars, g);
        // Follows the final value of secondCoins_, because the new item writes that value into its
        // label at once.
        addToRow(kCurrencyItem);
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kSecondaryGoldRefresh, true);
    }
    addDicePoints();
    // Checked after both the currency and the dice have had their chance, so the placeholder item
    // appears only when neither added one.
    if (row_.empty())
        addToRow(kEmptyRowItem);
    layOutRow();

    // Compares the star total after this win's gain was added. The result later decides whether
    // onDoubleReward keeps the form open or leaves by itself.
    if (auto* chests = RunDataManager::getInstance().getRunData<RDStarAwardData>(RunDataManager::STAR_AWARD))
        starChestReady_ = data.getNewSaveData(GameNewSaveData_SaveStarNum) >=
                          chests->getNeedStarCount(data.getNewSaveData(GameNewSaveData_StarBoxLimit));
    offerDoubleReward();
}

// The newest main level won earns the team its win (a hard one more), and the first-try landmark its own task.
void UIFormWinCoin_B::addTeamPoints() {
    const WinServices& s = services();
    auto& levels = LevelManager::getInstance();
    const int level = levels.selectedLevel();
    // Replays and event levels end here. The check relies on the next level not being unlocked
    // yet.
    if (battle() != Battle::Main || level != levels.getUnlockLevelId() || !s.teamOpen || !s.teamOpen() ||
        !s.addTeamScore)
        return;
    std::vector<int> tasks{levels.isHardMode(level) ? kTeamWinHard : kTeamWin};
    const int landmark = GameData::getInstance().getUserGoldLandmark(level);
    if (landmark == kFirstAttemptWon || landmark == kFirstAttemptRunning)
        tasks.push_back(kTeamLandmark);
    for (int task : tasks)
        s.addTeamScore(task);
    // Tested after the scores are booked, so a completed team task suppresses the pop-up but not
    // the points.
    if ((s.teamCompleted && s.teamCompleted()) || !s.openTeamPoints)
        return;
    // The tasks are copied into the timer because the local vector is gone when it fires. The
    // lambda calls the slot without testing it again, so openTeamPoints must stay filled until
    // then.
    scheduleOnce([tasks](float) { services().openTeamPoints(tasks); }, kTeamPopupDelay, kTeamPopupTimer);
}

// The dice points the level collected: a main level banks them with the event; every level shows them.
void UIFormWinCoin_B::addDicePoints() {
    const auto& dice = play::levelFeatures();
    const int points = dice.diceLevelPoints ? dice.diceLevelPoints() : 0;
    if (points < 1 || !dice.diceOpen || !dice.diceOpen())
        return;
    if (battle() == Battle::Main && services().bankDicePoints)
        services().bankDicePoints(points);
    addToRow(kDiceItem);
    if (auto* label = row_.empty() ? nullptr : row_.back()->getChildByName<zq::UILabelBase>(kDiceLabel))
        label->setString(std::to_string(points));
}

void UIFormWinCoin_B::addToRow(const char* control) {
    auto* row = element(kRewardRow);
    auto* item = row ? zq::UIManager::getInstance().createUIControlByName(kForm, control, true) : nullptr;
    if (!item) {
        if (row)
            eng::missing::note(std::string(kForm) + "/" + control);
        return;
    }
    row->addChild(item);
    row_.push_back(item);
    // Compares pointers, not text, so the currency item must be requested with the kCurrencyItem
    // constant itself to get its live label.
    if (control != kCurrencyItem)
        return;
    // Reads secondCoins_ each time it runs, which is how the doubled amount reaches the label when
    // onDoubleReward calls the same refresh name.
    auto update = [item, this] {
        if (auto* label = item->getChildByName<zq::UILabelBase>(kCurrencyLabel))
            label->setString(std::to_string(secondCoins_));
    };
    update();
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kSecondaryGoldRefresh, item, update);
}

void UIFormWinCoin_B::layOutRow() {
    auto* row = element(kRewardRow);
    if (!row)
        return;
    // The row's own width is the distance between neighbouring items, and the group is centred on
    // the row. With a width of 100, one item sits at 50, and two sit at 0 and 100, so a group can
    // reach past the row's edges.
    const float w = row->getContentSize().width, n = static_cast<float>(row_.size());
    eng::Size box = row->getContentSize();
    for (size_t i = 0; i < row_.size(); ++i) {
        row_[i]->setVisible(true);
        play::placeCentre(row_[i], box.width / 2 + w * i - w * 0.5f * (n - 1), box.height / 2);
    }
}

void UIFormWinCoin_B::offerDoubleReward() {
    auto& remote = UserProperties::getInstance();
    const auto& record = remote.victoryDoubleVideo;
    // Counts wins between offers. With times at 3 and a stored 0, two wins store 1 and 2, and the
    // third reaches the limit and stores 0. The count restarts even if a later condition then
    // blocks the offer.
    int counter = remote.getShowTimes(UserProperties::AdTimes::VictoryDoubleVideo) + 1;
    const bool reached = counter >= record.times;
    if (reached)
        counter = 0;
    remote.setShowTimes(UserProperties::AdTimes::VictoryDoubleVideo, counter);
    // The draw is 0 to 99, so a percent of 100 passes with any draw; the separate check for a
    // percent above 0 is needed because a draw of 0 would let 0 through.
    const bool active = reached && record.show && record.percent > 0 &&
                        record.percent >= eng::random::lrand48() % 100 &&
                        GameData::getInstance().getNewSaveData(GameNewSaveData_StarBoxLimit) > kDoubleOfferStarBoxes &&
                        doubleVideoReady_;
    // Called for both outcomes, as it also puts the plain continue button in its right state when
    // there is no offer.
    changeADBtnState(active);
    if (!active)
        return;
    doubleOffered_ = true;
    for (const char* name : kVideoParts)
        if (name != std::string(kVideoButton))
            show(name, true);
    // A tap resets the count of declined offers that enterToMap raises. The reward itself is not
    // given here but in onDoubleReward, which is registered under kDoubleRewardRefresh.
    onTap(kVideoButton, [] {
        bridge::host().trackEvent("video", "action,victorydouble_click");
        GameData::getInstance().setNewSaveData(GameNewSaveData_WinMultNotClick, 0);
        ADs::getInstance().showRewardADNoLoading(kVideoPlacement, kDoubleRewardAdId);
    });
}

// Keeps the two button sets exclusive: either the plain continue button or the video button with
// its own continue. The flag remembered here also picks the badge holder in showBestScore.
void UIFormWinCoin_B::changeADBtnState(bool shown) {
    doubleButtonShown_ = shown;
    show(kContinueButton, !shown);
    if (auto* button = element(kContinueButton))
        button->setEnableUserTouch(!shown);
    show(kVideoContinueButton, shown);
    show(kVideoButton, shown);
    if (shown)
        bridge::host().trackEvent("video", "action,victorydouble_show");
}

void UIFormWinCoin_B::disposeLevelData() {
    auto& data = GameData::getInstance();
    data.setNoReviveTimes(0);
    const int s = result_.stars;
    // Event levels keep their progress in their own book, so the unlock, the saves and the
    // main-level callback below are skipped for them.
    if (const WinLevelBook* book = eventBook()) {
        if (book->won)
            book->won(s);
        return;
    }
    auto& levels = LevelManager::getInstance();
    const int level = levels.selectedLevel();
    // Replays unlock nothing, and neither does the last level, which has no successor.
    if (level == levels.getUnlockLevelId() && level < levels.levelCount())
        unlockNextLevel(level);
    levels.setLevelStarCount(level, s);
    levels.save();
    data.save(GameDataSaveType::All);
    // Runs after the unlock and the saves, so the callback gets the unlock level as it stands
    // after this win, next to the level that was won.
    if (services().mainLevelWon)
        services().mainLevelWon(
            {level, newLevelUnlocked_, starsGained_, result_.colourBombs, levels.getUnlockLevelId(), firstAttemptWin_});
}

void UIFormWinCoin_B::unlockNextLevel(int level) {
    constexpr int kTutorialEndLevel = 31, kMilestoneLevel = 301;
    auto& levels = LevelManager::getInstance();
    newLevelUnlocked_ = true;
    // The two milestones are compared with the level just unlocked, not the one won: winning 30
    // gives 31 and logs the tutorial's end, winning 300 gives 301.
    const int newest = level + 1;
    levels.setCurrentLevel(newest);
    UserProperties::setUserProperty(kUnlockProperty, newest);
    if (newest == kTutorialEndLevel)
        bridge::host().logFinishTutorial("UnlockLevel_30");
    else if (newest == kMilestoneLevel)
        bridge::host().logFinishLevel("PassLevel_300");
    GameData::getInstance().newestLevelWon = true;
}

void UIFormWinCoin_B::initUI() {
    initUIButton();
    showBestScore();
}

void UIFormWinCoin_B::initUIButton() {
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName(kWatchedRefresh, this, [this] { videoWatched_ = true; });
    ui.registerUIRefreshFunctionWithName(kDoubleRewardRefresh, this, [this] { onDoubleReward(); });
    // Shared by both continue buttons. The hint timer is stopped first so the late hint can't
    // appear while the form waits to leave.
    auto leave = [this] {
        unschedule(kLateHintTimer);
        enterToMap();
    };
    onTap(kContinueButton, leave);
    onTap(kVideoContinueButton, leave);
    hide(kLateHint);
    // The button is hidden when the double reward is on offer, so the beckoning and the late hint
    // belong to the plain continue button alone.
    if (auto* button = element(kContinueButton); button && button->isVisible()) {
        if (auto* action = zq::PlimoActionDataManager::getInstance().getGameActionBy(kContinueAction))
            button->runAction(action);
        scheduleOnce([this](float) { show(kLateHint, true); }, kLateHintDelay, kLateHintTimer);
    }
    runUIEnterAction();
}

void UIFormWinCoin_B::runUIEnterAction() {
    const int s = result_.stars;
    // No star gained gives 609 whatever the result; otherwise the id is 605 plus the stars shown,
    // so 3 stars with at least one new give 608.
    const int id = starsGained_ == 0          ? kEnterActionNoStars
                   : s >= 1 && s <= kMaxStars ? kEnterActionBase + s
                                              : kEnterActionOther;
    auto& actions = zq::PlimoActionDataManager::getInstance();
    for (const char* name : kEnteringElements)
        if (auto* found = getChildByName(name))
            actions.runActionByNode(found, id, kButtonsInTag);
}

// Cuts the entrance short. It finds the running actions by the tag runUIEnterAction gave them, so
// both must use the same tag and element list, and it sets full opacity because a stopped fade
// would stay half done.
void UIFormWinCoin_B::showBtAtOnce() {
    for (const char* name : kEnteringElements) {
        auto* found = getChildByName(name);
        if (!found)
            continue;
        found->stopActionByTag(kButtonsInTag);
        found->setOpacity(255);
        // Hidden elements stay untouchable, which keeps the button set not on offer from taking
        // taps.
        if (found->isVisible())
            found->setEnableUserTouch(true);
    }
}

void UIFormWinCoin_B::showBestScore() {
    const int score = result_.score;
    if (const WinLevelBook* book = eventBook()) {
        // A score equal to the old best is not a new best and writes nothing.
        if ((book->score ? book->score() : 0) < score) {
            newBestScore_ = true;
            if (book->setScore)
                book->setScore(score);
        }
    } else {
        auto& levels = LevelManager::getInstance();
        const int level = levels.selectedLevel();
        if (levels.getLevelScore(level) < score) {
            newBestScore_ = true;
            levels.setLevelScore(level, score);
            levels.save();
        }
    }
    auto* holder = element(doubleButtonShown_ ? kBadgeHolderVideo : kBadgeHolder);
    // One badge at most, and the first-try badge wins over the best-score badge when both apply.
    const char* badge = firstAttemptWin_ ? kFirstTryBadge : newBestScore_ ? kBestScoreBadge : nullptr;
    if (holder && badge)
        if (auto* shown = zq::UIManager::getInstance().createUIControlByName(kForm, badge, true)) {
            holder->addChild(shown);
            play::placeCentre(shown, holder);
        }
    auto* label = element<zq::UILabelBase>(kScoreLabel);
    if (!label)
        return;
    label->setString("0");
    // The counter lives outside the lambda's own captures, so it keeps its value between calls
    // even if the callback is copied. The 60th call shows the exact score and stops the roll.
    auto step = std::make_shared<int>(0);
    schedule(
        [label, step, score, this](float) {
            label->setString(std::to_string(countUp(0, score, ++*step, kScoreRollSteps)));
            if (*step >= kScoreRollSteps)
                unschedule(kScoreRoll);
        },
        0.0f, kScoreRoll);
}

void UIFormWinCoin_B::onDoubleReward() {
    videoWatched_ = true;
    auto& data = GameData::getInstance();
    // Passes the single amount, since the doubling comes on the next line; swapping the two would
    // pass the doubled sum on top of the reward already booked.
    data.setHaving(ItemType_SecondaryGold, secondCoins_, false);
    secondCoins_ *= 2;
    bridge::host().trackEvent("video", "action,victorydouble_success");
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kSecondaryGoldRefresh, true);
    // With a star chest due the form stays open and waits for a tap on the plain continue button,
    // whose handler goes straight to enterToNextScene and so past the advert and the declined
    // count. Otherwise it leaves by itself after a second.
    if (starChestReady_) {
        for (const char* name : {kVideoContinueButton, kVideoButton}) {
            show(name, false);
            if (auto* button = element(name))
                button->setEnableUserTouch(false);
        }
        show(kContinueButton, true);
        if (auto* button = element(kContinueButton))
            button->setEnableUserTouch(true);
        onTap(kContinueButton, [this] {
            setTouchEnable(false);
            enterToNextScene();
        });
        return;
    }
    setTouchEnable(false);
    scheduleOnce([this](float) { enterToNextScene(); }, kVideoContinueWait, "delaycontinue");
}

void UIFormWinCoin_B::enterToMap() {
    // Touches go off first, because the form lingers for half a second when an advert is shown and
    // a second tap would count and leave twice.
    setTouchEnable(false);
    auto& data = GameData::getInstance();
    // Counts a win left without taking the double reward. Replays of older main levels are left
    // out: with 50 the newest at the win, leaving level 40 adds nothing.
    if (doubleVideoReady_ && (LevelManager::getInstance().selectedLevel() == settledLevel_ || battle() != Battle::Main))
        data.setNewSaveData(GameNewSaveData_WinMultNotClick, data.getNewSaveData(GameNewSaveData_WinMultNotClick) + 1);
    // Whoever has watched a video here is spared the advert and its wait.
    if (videoWatched_) {
        enterToNextScene();
        return;
    }
    ADs::getInstance().showADsForPass(true, false);
    scheduleOnce([this](float) { enterToNextScene(); }, kInterstitialWait, "delay");
}

void UIFormWinCoin_B::enterToNextScene() {
    auto& levels = LevelManager::getInstance();
    const Battle type = battle();
    if (type == Battle::Main) {
        // The newest level won: the map shows the unlock at the previous slot, or stays on the last level.
        const bool wonNewest = levels.selectedLevel() == settledLevel_;
        // With 500 levels: winning 120 as the newest returns at the previous slot, winning 500 as
        // the newest stays at the unlocked level, and replaying 80 uses the mode for the level
        // after the current one.
        levels.setReturnMode(!wonNewest                             ? kMapAfterCurrent
                             : settledLevel_ >= levels.levelCount() ? kMapAtUnlocked
                                                                    : kMapAtPreviousSlot);
    } else {
        levels.setReturnMode(kMapAfterCurrent);
    }
    const auto next = type == Battle::Tower ? play::NextScene::Level : play::NextScene::None;
    std::function<void()> continuation;
    if (const WinLevelBook* book = eventBook()) {
        // Copies the callback instead of capturing the form, so the continuation doesn't depend on
        // the form still existing when it runs.
        continuation = [leave = book->leave] {
            GameData::getInstance().setNewSaveData(GameNewSaveData_LastWinStars, 0);
            if (leave)
                leave();
        };
    } else {
        continuation = [] {
            auto& levels = LevelManager::getInstance();
            // Reads the unlock level when the continuation runs, which is after the win was
            // booked. Up to kDirectStartUpTo the newly unlocked level is selected and started
            // without passing through the map.
            if (levels.getUnlockLevelId() > kDirectStartUpTo) {
                play::setGameState(play::State::Map);
                return;
            }
            // The first levels follow each other with no dialog and no price, so nothing is owed back either.
            auto& data = GameData::getInstance();
            data.setNewSaveData(GameNewSaveData_LastWinStars, 0);
            data.newestLevelWon = false;
            data.energySpent = false;
            levels.setReturnMode(kMapAtUnlocked);
            levels.setSelectedLevel(levels.getUnlockLevelId());
            play::setGameState(play::State::Game);
        };
    }
    play::enterToNextScene(std::move(continuation), next);
}

} // namespace zorm
