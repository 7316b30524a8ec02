/*
 * Keeps the player's progress through the battle pass: points, claimed tiers on the free and paid
 * tracks, shown tips and the extra levels won after the last tier. load builds the tiers from the
 * configuration and then lays the stored flags over them. Wins and purchases go through
 * addCurrentCollection, which changes memory, and the callers follow it with save.
 * checkNowBattlePassInfo turns the point total into a tier and a position within it, and has to
 * run again after points or claims change. Season end goes through resetBattlePass.
 */
#include "Classes/features/pass/NewBattlePassManager.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/Tools.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/net/Analytics.h"
#include "engine/core/Clock.h"
#include "engine/io/Store.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace {

// These hours are the only keys tips_ ever holds; other hours are ignored when tips are loaded or
// marked.
constexpr int kTipHours[] = {72, 24, 4};
// Extra-level counts at which the coin case fills again.
constexpr int kCaseRefills[] = {10, 40, 70, 100};

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}

bool readFlag(const std::string& entry) {
    return !(entry.empty() || entry == "0" || entry == "false");
}

int unlocked() {
    return LevelManager::getInstance().getUnlockLevelId();
}

} // namespace

// Both progress entries exist from the start, so reading them with at() cannot throw before the
// first calculation.
NewBattlePassManager::NewBattlePassManager() {
    progress_[false] = {};
    progress_[true] = {};
    for (int hours : kTipHours)
        tips_[hours] = false;
}

void NewBattlePassManager::load() {
    variant_ = -1; // a new run waits for the season callbacks again
    // The tiers must exist before the picked flags are read, because the flags are written into
    // them.
    readConfig();
    loadPickedFlags();
    paid = kv().getBoolForKey(kPaidKey, false);
    points_ = kv().getIntegerForKey(kPointsKey, 1);
    openTipShown_ = kv().getBoolForKey(kOpenTipKey, false);
    // The stored count is clamped, so a value out of range cannot push the extra levels past their
    // limit.
    extraLevels_ = std::clamp(kv().getIntegerForKey(kExtraKey, 0), 0, kMaxExtraLevels);
    lastExtraLevels_ = kv().getIntegerForKey(kLastExtraKey, 0);
    lastPoints_ = kv().getIntegerForKey(kLastPointsKey, 0);
    allFinished_ = kv().getBoolForKey(kAllFinishKey, false);
    judgeLevel_ = kv().getBoolForKey(kJudgeKey, true);
    caseOpen_ = kv().getBoolForKey(kCaseKey, false);
    firstUnlock_ = kv().getBoolForKey(kFirstUnlockKey, true);
    loadPopedTips();
}

void NewBattlePassManager::readConfig() {
    const auto& record = UserProperties::getInstance().battlePass;
    // The shortest of the three lists sets the number of tiers, so every tier has a cost and both
    // reward lists.
    const std::size_t count = std::min({record.lv.size(), record.reward.size(), record.vipReward.size()});
    tiers_.clear();
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        NewBattlePassReward tier;
        tier.pointsNeeded = record.lv[i];
        // Costs are per tier and the running sum is the total needed: costs 5, 10, 15 give totals
        // 5, 15, 30.
        sum += tier.pointsNeeded;
        tier.cumulativePoints = sum;
        tier.freeRewards = record.reward[i];
        tier.paidRewards = record.vipReward[i];
        tiers_.push_back(std::move(tier));
    }
}

// Flags are matched to tiers by position. A stored list shorter than the tiers leaves the rest
// unclaimed.
void NewBattlePassManager::loadPickedFlags() {
    auto free = Tools::splitLines(kv().getStringForKey(kFreeFlagsKey, ""), ',');
    auto paidFlags = Tools::splitLines(kv().getStringForKey(kPaidFlagsKey, ""), ',');
    for (std::size_t j = 0; j < tiers_.size(); ++j) {
        tiers_[j].freeClaimed = j < free.size() && readFlag(free[j]);
        tiers_[j].paidClaimed = j < paidFlags.size() && readFlag(paidFlags[j]);
    }
}

void NewBattlePassManager::loadPopedTips() {
    // Entries look like "72-true". One without a dash, with hours that are not a number or with
    // unknown hours is skipped, and the others still load.
    for (const auto& entry : Tools::splitLines(kv().getStringForKey(kTipsKey, ""), ',')) {
        auto parts = Tools::splitLines(entry, '-');
        if (parts.size() < 2)
            continue;
        try {
            const int hours = std::stoi(parts[0]);
            if (tips_.count(hours))
                tips_[hours] = parts[1] == "true";
        } catch (...) {
        }
    }
}

void NewBattlePassManager::savePickedFlags() {
    std::string free, paidFlags;
    for (const auto& tier : tiers_) {
        free += std::string(tier.freeClaimed ? "true" : "false") + ",";
        paidFlags += std::string(tier.paidClaimed ? "true" : "false") + ",";
    }
    kv().setStringForKey(kFreeFlagsKey, free);
    kv().setStringForKey(kPaidFlagsKey, paidFlags);
}

void NewBattlePassManager::saveTips() {
    std::string text;
    for (const auto& [hours, shown] : tips_)
        text += std::to_string(hours) + "-" + (shown ? "true" : "false") + ",";
    kv().setStringForKey(kTipsKey, text);
}

// The level check, coin case and first-unlock flags are left out because their setters store them
// at once. Points have no such setter, so a change to them lasts only if save follows.
void NewBattlePassManager::save() {
    savePickedFlags();
    kv().setBoolForKey(kPaidKey, paid);
    kv().setIntegerForKey(kPointsKey, points_);
    kv().setBoolForKey(kOpenTipKey, openTipShown_);
    kv().setIntegerForKey(kExtraKey, extraLevels_);
    kv().setIntegerForKey(kLastExtraKey, lastExtraLevels_);
    kv().setIntegerForKey(kLastPointsKey, lastPoints_);
    kv().setBoolForKey(kAllFinishKey, allFinished_);
    saveTips();
}

void NewBattlePassManager::setJudgeLevel(bool on) {
    judgeLevel_ = on;
    kv().setBoolForKey(kJudgeKey, on);
}
void NewBattlePassManager::setIsBpCaseOpen(bool on) {
    caseOpen_ = on;
    kv().setBoolForKey(kCaseKey, on);
}
void NewBattlePassManager::setIsFirstUnlcok(bool on) {
    firstUnlock_ = on;
    kv().setBoolForKey(kFirstUnlockKey, on);
}
void NewBattlePassManager::setIsPopedBattlePassOpenTips(bool on) {
    openTipShown_ = on;
    kv().setBoolForKey(kOpenTipKey, on);
}
void NewBattlePassManager::setMoreCollection(int count) {
    extraLevels_ = std::clamp(count, 0, kMaxExtraLevels);
    kv().setIntegerForKey(kExtraKey, extraLevels_);
}
void NewBattlePassManager::setLastFinishMoreCollect(int count) {
    lastExtraLevels_ = count;
    kv().setIntegerForKey(kLastExtraKey, count);
}
void NewBattlePassManager::setLastTimeCollection(int points) {
    lastPoints_ = points;
    kv().setIntegerForKey(kLastPointsKey, points);
}
void NewBattlePassManager::setIsBpFinish(bool on) {
    allFinished_ = on;
    kv().setBoolForKey(kAllFinishKey, on);
}

// Held in memory only; until it is called, isNewVariant decides by the remaining season time.
void NewBattlePassManager::setVariant(bool newer) {
    variant_ = newer ? 1 : 0;
}

bool NewBattlePassManager::isNewVariant() const {
    if (variant_ >= 0)
        return variant_ == 1;
    // No season callback yet: the newer pass when its tag has time left.
    return ActConfig::getInstance().getActSurplusTime(kNewTag) > 0;
}

bool NewBattlePassManager::isBattlePassOpen() const {
    return ActConfig::getInstance().getActSurplusTime(tag()) > 0;
}

// Besides answering, the first call that finds the pass open and unlocked reports the unlock and
// clears the flag, so the event goes out once until the next reset.
bool NewBattlePassManager::isBattlePassUnlock() {
    const int level = unlocked();
    // The player must be far enough from the last level to join. The check is dropped once points
    // are earned or the pass is bought, so a player who has begun is not shut out near the end of
    // the levels.
    const bool room = !judgeLevel_ || LevelManager::getInstance().levelCount() - kLevelRoom >= level;
    if (level >= kUnlockLevel && room && isBattlePassOpen() && firstUnlock_) {
        trackEventToJava("battlepass", "action,unclock_user");
        setIsFirstUnlcok(false);
    }
    return room && level >= kUnlockLevel;
}

bool NewBattlePassManager::isBattlePassEnable() {
    return isBattlePassOpen() && isBattlePassUnlock();
}

bool NewBattlePassManager::isBattlePassComplete() const {
    return !tiers_.empty() && points_ >= tiers_.back().cumulativePoints;
}

bool NewBattlePassManager::hasRewardCanPickup() const {
    // The paid track counts only when the pass is bought; a reached tier with its free reward
    // still open is enough by itself.
    for (const auto& tier : tiers_)
        if (tier.cumulativePoints <= points_ && (!tier.freeClaimed || (paid && !tier.paidClaimed)))
            return true;
    return false;
}

bool NewBattlePassManager::isPickupAllRewards() const {
    return std::all_of(tiers_.begin(), tiers_.end(),
                       [](const NewBattlePassReward& t) { return t.freeClaimed && t.paidClaimed; });
}

// Tells whether a reward is still open in the tiers before k, or up to and including k. The first
// tier and indexes past the end give false, and the paid track counts as claimed while the pass is
// not bought.
bool NewBattlePassManager::isLastRewardNotPickup(int k, bool onPaid, bool inclusive) const {
    if (k == 0 || k >= tierCount())
        return false;
    const int last = inclusive ? k : k - 1;
    for (int i = 0; i <= last; ++i) {
        const auto& tier = tiers_[static_cast<std::size_t>(i)];
        const bool claimed = onPaid ? (!paid || tier.paidClaimed) : tier.freeClaimed;
        if (!claimed)
            return true;
    }
    return false;
}

// True means that the tip for this threshold has already been shown; unknown hours give false.
bool NewBattlePassManager::getIsCanPopTips(int hours) const {
    auto it = tips_.find(hours);
    return it != tips_.end() && it->second;
}

void NewBattlePassManager::setPopedTips(int hours, bool shown) {
    if (!tips_.count(hours))
        return;
    tips_[hours] = shown;
    saveTips();
}

// An index out of range gets a shared empty tier. A returned reference to a real tier holds only
// until the configuration is read again.
const NewBattlePassReward& NewBattlePassManager::getBattlePassReward(int i) const {
    static const NewBattlePassReward kNone;
    return i >= 0 && i < tierCount() ? tiers_[static_cast<std::size_t>(i)] : kNone;
}

// The number of reached tiers, which is also the index of the tier in progress. With totals 5, 15,
// 30, 15 points give 2; 30 points would give 3 and are held at the last index, 2. Without tiers
// the result is -1.
int NewBattlePassManager::getCurrentCollectionId() const {
    int n = 0;
    for (const auto& tier : tiers_)
        if (tier.cumulativePoints <= points_)
            ++n;
    return std::min(n, tierCount() - 1);
}

// Same count for the points last shown, and it also leaves what remains inside the tier in
// lastPointsIntoTier_: 17 points against costs 5, 10, 15 leave 2.
int NewBattlePassManager::getLastTimeCollectionId() {
    int n = 0;
    lastPointsIntoTier_ = lastPoints_;
    for (const auto& tier : tiers_)
        if (tier.cumulativePoints <= lastPoints_) {
            ++n;
            lastPointsIntoTier_ -= tier.pointsNeeded;
        }
    return std::min(n, tierCount() - 1);
}

NewBattlePassInfo NewBattlePassManager::getBattlePassInfo(bool onPaid) const {
    return progress_.at(onPaid);
}

// Themes repeat in a cycle from season 1, which has theme 0; a season below 1 also gets theme 0.
int NewBattlePassManager::getBattlePassID() {
    const int season = ActConfig::getInstance().getActSeason(kNewTag);
    return season < 1 ? 0 : (season - 1) % kThemes;
}

void NewBattlePassManager::addCurrentCollection(int add, bool byCoins) {
    if (tiers_.empty())
        return;
    // Until the last total is reached the amount goes to the points. The sum is not capped, so the
    // call that completes the pass may overshoot.
    if (points_ < tiers_.back().cumulativePoints) {
        setJudgeLevel(false);
        lastAddition = add;
        const int old = points_;
        points_ = old + add;
        // Only the first tier crossed is reported, even when one addition passes several. With
        // totals 5 and 15, going from 4 to 6 reports tier 0.
        for (int i = 0; i < tierCount(); ++i) {
            const int need = tiers_[static_cast<std::size_t>(i)].cumulativePoints;
            if (old < need && need <= points_) {
                trackEventToJava(isNewVariant() ? "event_battlepass" : "battlepass_tier",
                                 fmt::format("action,tier_{}{}", byCoins ? "coin_" : "", i));
                break;
            }
        }
        return;
    }
    if (extraLevels_ >= kMaxExtraLevels)
        return;
    // After completion a call counts as one extra level, whatever the amount.
    ++extraLevels_;
    // Clearing the open flag at these counts makes the case available again; the setter stores it
    // at once, while the count itself waits for save.
    if (std::find(std::begin(kCaseRefills), std::end(kCaseRefills), extraLevels_) != std::end(kCaseRefills))
        setIsBpCaseOpen(false);
}

void NewBattlePassManager::checkNowBattlePassInfo() {
    if (!isBattlePassEnable())
        return;
    NewBattlePassInfo& info = progress_[false];
    if (tiers_.empty()) {
        info.currentTier = info.currentPoints = info.currentNeed = 0;
        return;
    }
    // Each passed tier's cost is taken off the points. With costs 5, 10, 15 and 17 points, 2 are
    // left at tier 2, shown as 2 of 15.
    int r = points_;
    bool found = false;
    const int count = tierCount();
    for (int i = 0; i < count; ++i) {
        auto& tier = tiers_[static_cast<std::size_t>(i)];
        if (r < tier.pointsNeeded || i == count - 1) {
            // A finished pass is told apart by an index one past the last tier.
            const int at = r < tier.pointsNeeded ? i : count;
            // With no open free reward found on the way, the claim position is the current one.
            if (!found) {
                info.claimTier = at;
                info.claimTierPoints = r;
                info.claimTierNeed = tier.pointsNeeded;
            }
            info.currentTier = at;
            info.currentPoints = r;
            info.currentNeed = tier.pointsNeeded;
            break;
        }
        if (!found && isLastRewardNotPickup(i, false, true)) {
            info.claimTier = i;
            info.claimTierPoints = r;
            info.claimTierNeed = tier.pointsNeeded;
            // Later tiers must not overwrite the first match.
            found = true;
        }
        // A reached tier with nothing on a track counts as taken there.
        if (tier.freeRewards.empty())
            tier.freeClaimed = true;
        if (tier.paidRewards.empty())
            tier.paidClaimed = true;
        r -= tier.pointsNeeded;
    }
}

// Returns the pass to the state of a first start, with 1 point as in load. The three setters store
// the flags that save leaves out, and turning the first-unlock flag on lets the next season report
// its unlock again.
void NewBattlePassManager::resetBattlePass() {
    lastPoints_ = 0;
    lastPointsIntoTier_ = 0;
    points_ = 1;
    extraLevels_ = 0;
    lastExtraLevels_ = 0;
    paid = false;
    allFinished_ = false;
    for (auto& tier : tiers_)
        tier.freeClaimed = tier.paidClaimed = false;
    for (auto& [hours, shown] : tips_)
        shown = false;
    openTipShown_ = false;
    setJudgeLevel(true);
    setIsFirstUnlcok(true);
    setIsBpCaseOpen(false);
    save();
}

void NewBattlePassManager::onNewestLevelWon() {
    if (!isBattlePassEnable())
        return;
    addCurrentCollection(1, false);
    save();
}

void NewBattlePassManager::onPassBought() {
    paid = true;
    // A buyer keeps the pass even when few levels are left.
    setJudgeLevel(false);
    save();
}

void NewBattlePassManager::buyCurrentTier() {
    checkNowBattlePassInfo();
    // A copy, because the second calculation overwrites the entry and the bought tier's index is
    // still needed below.
    const NewBattlePassInfo before = progress_.at(false);
    // The whole cost of the tier is added, not just the missing part, so points already inside it
    // carry over: 17 points with costs 5, 10, 15, 20 become 32, which is 2 into the next tier.
    addCurrentCollection(before.currentNeed, true);
    save();
    checkNowBattlePassInfo();
    // The addition set by the purchase is cleared, leaving boughtTier and its flag to describe
    // what happened.
    lastAddition = 0;
    boughtTier = before.currentTier;
    boughtTierFlag = true;
    seam::ui::refresh(kRefreshEnable);
}

zorm::ClaimResult NewBattlePassManager::claimTier(int tier, bool onPaid, std::function<void()> onClose) {
    if (tier < 0 || tier >= tierCount())
        return {};
    auto& entry = tiers_[static_cast<std::size_t>(tier)];
    zorm::RewardClaim claim;
    // The callbacks hold a reference into tiers_, so the tiers must not be rebuilt while the claim
    // is in use.
    claim.isClaimed = [this, &entry, onPaid] {
        if (entry.cumulativePoints > points_ || (onPaid && !paid))
            return true; // not reached, or not bought: nothing to take
        return onPaid ? entry.paidClaimed : entry.freeClaimed;
    };
    // Only the claimed track is marked, and it is saved at once so that the claim survives a
    // restart.
    claim.markClaimed = [this, &entry, onPaid] {
        (onPaid ? entry.paidClaimed : entry.freeClaimed) = true;
        save();
    };
    claim.rewards = onPaid ? entry.paidRewards : entry.freeRewards;
    // The gold track's avatar frame is the season's own: frame kinds follow kind 21 by theme.
    if (onPaid)
        for (RewardInfo& reward : claim.rewards)
            if (reward.item == kSeasonFrame)
                reward.item = static_cast<ItemType>(kSeasonFrame + getBattlePassID());
    claim.onClose = std::move(onClose);
    auto result = zorm::claimReward(std::move(claim));
    // A new claim can move the claim position on, so it is worked out again; a refused claim
    // changes nothing.
    if (result.granted)
        checkNowBattlePassInfo();
    return result;
}
