// The race's stored state, its season clock and the open tests of the pop-up queue and the events tab.

#include "Classes/events/race/ChapterSystem.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/Tools.h"
#include "Classes/data/UserProperties.h"
#include "engine/core/Clock.h"

#include <algorithm>

namespace {

using Id = GameDataKeyId;

constexpr int kCoinStageSmall = 25, kCoinStageMiddle = 50, kCoinStageLarge = 100;
// The first race of a season starts this many levels above the open level.
constexpr int kFirstRaceOffset = 2;

GameData::FeatureFields& stored() {
    return GameData::getInstance().features();
}

// Keeps the member, its copy in the feature fields and the stored key in step. `member` and `id`
// must name the same value, and the copy is written before the key is stored.
template <class T>
void store(T& field, T GameData::FeatureFields::*member, Id id, T value) {
    field = value;
    stored().*member = value;
    GameData::getInstance().storeFeatureKey(id);
}

int unlockedLevel() {
    return LevelManager::getInstance().getUnlockLevelId();
}

} // namespace

const user_properties::ChapterStruct& ChapterSystem::record() const {
    return UserProperties::getInstance().race;
}

int ChapterSystem::target() const {
    return record().eventLevelSteps;
}

// Guards the divisors of the form tests: `ChapterTeamFormShow` divides by interval plus target and
// `ChapterProgressFormShow` by the event level, and both ask `isOpen` first.
bool ChapterSystem::recordUsable() const {
    const auto& race = record();
    return race.eventLevel >= 1 && race.intervalLevel + kMilestones * race.eventLevel >= 1;
}

void ChapterSystem::setFlagLevelId(int level) {
    store(flagLevel_, &GameData::FeatureFields::raceFlagLevel, Id::RaceFlagLevel, level);
}
void ChapterSystem::setStage(int stage) {
    store(stage_, &GameData::FeatureFields::raceStage, Id::RaceStage, stage);
}
void ChapterSystem::setPlayTimes(int times) {
    store(playTimes_, &GameData::FeatureFields::racePlayTimes, Id::RacePlayTimes, times);
}
void ChapterSystem::setSodeOpenTime(int times) {
    store(openTimes_, &GameData::FeatureFields::raceOpenTimes, Id::RaceOpenTimes, times);
}
void ChapterSystem::setEpiStartLevel(int level) {
    store(startLevel_, &GameData::FeatureFields::raceStartLevel, Id::RaceStartLevel, level);
}
void ChapterSystem::setIsReward(bool taken) {
    store(rewardTaken_, &GameData::FeatureFields::raceRewardTaken, Id::RaceRewardTaken, taken);
}

void ChapterSystem::save() {
    std::string text;
    for (const auto& member : members_)
        text += member.toString() + ";";
    stored().raceMembers = text;
    GameData::getInstance().storeFeatureKey(Id::RaceMembers);
}

void ChapterSystem::load() {
    // A new run starts from nothing; only what the store holds comes back.
    flagLevel_ = stage_ = playTimes_ = openTimes_ = startLevel_ = 0;
    rewardTaken_ = true;
    members_.clear();

    auto& race = UserProperties::getInstance().race;
    // `target` reads this derived field, so it must be set before a race test runs; an event level
    // of 5 gives a target of 20.
    race.eventLevelSteps = kMilestones * race.eventLevel;
    const auto& saved = stored();
    rewardTaken_ = saved.raceRewardTaken;
    // The start level is still 0 here, so `GetEpiTime` cannot clear the stored race while it is
    // being tested. A race whose result is not yet collected is loaded even when its season is
    // over.
    if (rewardTaken_ && (!race.show || GetEpiTime().empty()))
        return;
    flagLevel_ = saved.raceFlagLevel;
    stage_ = saved.raceStage;
    playTimes_ = saved.racePlayTimes;
    openTimes_ = saved.raceOpenTimes;
    startLevel_ = saved.raceStartLevel;
    rewardTaken_ = saved.raceRewardTaken;
    readMembers();
    // Runs after the team is read, since it does nothing for an empty team; it makes up the steps
    // due since each member's last one.
    aiPoint();
}

void ChapterSystem::readMembers() {
    const auto* profiles =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDChapterAIData>(zorm::RunDataManager::CHAPTER_AI);
    std::vector<std::string> pieces;
    Tools::parseStringWithFenhao(stored().raceMembers, pieces);
    for (const auto& piece : pieces) {
        // `save` ends each member with a semicolon, so an empty last piece is no member.
        if (piece.empty())
            continue;
        auto member = ChapterTeamMember::prase(piece);
        // The pointer is looked up again from the stored id. Without the table it is null, and
        // `stepMember` leaves such a member standing still.
        member.profile = profiles ? profiles->get(member.profileId) : nullptr;
        members_.push_back(member);
    }
}

// More than a getter: past the end of the season it clears a collected race. That also sets the
// start level to 0, so the next call does not clear again.
std::string ChapterSystem::GetEpiTime() {
    const auto& race = record();
    const long long left = static_cast<long long>(race.duration) + race.startSeconds - eng::clock::nowSeconds();
    if (left <= 0) {
        if (startLevel_ != 0 && rewardTaken_)
            clearData(true);
        return {};
    }
    return TimeSystem::formatTime(static_cast<int>(left), true, false, false, false, true);
}

bool ChapterSystem::isLive() {
    const int unlocked = unlockedLevel();
    return !GetEpiTime().empty() && record().show && unlocked > record().openLevel && unlocked >= startLevel_;
}

bool ChapterSystem::isOpen() {
    if (!recordUsable())
        return false;
    if (isLive()) {
        // Written only on a change, because the setter stores at once and this test is called
        // often.
        if (rewardTaken_)
            setIsReward(false);
        return true;
    }
    return !rewardTaken_;
}

int ChapterSystem::getUnlockLv() const {
    return unlockedLevel();
}

int ChapterSystem::barPercent(int score) const {
    constexpr int kBarScoreCap = 25, kFull = 100;
    const int goal = target();
    // With a target of 20 a point is worth 100 / 20 = 5, so a score of 7 fills 35.
    return goal < 1 ? 0 : std::min(score, kBarScoreCap) * (kFull / goal);
}

int ChapterSystem::coinStage(int coins) {
    if (coins < kCoinStageSmall)
        return 0;
    if (coins < kCoinStageMiddle)
        return 1;
    if (coins < kCoinStageLarge)
        return 2;
    return 3;
}

bool ChapterSystem::ChapterTeamFormShow() {
    if (openTimes_ != 0 || !isOpen())
        return false;
    const auto& race = record();
    const int unlocked = unlockedLevel();
    // Races start one cycle apart. With open level 10, interval 4 and target 20 the cycle is 24,
    // so unlocked levels 12 and 36 pass.
    if ((unlocked - kFirstRaceOffset - race.openLevel) % (race.intervalLevel + target()) != 0)
        return false;
    // The first race has no earlier `setNextChapter` to place it, so its levels are set here:
    // unlocked 12 and target 20 give start 12 and flag 32. Later races keep the levels they
    // already have.
    if (playTimes_ == 0) {
        bridge::host().trackEvent("race", "action,unlock_user");
        setEpiStartLevel(unlocked);
        setFlagLevelId(unlocked + target());
    }
    return true;
}

bool ChapterSystem::ChapterProgressFormShow() {
    const int unlocked = unlockedLevel();
    auto& data = GameData::getInstance();
    // `isOpen` comes last because it can write to the store; a start level of 0 means that no race
    // is set up.
    if (startLevel_ == 0 || unlocked <= startLevel_ || !data.newestLevelWon || !isOpen())
        return false;
    // One level below the flag is where the player's score equals the target.
    if (unlocked == flagLevel_ - 1)
        return true;
    // Passes one point before each milestone: with start 12 and event level 5, at unlocked levels
    // 15, 20, 25 and 30, where the player's score is 4, 9, 14 and 19.
    if ((unlocked + kFirstRaceOffset - startLevel_) % record().eventLevel == 0)
        return true;
    return data.launchMark && LevelManager::getInstance().passTimes() == 1;
}

bool ChapterSystem::ChapterEventListShow() {
    return unlockedLevel() < flagLevel_ - 1 && isOpen();
}

// The taken mark is left alone in both cases. Without `all`, the stage and play count survive into
// the next race, which is how a row of wins is carried on.
void ChapterSystem::clearData(bool all) {
    setSodeOpenTime(0);
    setFlagLevelId(0);
    if (all) {
        setStage(0);
        setPlayTimes(0);
        setEpiStartLevel(0);
    }
    members_.clear();
    save();
}
