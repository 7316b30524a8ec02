// The race itself: the team, the computer players' clock, the player's and the shadow's points, the places and the
// collected result.

#include "Classes/events/race/ChapterSystem.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/RewardClaim.h"
#include "Classes/data/GameData.h"
#include "Classes/data/ItemType.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Callers use remainders of this as indexes and offsets, which relies on lrand48 giving no
// negative values.
long draw() {
    return eng::random::lrand48();
}

constexpr int kIcons = 9;
constexpr int kShadowSlots = 4;
constexpr int kSecondsPerMinute = 60;
// The shadow lands between 90 and 101 hundredths of the player's score.
constexpr int kShadowLow = 90, kShadowHigh = 101, kHundred = 100;
// The progress form's first opening lifts each computer player still at its first point by up to 4.
constexpr int kKickSpan = 5;
// Too few nicknames: the computer players get these.
const std::vector<std::string> kFallbackNames = {"Player1", "Player2", "Player3", "Player4"};

int nowSeconds() {
    return static_cast<int>(eng::clock::nowSeconds());
}

const zorm::RDChapterAIData* profiles() {
    return zorm::RunDataManager::getInstance().getRunData<zorm::RDChapterAIData>(zorm::RunDataManager::CHAPTER_AI);
}

// Goes by name and not by position, because `getTeamMemberVec` may reorder the list.
bool isPlayer(const ChapterTeamMember& m) {
    return m.name == ChapterSystem::kPlayerName;
}

// Inclusive at both ends.
int uniform(int low, int high) {
    // An empty or reversed range gives `low`, so the modulus is never zero or negative.
    return high <= low ? low : low + static_cast<int>(draw() % (high - low + 1));
}

// Earlier in the ranking: the higher score; between two finishers, the earlier finish.
bool ranksBefore(const ChapterTeamMember& a, const ChapterTeamMember& b) {
    // A finish time of 0 means not finished. Unless both have finished, at different times, the
    // score alone decides.
    if (a.finishedAt != 0 && b.finishedAt != 0 && a.finishedAt != b.finishedAt)
        return a.finishedAt < b.finishedAt;
    return a.score > b.score;
}

} // namespace

// Draws until the icon occurs at most once in the list, so an icon can be used twice but not three
// times. `join` passes at most four icons, which can rule out only two of the nine, so the loop
// finds one.
int ChapterSystem::getIconId(const std::vector<int>& icons) const {
    int r = 0;
    do {
        r = static_cast<int>(draw() % kIcons);
    } while (std::count(icons.begin(), icons.end(), r) > 1);
    return r;
}

void ChapterSystem::join() {
    auto names = zorm::DataServerManager::getRandNameVec();
    // The fallback also keeps the list from being empty, which the modulus below needs. Names are
    // drawn with replacement, so two members may share one.
    if (names.size() < kFallbackNames.size())
        names = kFallbackNames;
    members_.clear();
    const auto* table = profiles();
    // Starts at 1 because slot 0 becomes the player.
    const int shadowSlot = uniform(1, kShadowSlots);
    std::vector<int> icons{zorm::DataServerManager::getInstance().getIconAndIconFrameInfo().currentIcon};
    const int now = nowSeconds();
    for (int i = 0; i < kMembers; ++i) {
        ChapterTeamMember m;
        m.profile = table ? table->getTeamAIByWeight(std::min(stage_, kTopStage)) : nullptr;
        m.name = names[static_cast<std::size_t>(draw() % static_cast<long>(names.size()))];
        m.score = 1;
        m.profileId = table ? std::max(0, table->indexOf(m.profile)) : 0;
        if (i > 0) {
            m.icon = getIconId(icons);
            icons.push_back(m.icon);
        }
        m.shadow = i == shadowSlot;
        // The clock starts at the join, so no steps are owed for earlier time.
        m.lastStep = now;
        members_.push_back(m);
    }
    auto& player = members_.front();
    player.profile = table ? table->get(0) : nullptr;
    player.profileId = 0;
    player.name = kPlayerName;
    // The flag level must be set before `join`. With target 20, a first race at unlocked 12 and
    // flag 32 starts at 12 + 20 + 1 - 32 = 1. A race prepared at unlocked 31 with flag 56 starts
    // at -4 and reaches 1 at its start level, 36.
    player.score = getUnlockLv() + target() + 1 - flagLevel_;
    save();
}

void ChapterSystem::stepMember(ChapterTeamMember& m, int now) const {
    // A computer player without a usable profile stands still.
    if (m.profile == nullptr || m.profile->interval < 1)
        return;
    if (m.lastStep == 0) {
        m.lastStep = now;
        return;
    }
    const int interval = m.profile->interval * kSecondsPerMinute;
    // Only whole intervals count: at 10 minutes, 1500 seconds give 2 steps, and `lastStep` moves
    // on by 1200 so the other 300 count next time. If the clock was set back, no step is made and
    // `lastStep` stays.
    const int steps = (now - m.lastStep) / interval;
    for (int s = 0; s < steps; ++s) {
        m.stepped = false;
        m.update();
        // The finish time is that of this call, not of the step that was due. Members who finish
        // in the same call therefore tie on time.
        if (m.score == target() && m.finishedAt == 0)
            m.finishedAt = now;
    }
    if (steps > 0)
        m.lastStep += steps * interval;
}

void ChapterSystem::aiPoint() {
    if (!isOpen() || members_.empty())
        return;
    const int now = nowSeconds();
    for (auto& m : members_)
        if (!isPlayer(m) && !m.shadow)
            stepMember(m, now);
    save();
}

void ChapterSystem::aiPointTwo() {
    if (!isOpen())
        return;
    draw();
    // Lifts a score of 1 to between 1 and 5; members that have already moved on are left as they
    // are. The shadow is moved only by `addScore`.
    for (auto& m : members_)
        if (!isPlayer(m) && !m.shadow && m.score == 1)
            m.score += static_cast<int>(draw() % kKickSpan);
    save();
}

void ChapterSystem::ChapterAddScore() {
    auto& levels = LevelManager::getInstance();
    // Unlocked level plus one makes the sum in `addScore` the same as the player's starting score
    // in `join`.
    if (levels.selectedLevel() < levels.levelCount() && isOpen())
        addScore(getUnlockLv() + 1);
}

void ChapterSystem::addScore(int level) {
    if (!isOpen() || flagLevel_ <= 0 || members_.empty())
        return;
    const int goal = target();
    const int now = nowSeconds();
    for (auto& m : members_) {
        if (isPlayer(m)) {
            // Worked out from the level and not counted up, so a repeated call for one level adds
            // nothing: level 16, flag 32 and target 20 give 4.
            const int s = level - flagLevel_ + goal;
            m.score = std::min(s, goal);
            if (s >= goal && m.finishedAt == 0)
                m.finishedAt = now;
        } else if (m.shadow) {
            const int lead = members_.front().score;
            // A lead of 10 draws from 900 to 1010, which gives 9 or 10 after the division. The
            // maximum keeps the shadow from ever falling back, also when the lead is zero or
            // negative.
            const int r = std::max(uniform(kShadowLow * lead, kShadowHigh * lead) / kHundred, m.score);
            if (r < goal) {
                m.score = r;
            } else {
                m.score = goal;
                if (m.finishedAt == 0)
                    m.finishedAt = now;
            }
        }
    }
    save();
}

// Returns the live list, and sorting reorders the team itself. It looks at scores only, so its
// order can differ from the places `getRanking` gives, which also weigh finish times.
std::vector<ChapterTeamMember>& ChapterSystem::getTeamMemberVec(bool sortByScore) {
    if (sortByScore)
        std::stable_sort(members_.begin(), members_.end(),
                         [](const ChapterTeamMember& a, const ChapterTeamMember& b) { return a.score > b.score; });
    return members_;
}

// The order is not a strict one (a lower score may have finished first), so no library sort may be given it: each
// member is inserted, in list order, before the first member already placed that it ranks before.
int ChapterSystem::getRanking(const std::string& name) const {
    std::vector<const ChapterTeamMember*> order;
    for (const auto& m : members_) {
        auto at = std::find_if(order.begin(), order.end(),
                               [&m](const ChapterTeamMember* placed) { return ranksBefore(m, *placed); });
        // With equal scores, one who finished at 90 goes in before one placed with 100; full ties
        // stay in list order.
        order.insert(at, &m);
    }
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i]->name == name)
            return static_cast<int>(i) + 1;
    return kNoPlace;
}

std::vector<std::string> ChapterSystem::awardList(int stage) const {
    const auto& race = record();
    const std::string* lists[] = {&race.award1, &race.award2, &race.award3};
    return zq::Tools::split(*lists[std::clamp(stage, 0, kTopStage)], ",");
}

int ChapterSystem::awardCoins(int stage, int place) const {
    auto list = awardList(stage);
    if (place < 1 || place > static_cast<int>(list.size()))
        return 0;
    // Places count from 1: in a list "100,50,25" place 2 pays 50. A negative entry pays 0.
    return std::max(0, zq::Tools::toInt(list[static_cast<std::size_t>(place - 1)]));
}

zorm::ClaimResult ChapterSystem::collectResult(std::function<void()> onClose) {
    // Place, coins and stage are worked out before the claim, because marking it empties the team
    // they depend on. Any place but the first sets the stage back to 0.
    const int place = getRanking(kPlayerName);
    const int coins = awardCoins(stage_, place);
    const int newStage = place == 1 ? stage_ + 1 : 0;
    zorm::RewardClaim claim;
    claim.isClaimed = [this] { return rewardTaken_; };
    claim.markClaimed = [this, place, newStage] {
        // Raised first, so the event below carries the new count. `clearData` must come before
        // `setNextChapter`, or it would wipe the new flag level and team.
        setPlayTimes(playTimes_ + 1);
        bridge::host().trackEvent("chapter_race", fmt::format("action,times_{}_{}", playTimes_, place));
        setStage(newStage);
        setIsReward(true);
        clearData(false);
        setNextChapter();
    };
    if (coins > 0)
        claim.rewards.push_back(RewardInfo{ItemType_Gold, coins});
    claim.onClose = std::move(onClose);
    return zorm::claimReward(std::move(claim));
}

void ChapterSystem::setNextChapter() {
    auto& levels = LevelManager::getInstance();
    // With 500 levels and target 20, a selected level of 480 or more sets up no race, and after a
    // collect the team stays empty.
    if (levels.selectedLevel() >= levels.levelCount() - target())
        return;
    const int start = getUnlockLv() + record().intervalLevel + 1;
    setEpiStartLevel(start);
    setFlagLevelId(start + target());
    // Comes last because the player's starting score is computed from the flag level just set.
    join();
}
