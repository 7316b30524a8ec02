/*
 * Keeps the tower's progress in memory and in the player's store, and applies its rules. load
 * fills the fields, save writes most of them together, and a few setters write their own key
 * immediately. A won level goes through beginSettlement, recordWinStars and bookWin in that order,
 * since the first fixes the stage and the star state that the other two rely on. A level in
 * progress is also marked in GameData, which lets load notice that the app was closed during it.
 * Stages count from 1, the arrays behind them from 0.
 */
#include "Classes/events/tower/EventManager.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/ActivityTimeSystem.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/data/StoredKey.h"
#include "Classes/data/Tools.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/LevelManager.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace zorm {

namespace {

// The tower's keys, as players' stores hold them.
namespace keys {
// The quoted names are the link to existing progress: with a changed name, the value saved under
// the old one would no longer be found.
inline const StoredKey<storedform::Int> kUnlockStage{"NewEventUnlcokLevel", 1};
inline const StoredKey<storedform::Int> kOldUnlockStage{"EventOldUnlcokLevel", 1};
inline const StoredKey<storedform::Int> kOldPlayStage{"EventOldPlayLevel", 1};
inline const StoredKey<storedform::Text> kStars{"NewEventLevelStars", ""};
inline const StoredKey<storedform::Text> kScores{"NewEventLevelScore", ""};
inline const StoredKey<storedform::Int> kEnergy{"NewEventEnergy", EventManager::kStartEnergy};
inline const StoredKey<storedform::Int> kAdEnergyTimestamp{"AdEnergyInEventTimestamp", 0};
inline const StoredKey<storedform::Text> kPickFlags{"NewEventRewardPickFlag", ""};
inline const StoredKey<storedform::Bool> kNeedShowGift{"NewEventNeedShowGift", true};
inline const StoredKey<storedform::Bool> kNeedFlyIcon{"NewEventNeedFlyIcon", false};
inline const StoredKey<storedform::Text> kRandLevels{"EventRandLevel", ""};
inline const StoredKey<storedform::Bool> kJumpLevelVideo{"EventJumpLevelVideo", true};
inline const StoredKey<storedform::Bool> kFirstOpen{"EventFirstUnlock", true};
} // namespace keys

constexpr int kStageTable = 29;
constexpr int kDifficultyColumn = 0;
constexpr int kIconColumn = 1;
constexpr std::size_t kIconParts = 2;
// setResetLevel sets this mark and load reads it back after a restart.
constexpr ForcedRretreatType kTowerRetreat = 3;
constexpr ReachType kSkipOfferShown = 16;
constexpr FormType kOpeningPopup = 19;

// The list pieces as stored: each item ends in ",", and an empty item between two commas is still an item.
std::vector<std::string> items(const std::string& text) {
    // The result is cut to kStages, so load can index its fixed arrays with it without a further
    // check.
    std::vector<std::string> out;
    Tools::parseStringWithDouhao(text, out);
    if (out.size() > EventManager::kStages)
        out.resize(EventManager::kStages);
    return out;
}

// A piece that is not a number reads 0.
int number(const std::string& piece) {
    // strtol leaves `end` at the start when it finds no digits. "12" reads 12, and an empty item
    // reads 0.
    char* end = nullptr;
    long v = std::strtol(piece.c_str(), &end, 10);
    return end == piece.c_str() ? 0 : static_cast<int>(v);
}

// The engine's bool reading of a text: false only for "", "0" and "false".
bool flagOf(const std::string& piece) {
    // save writes "true" and "false"; "0" and "1" are understood as well.
    return !(piece.empty() || piece == "0" || piece == "false");
}

bool inStages(int stage) {
    return stage >= 1 && stage <= EventManager::kStages;
}

} // namespace

EventManager::EventManager() = default;

// Puts the fields back to a new player's state in memory and writes nothing to the store. It also
// empties eventDatas_, which readFromEditor appends to.
void EventManager::reset() {
    curLevelId = unlockStage_ = oldUnlockStage_ = oldPlayStage_ = 1;
    stageAdvancePending = needFlyIcon = spareEnergyAtEntry = newBadge = enteredFromEntry = false;
    starsToFly = 0;
    eventEnergy = kStartEnergy;
    adEnergyTimestamp = 0;
    needShowGift = jumpLevelVideo_ = firstOpen_ = true;
    levelStars_.fill(0);
    levelScores_.fill(0);
    rewardPickFlags_.fill(false);
    eventDatas_.clear();
    randLevels_.clear();
    levelInProgress_ = lastStageHadStars_ = false;
    settlingStage_ = 1;
}

// Adds one entry for each table row, in row order, so the index of an entry is its stage minus 1.
// Rows are appended, so eventDatas_ has to be empty beforehand.
void EventManager::readFromEditor() {
    auto& tables = zq::EditorDataManager::getInstance();
    const int rows = tables.getDataCountByType(kStageTable);
    for (int r = 0; r < rows; ++r) {
        EventData data;
        data.rewards = rundata::rowLinks(kStageTable, r, -1, 1);
        // Rewards in the range of timed props are marked as limited here, from their item kind.
        for (auto& reward : data.rewards)
            reward.limited = reward.item >= ItemType_TimeProp1 && reward.item <= ItemType_TimeProp6;
        std::vector<int> icon;
        rundata::readCell(kStageTable, r, kIconColumn, rundata::CellKind::Ints, icon);
        // An icon needs both of its numbers; otherwise rewardIcon keeps its default.
        if (icon.size() == kIconParts)
            data.rewardIcon = zq::AnimationID(icon[0], icon[1]);
        rundata::readCell(kStageTable, r, kDifficultyColumn, rundata::CellKind::Int, data.difficulty);
        eventDatas_.push_back(std::move(data));
    }
}

void EventManager::load() {
    readFromEditor();
    unlockStage_ = keys::kUnlockStage.read();
    oldUnlockStage_ = keys::kOldUnlockStage.read();
    oldPlayStage_ = keys::kOldPlayStage.read();
    // Cleared first, because the stored lists can be shorter than the arrays and the loops below
    // set only the items they find.
    levelStars_.fill(0);
    levelScores_.fill(0);
    rewardPickFlags_.fill(false);
    auto stars = items(keys::kStars.read());
    for (std::size_t i = 0; i < stars.size(); ++i)
        levelStars_[i] = static_cast<int8_t>(number(stars[i]));
    auto scores = items(keys::kScores.read());
    for (std::size_t i = 0; i < scores.size(); ++i)
        levelScores_[i] = number(scores[i]);
    auto flags = items(keys::kPickFlags.read());
    for (std::size_t i = 0; i < flags.size(); ++i)
        rewardPickFlags_[i] = flagOf(flags[i]);
    // A negative stored value becomes 0, the same floor that setEventEnergy keeps.
    eventEnergy = std::max(0, keys::kEnergy.read());
    adEnergyTimestamp = keys::kAdEnergyTimestamp.read();
    needShowGift = keys::kNeedShowGift.read();
    needFlyIcon = keys::kNeedFlyIcon.read();
    randLevels_.clear();
    Tools::praseString(keys::kRandLevels.read(), randLevels_);
    // No levels are stored before the first draw, so it is made here, and setCurRandLevelId also
    // stores it.
    if (randLevels_.empty())
        setCurRandLevelId();
    jumpLevelVideo_ = keys::kJumpLevelVideo.read();
    // A tower already under way has shown its help this week.
    if (unlockStage_ != 1)
        needShowGift = false;
    // A tower level left by closing the app counts as not won.
    levelInProgress_ = GameData::getInstance().isForcedRretreat(kTowerRetreat);
}

// Writes the star and score lists only up to the open stage: at stage 3 they have three items,
// such as "3,2,0,". The last played stage, the drawn levels, the skip video and the first opening
// are not written here, because their own methods store them as they change.
void EventManager::save() {
    std::string stars, scores, flags;
    const int saved = std::min(unlockStage_, kStages);
    for (int i = 0; i < saved; ++i) {
        stars += std::to_string(levelStars_[static_cast<std::size_t>(i)]) + ",";
        scores += std::to_string(levelScores_[static_cast<std::size_t>(i)]) + ",";
    }
    // With all stages won the lists carry one item more, which reading drops.
    if (unlockStage_ >= kAllWon) {
        stars += "0,";
        scores += "0,";
    }
    // Unlike the stars, the reward flags are written for every stage.
    for (bool flag : rewardPickFlags_)
        flags += std::string(flag ? "true" : "false") + ",";
    keys::kUnlockStage.write(unlockStage_);
    keys::kOldUnlockStage.write(oldUnlockStage_);
    keys::kStars.write(stars);
    keys::kScores.write(scores);
    keys::kEnergy.write(eventEnergy);
    keys::kAdEnergyTimestamp.write(adEnergyTimestamp);
    keys::kPickFlags.write(flags);
    keys::kNeedShowGift.write(needShowGift);
    keys::kNeedFlyIcon.write(needFlyIcon);
}

// Open needs the right days, the remote switch and a level strictly above the remote limit: with a
// limit of 30, level 31 must be unlocked. An empty level slot counts as level 1. This is more than
// a query, since the first time it finds the tower open it reports that and stores that it has
// done so.
bool EventManager::isEventOpen() {
    const int day = ActivityTimeSystem::getInstance().weekDay();
    auto& levels = seam::levelManager();
    const int unlocked = levels.getUnlockLevelId ? levels.getUnlockLevelId() : 1;
    auto& remote = UserProperties::getInstance();
    const bool open =
        day >= kFirstDay && day <= kLastDay && unlocked > remote.weeklyTower.unlockLevel && remote.eventLevelShow;
    if (open && getEventFirstOpen()) {
        bridge::host().trackEvent("event_level", "action,unlock_user");
        setEventFirstOpen(false);
    }
    return open;
}

// Winning every stage is not enough; the last stage's reward must be taken too.
bool EventManager::isComplete() const {
    return unlockStage_ == kAllWon && getEventStageRewardsPickFlag(kStages - 1);
}

// A stage outside the tower reads 0 stars, so callers need no range check.
int EventManager::getLevelStarCount(int stage) const {
    return inStages(stage) ? levelStars_[static_cast<std::size_t>(stage - 1)] : 0;
}

int EventManager::getLevelScore(int stage) const {
    return inStages(stage) ? levelScores_[static_cast<std::size_t>(stage - 1)] : 0;
}

// Keeps the better result, so a weaker replay cannot lower it. With 3 stored, a win with 2 leaves
// 3.
void EventManager::setLevelStarCount(int stage, int stars) {
    if (!inStages(stage))
        return;
    auto& best = levelStars_[static_cast<std::size_t>(stage - 1)];
    best = static_cast<int8_t>(std::max<int>(best, stars));
}

void EventManager::setLevelScore(int stage, int score) {
    if (!inStages(stage))
        return;
    auto& best = levelScores_[static_cast<std::size_t>(stage - 1)];
    best = std::max(best, score);
}

// 0 means that no level is drawn for this stage; drawn levels start at 1.
int EventManager::getStageLevelId(int stage) const {
    return inStages(stage) && stage <= static_cast<int>(randLevels_.size())
               ? randLevels_[static_cast<std::size_t>(stage - 1)]
               : 0;
}

void EventManager::setEventEnergy(int energy) {
    eventEnergy = std::max(0, energy);
}

// The mark is kept twice: the field serves the running game, and the copy in GameData is the one
// load starts from.
void EventManager::setResetLevel(bool inProgress) {
    levelInProgress_ = inProgress;
    GameData::getInstance().setForcedRretreat(kTowerRetreat, inProgress);
}

void EventManager::setOldPlayLv(int stage) {
    oldPlayStage_ = stage;
    keys::kOldPlayStage.write(stage);
}

void EventManager::setJumpLevelVideo(bool available) {
    jumpLevelVideo_ = available;
    keys::kJumpLevelVideo.write(available);
}

void EventManager::setNeedFlyIcon(bool fly) {
    needFlyIcon = fly;
    keys::kNeedFlyIcon.write(fly);
}

// Reads the store on each call and refreshes the field from it.
bool EventManager::getEventFirstOpen() {
    firstOpen_ = keys::kFirstOpen.read();
    return firstOpen_;
}

void EventManager::setEventFirstOpen(bool first) {
    firstOpen_ = first;
    keys::kFirstOpen.write(first);
}

// Stage s plays one of the levels (s - 1) x 20 + 1 .. (s - 1) x 20 + 20, never the one it played before.
void EventManager::setCurRandLevelId() {
    // Stage 3, for example, draws from 41 to 60, and draws again if it gets the level it had. On a
    // first draw `previous` is 0, which no level equals, so one pass is enough. Existing entries
    // are replaced in place, because the old value is needed for that comparison until its turn
    // comes.
    for (int i = 0; i < kStages; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int previous = at < randLevels_.size() ? randLevels_[at] : 0;
        int level = 0;
        do {
            level = i * kLevelsPerStage + eng::random::randomInt(1, kLevelsPerStage);
        } while (level == previous);
        if (at < randLevels_.size())
            randLevels_[at] = level;
        else
            randLevels_.push_back(level);
    }
    keys::kRandLevels.write(Tools::toString(randLevels_));
}

// The index counts from 0. One outside the tower reads as taken, so a stage that does not exist
// never looks as if it had a reward waiting.
bool EventManager::getEventStageRewardsPickFlag(int index) const {
    return index < 0 || index >= kStages || rewardPickFlags_[static_cast<std::size_t>(index)];
}

void EventManager::setEventStageRewardsPickFlag(int index, bool taken) {
    if (index >= 0 && index < kStages)
        rewardPickFlags_[static_cast<std::size_t>(index)] = taken;
}

std::vector<RewardInfo> EventManager::getEventStageRewards(int index) const {
    return getEventData(index).rewards;
}

// Returns a copy, and an empty entry when the table has no such row.
EventManager::EventData EventManager::getEventData(int index) const {
    if (index < 0 || index >= static_cast<int>(eventDatas_.size()))
        return {};
    return eventDatas_[static_cast<std::size_t>(index)];
}

// Starts the tower over without testing anything, so the decision that a refresh is due belongs to
// the caller. The drawn levels are replaced and not cleared first, which keeps each stage from
// repeating its last one. save comes at the end to store the fields that the setters above have
// not written themselves.
void EventManager::checkEventNeedRefresh() {
    levelStars_.fill(0);
    levelScores_.fill(0);
    rewardPickFlags_.fill(false);
    unlockStage_ = oldUnlockStage_ = 1;
    setOldPlayLv(1);
    setCurRandLevelId();
    eventEnergy = kStartEnergy;
    needFlyIcon = needShowGift = true;
    setJumpLevelVideo(true);
    auto& data = GameData::getInstance();
    data.setDailyFirstReach(kSkipOfferShown, false);
    data.setFirstPopForm(kOpeningPopup, false);
    save();
}

// Call it after the energy has been paid. bookWin later reads spareEnergyAtEntry to decide on the
// refund.
void EventManager::levelStarted() {
    // The point is already paid, so the energy at the entry was one more.
    spareEnergyAtEntry = eventEnergy + 1 > kSpareEnergy;
    setResetLevel(true);
}

// Call it before the win is recorded. bookWin raises unlockStage_, so the stage being settled is
// fixed here, and the last stage's stars have to be read before recordWinStars changes them. With
// all stages won, the last stage is the one settled.
int EventManager::beginSettlement() {
    settlingStage_ = std::min(unlockStage_, kStages);
    lastStageHadStars_ = getLevelStarCount(kStages) > 0;
    return settlingStage_;
}

// The old count is read before it is overwritten, because only the gain flies: from 1 star to 3
// gives 2, and a weaker result gives 0.
void EventManager::recordWinStars(int stars) {
    const int old = getLevelStarCount(settlingStage_);
    starsToFly = static_cast<int8_t>(std::max(stars - old, 0));
    setLevelStarCount(settlingStage_, stars);
}

void EventManager::bookWin() {
    // The refund gives back one point, the price of the entry, when the player had spare energy on
    // entering or has little left now.
    if (spareEnergyAtEntry || eventEnergy <= kWinRefundUpTo) {
        eventEnergy += 1;
        setResetLevel(false);
        setOldPlayLv(unlockStage_ + 1);
    }
    // The stage before the win, needed again below once unlockStage_ has moved. Winning at stage 4
    // opens stage 5, and at kAllWon nothing more opens.
    const int c = unlockStage_;
    if (c < kAllWon) {
        unlockStage_ = c + 1;
        oldUnlockStage_ = std::max(oldUnlockStage_, c + 1);
    }
    // An advance is also pending when everything was already open but the last stage had no stars,
    // as after skipping it and then winning it.
    stageAdvancePending = c < kAllWon || !lastStageHadStars_;
    GameData::getInstance().save(GameDataSaveType::All);
    save();
}

// Zero energy alone does not end a run, since the last point may have paid for a level that was
// won; the level must also still be marked as in progress. The run then goes back to stage 1 with
// newly drawn levels. Returns whether that happened.
bool EventManager::resetRunIfDead() {
    if (!levelInProgress_ || eventEnergy != 0)
        return false;
    setResetLevel(false);
    unlockStage_ = 1;
    oldUnlockStage_ = std::max(oldUnlockStage_, 1);
    setCurRandLevelId();
    save();
    return true;
}

// Hands claimReward the test, the mark, the rewards and the save as separate parts. The flag is
// marked in memory, so the save is what makes the claim last. An index outside the tower already
// tests as claimed.
ClaimResult EventManager::claimStageReward(int index) {
    RewardClaim claim;
    claim.isClaimed = [this, index] { return getEventStageRewardsPickFlag(index); };
    claim.markClaimed = [this, index] { setEventStageRewardsPickFlag(index, true); };
    claim.rewards = getEventStageRewards(index);
    claim.save = [this] { save(); };
    return claimReward(std::move(claim));
}

// Opens the next stage without recording stars or a score for the skipped one. With everything
// open it does nothing.
void EventManager::skipStage() {
    if (unlockStage_ >= kAllWon)
        return;
    stageAdvancePending = true;
    ++unlockStage_;
    oldUnlockStage_ = std::max(oldUnlockStage_, unlockStage_);
    setOldPlayLv(unlockStage_);
    save();
}

void EventManager::enterTower(bool fromEntry) {
    // Only coming in through the entry clears the badge; other ways into the tower leave it as it
    // is.
    if (fromEntry) {
        newBadge = false;
        enteredFromEntry = true;
    }
    // With the slot empty, no scene is opened.
    if (auto& enter = tower::openers().enterScene)
        enter();
}

namespace tower {
Openers& openers() {
    // Built on the first call, so code that fills the slots during start-up does not depend on the
    // order in which globals are set up.
    static Openers slots;
    return slots;
}
} // namespace tower

} // namespace zorm
