/*
 * Keeps the road gift cycle: three levels, three open flags and one timestamp, held in memory and
 * written to the key-value store together. A due cycle takes its start level first and then
 * derives the chests from it, since the second build step does nothing without a start. Windows,
 * map display and the next cycle are all measured from that one timestamp, so moving it shifts all
 * of them. Reaching a chest turns its stored flag into an in-memory waiting mark, and the claim
 * uses up that mark.
 */
#include "Classes/features/roadgift/RoadGiftManager.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/GameData.h"
#include "Classes/data/Tools.h"
#include "Classes/data/UserProperties.h"
#include "Classes/net/Analytics.h"
#include "Classes/net/GameInfoStats.h"
#include "engine/core/Clock.h"
#include "engine/io/Store.h"

#include <fmt/format.h>

#include <sstream>
#include <string>

namespace {

// Level offsets of the three chests from the level the cycle starts on.
constexpr int kLevelOffsets[RoadGiftManager::kGifts] = {2, 6, 12};
// Below this unlocked level no cycle gets a start level.
constexpr int kLowestStart = 9;

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}
int64_t now() {
    return eng::clock::nowSeconds();
}
int unlocked() {
    return LevelManager::getInstance().getUnlockLevelId();
}

// Empty or non-numeric text, or a number too large for int, gives 0. In load() a chest on level 0
// then counts as already reached and is closed.
int toInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

} // namespace

// Resets the chests first, so missing or short lists leave defaults; entries beyond the third are
// ignored, including an empty one after the trailing comma that save() writes.
void RoadGiftManager::load() {
    startLevel_ = kv().getIntegerForKey(kStartLevelKey, -1);
    gifts_ = {};
    waiting_ = {};
    auto levels = Tools::splitLines(kv().getStringForKey(kLevelsKey, ""), ',');
    for (std::size_t k = 0; k < levels.size() && k < kGifts; ++k)
        gifts_[k].level = toInt(levels[k]);
    auto flags = Tools::splitLines(kv().getStringForKey(kFlagsKey, ""), ',');
    for (std::size_t k = 0; k < flags.size() && k < kGifts; ++k)
        gifts_[k].flag = flags[k] == "true";
    // Must be read before the loop below: checkIsTimeOver() counts from it, and the save() in the
    // loop writes all four keys back.
    timestamp_ = kv().getInt64ForKey(kTimestampKey, 0);
    for (int kind = 0; kind < kGifts; ++kind)
        if (checkIsTimeOver(kind)) {
            gifts_[static_cast<std::size_t>(kind)].flag = false;
            save();
        }
    // A level reached in the last run closes its chest, claimed or not.
    for (auto& gift : gifts_)
        if (gift.level <= unlocked())
            gift.flag = false;
}

void RoadGiftManager::save() {
    std::string levels, flags;
    for (const auto& gift : gifts_) {
        levels += std::to_string(gift.level) + ",";
        flags += std::string(gift.flag ? "true" : "false") + ",";
    }
    kv().setIntegerForKey(kStartLevelKey, startLevel_);
    kv().setStringForKey(kLevelsKey, levels);
    kv().setStringForKey(kFlagsKey, flags);
    kv().setInt64ForKey(kTimestampKey, timestamp_);
}

bool RoadGiftManager::isRoadGiftOpen() {
    return unlocked() > kFirstLevel - 1;
}

// The level limit leaves room for the farthest chest, 12 levels ahead. With 100 levels, a player
// on 88 gets the third chest on 100, while on 89 no cycle is built.
bool RoadGiftManager::refreshEveryCycle() {
    const int level = unlocked();
    if (now() - timestamp_ < kCycleSeconds || level < kFirstLevel ||
        level > LevelManager::getInstance().levelCount() - kEndMargin)
        return false;
    buildTodayRoadLevelGiftStartLevel();
    buildTodayRoadLevelGiftInfo();
    return true;
}

// A start of -1 is saved too and makes the next build step return. Through refreshEveryCycle() the
// level is at least 11, so -1 can only come from a direct call.
void RoadGiftManager::buildTodayRoadLevelGiftStartLevel() {
    const int level = unlocked();
    startLevel_ = level < kLowestStart ? -1 : level;
    save();
}

// Without a start level the previous chests and timestamp stay as they are. A start of 20 puts the
// chests on levels 22, 26 and 32, all open.
void RoadGiftManager::buildTodayRoadLevelGiftInfo() {
    if (startLevel_ == -1)
        return;
    timestamp_ = now();
    for (int k = 0; k < kGifts; ++k)
        gifts_[static_cast<std::size_t>(k)] = {startLevel_ + kLevelOffsets[k], true};
    save();
}

int RoadGiftManager::getLevelGiftContinueTime(int kind) {
    switch (kind) {
    case First: return 3600;
    case Second: return 14400;
    case Third: return 28800;
    default: return 0;
    }
}

// Any kind other than the first two gets the third chest's window. The comparison is strict: the
// first chest is still open at exactly 3600 seconds and over at 3601.
bool RoadGiftManager::checkIsTimeOver(int kind) const {
    const int window =
        kind == First || kind == Second ? getLevelGiftContinueTime(kind) : getLevelGiftContinueTime(Third);
    return now() - timestamp_ > window;
}

void RoadGiftManager::makeTodayRoadLevelGiftTimeOver(int kind) {
    if (kind >= 0 && kind < kGifts)
        gifts_[static_cast<std::size_t>(kind)].flag = false;
    save();
}

void RoadGiftManager::setTimestamp(int64_t seconds) {
    timestamp_ = seconds;
    save();
}

bool RoadGiftManager::isShowing() const {
    return isRoadGiftOpen() && now() - timestamp_ < kShowSeconds;
}

// The level must match exactly, so a player who has moved past a chest's level no longer reaches
// it. If several matched, the lowest kind would win.
int RoadGiftManager::reachedGift() const {
    for (int kind = 0; kind < kGifts; ++kind) {
        const auto& gift = gifts_[static_cast<std::size_t>(kind)];
        if (gift.flag && gift.level == unlocked() && !checkIsTimeOver(kind))
            return kind;
    }
    return -1;
}

std::vector<RewardInfo> RoadGiftManager::rewardsOf(int kind) {
    const auto& record = UserProperties::getInstance().giftChasing;
    switch (kind) {
    case First: return record.items1;
    case Second: return record.items2;
    case Third: return record.items3;
    default: return {};
    }
}

// The flag is cleared before the save call, and the waiting mark is what later lets claimGift()
// grant. A second call for the same chest finds its flag cleared and does not return it again.
int RoadGiftManager::takeReachedGift() {
    const int kind = reachedGift();
    if (kind < 0)
        return -1;
    gifts_[static_cast<std::size_t>(kind)].flag = false;
    waiting_[static_cast<std::size_t>(kind)] = true;
    GameData::getInstance().save(GameDataSaveType::RoadGift);
    // The statistics count the three chests as 2, 4 and 6.
    GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType::PursueGift, 2 * (kind + 1));
    return kind;
}

// An unknown kind returns an empty result. The waiting mark serves as the claim's record: claimed
// means not waiting, so a chest that never went through takeReachedGift() counts as claimed
// already.
zorm::ClaimResult RoadGiftManager::claimGift(int kind, std::function<void()> onClose, bool doubled,
                                             std::function<zq::UIBase*()> present) {
    if (kind < 0 || kind >= kGifts)
        return {};
    const auto at = static_cast<std::size_t>(kind);
    zorm::RewardClaim claim;
    claim.isClaimed = [this, at] { return !waiting_[at]; };
    claim.markClaimed = [this, at] { waiting_[at] = false; };
    claim.rewards = rewardsOf(kind);
    if (doubled)
        for (auto& reward : claim.rewards)
            reward.num *= 2;
    // Copied after doubling and before the claim is moved away, so the coin event below reports
    // what was granted: 50 coins doubled are tracked as race_100.
    const std::vector<RewardInfo> granted = claim.rewards;
    claim.onClose = std::move(onClose);
    claim.present = std::move(present);
    claim.holdBars = true;
    auto result = zorm::claimReward(std::move(claim));
    if (result.granted)
        for (const auto& reward : granted)
            if (reward.item == ItemType_Gold && reward.num >= 1)
                trackEventToJava("coins_get", fmt::format("action,race_{}", reward.num));
    return result;
}
