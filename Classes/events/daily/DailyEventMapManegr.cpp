/*
 * Runs the daily chain of five levels: tries, unlock progress, best stars and scores, and the
 * chest. The members are a working copy of GameData's feature fields; loadData fills them, and
 * changes are copied back and stored key by key. It must run before refreshData, which compares
 * the loaded day with today. Starting a level takes a try through minusCount and raises the
 * forced-quit flag; addEnterCount gives the try back and lowers it. If the flag is still up when
 * the map is entered, the chain restarts.
 */
#include "Classes/events/daily/DailyEventMapManegr.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/zormCore/component/tools/Tools.h"

#include <fmt/format.h>

namespace {

using Id = GameDataKeyId;
using Fields = GameData::FeatureFields;

constexpr int kLastGroup = DailyEventMapManegr::kGroups - 1;

Fields& stored() {
    return GameData::getInstance().features();
}

void write(Id id) {
    GameData::getInstance().storeFeatureKey(id);
}

// At most five entries of "%d,"; the rest stay 0.
void readList(const std::string& text, std::array<int, DailyEventMapManegr::kLevels>& out) {
    // Cleared first, so a shorter text leaves no values from an earlier load.
    out.fill(0);
    auto pieces = zq::Tools::split(text, ",");
    for (std::size_t i = 0; i < pieces.size() && i < out.size(); ++i)
        out[i] = zq::Tools::toInt(pieces[i]);
}

// Each number is followed by a comma, the last too: 3, 2 and three zeros become "3,2,0,0,0,".
std::string listText(const std::array<int, DailyEventMapManegr::kLevels>& values) {
    std::string text;
    for (int v : values)
        text += fmt::format("{},", v);
    return text;
}

// Levels count from 1 and the arrays from 0, so callers check here before indexing with level - 1.
bool inChain(int level) {
    return level >= 1 && level <= DailyEventMapManegr::kLevels;
}

} // namespace

void DailyEventMapManegr::loadData() {
    const auto& s = stored();
    freeTries_ = s.dailyFreeTries;
    videoTries_ = s.dailyVideoTries;
    chainDone_ = s.dailyChainDone;
    unlocked_ = s.dailyUnlocked;
    lastDay_ = s.dailyLastDay;
    group_ = s.dailyGroup;
    red_ = s.dailyRed;
    firstVisit_ = s.dailyFirstVisit;
    chestTaken_ = s.dailyChestTaken;
    readList(s.dailyStars, stars_);
    readList(s.dailyScores, scores_);
    forcedQuit_ = GameData::getInstance().isForcedRretreat(kForcedQuitKind);
    // These flags are not stored. A try taken before the load can therefore not be given back
    // after it.
    lastByVideo_ = levelEntered_ = false;
    inMap = justAdvanced = newUnlock = false;
}

// Stars, scores, the red dot, the first visit, the chest and the last day are not covered here;
// each is written where it changes.
void DailyEventMapManegr::saveData() {
    auto& s = stored();
    s.dailyFreeTries = freeTries_;
    s.dailyVideoTries = videoTries_;
    s.dailyChainDone = chainDone_;
    s.dailyUnlocked = unlocked_;
    s.dailyGroup = static_cast<int8_t>(group_);
    for (Id id : {Id::DailyFreeTries, Id::DailyVideoTries, Id::DailyChainDone, Id::DailyUnlocked, Id::DailyGroup})
        write(id);
}

// However many days passed, one roll-over advances one group.
void DailyEventMapManegr::refreshData() {
    const int today = TimeSystem::getInstance()->getDays();
    // A clock set back, or a second call on the same day, changes nothing.
    if (today <= lastDay_)
        return;
    freeTries_ = kFreeTries;
    videoTries_ = 0;
    chainDone_ = false;
    setUnLockLvNum(0);
    setEventRed(true);
    chestTaken_ = false;
    stored().dailyChestTaken = false;
    write(Id::DailyChestTaken);
    // A last day of 0 means no roll-over has been recorded, so the first one keeps the loaded
    // group and results. Later ones move on, from the last group back to 0, and clear the results
    // of the old levels.
    if (lastDay_ != 0) {
        group_ = group_ < kLastGroup ? group_ + 1 : 0;
        stars_.fill(0);
        scores_.fill(0);
        writeStars();
        writeScores();
    }
    saveData();
    lastDay_ = today;
    stored().dailyLastDay = today;
    write(Id::DailyLastDay);
    GameData::getInstance().setDailyEventEnterCount(0);
}

// Free tries are used before video tries. lastByVideo_ records which counter paid, so that
// addEnterCount can refund the same one: with 0 free and 2 video tries, this leaves 1 and the
// refund restores 2.
void DailyEventMapManegr::minusCount() {
    if (freeTries_ > 0) {
        lastByVideo_ = false;
        --freeTries_;
        levelEntered_ = true;
    } else if (videoTries_ >= 1) {
        lastByVideo_ = true;
        --videoTries_;
        levelEntered_ = true;
    }
    setForcedRretreat(true);
    saveData();
}

void DailyEventMapManegr::addEnterCount() {
    if (!levelEntered_)
        return;
    if (lastByVideo_)
        ++videoTries_;
    else
        ++freeTries_;
    // Cleared so that a second call cannot refund the same try again.
    levelEntered_ = false;
    setForcedRretreat(false);
    saveData();
}

void DailyEventMapManegr::minusCountByFreeAD() {
    if (videoTries_ > 0)
        --videoTries_;
    saveData();
}

void DailyEventMapManegr::setUnLockLvNum(int index) {
    const int count = LevelManager::getInstance().levelCount();
    // An index beyond the level catalogue is brought back to the chain's own numbering. With 100
    // levels, 103 becomes 3, while 106 becomes 6, which is past the fifth level and marks the
    // chain done. A lower index does not undo that mark.
    if (index > count)
        index -= count;
    unlocked_ = index;
    if (index > kLevels)
        chainDone_ = true;
    saveData();
}

void DailyEventMapManegr::setLevelStarCount(int level, int stars) {
    if (!inChain(level))
        return;
    auto& kept = stars_[static_cast<std::size_t>(level - 1)];
    // Keeps the best result only; an equal or lower one is neither kept nor written.
    if (stars > kept) {
        kept = stars;
        writeStars();
    }
}

int DailyEventMapManegr::getLevelStarCount(int level) const {
    return inChain(level) ? stars_[static_cast<std::size_t>(level - 1)] : 0;
}

void DailyEventMapManegr::setLevelScore(int level, int score) {
    if (!inChain(level))
        return;
    auto& kept = scores_[static_cast<std::size_t>(level - 1)];
    if (score > kept) {
        kept = score;
        writeScores();
    }
}

int DailyEventMapManegr::getLevelScore(int level) const {
    return inChain(level) ? scores_[static_cast<std::size_t>(level - 1)] : 0;
}

void DailyEventMapManegr::writeStars() {
    stored().dailyStars = listText(stars_);
    write(Id::DailyStars);
}

void DailyEventMapManegr::writeScores() {
    stored().dailyScores = listText(scores_);
    write(Id::DailyScores);
}

void DailyEventMapManegr::setEventRed(bool on) {
    red_ = on;
    stored().dailyRed = on;
    write(Id::DailyRed);
}

void DailyEventMapManegr::setFirstEnterDailyEvent(bool on) {
    firstVisit_ = on;
    stored().dailyFirstVisit = on;
    write(Id::DailyFirstVisit);
}

void DailyEventMapManegr::setForcedRretreat(bool on) {
    forcedQuit_ = on;
    GameData::getInstance().setForcedRretreat(kForcedQuitKind, on);
}

void DailyEventMapManegr::exitEventMap() {
    inMap = false;
    justAdvanced = false;
}

void DailyEventMapManegr::enterEventMap() {
    inMap = true;
    if (forcedQuit_) {
        setForcedRretreat(false);
        // Unlock progress returns to 0, but chainDone_, stars and scores stay.
        setUnLockLvNum(0);
    }
    levelEntered_ = false;
}

void DailyEventMapManegr::checkNewUnlock(int unlockedLevel) {
    // An exact match, so passing to higher levels does not raise the flag again.
    if (unlockedLevel == UserProperties::getInstance().dailyEvent.unlockLevel)
        newUnlock = true;
}

zorm::ClaimResult DailyEventMapManegr::claimChest(std::function<void()> onClose) {
    zorm::RewardClaim claim;
    // A chest that is not due counts as claimed. Both callbacks capture this, so the manager must
    // outlive the claim.
    claim.isClaimed = [this] { return !isChestDue(); };
    claim.markClaimed = [this] {
        // Set in memory and in the store, so the mark survives a reload until refreshData clears
        // it on a new day.
        chestTaken_ = true;
        stored().dailyChestTaken = true;
        write(Id::DailyChestTaken);
        bridge::host().trackEvent("daily_challenge_getreward", "default,default");
    };
    claim.rewards = UserProperties::getInstance().dailyEvent.reward;
    claim.onClose = std::move(onClose);
    return zorm::claimReward(std::move(claim));
}
