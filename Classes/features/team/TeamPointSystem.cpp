/*
 * Runs the team event: it builds a team of the player and computer players, adds their points and
 * pays the stages that the team's total reaches. Members and the season's end live in the
 * key-value store, and so do the points last shown for each member. A stage is due when the
 * current total reaches it and the shown total does not, so the shown points double as the record
 * of what was claimed. Computer players gain nothing in real time; aiPoint works out their turns
 * from the event time that has passed.
 */
#include "Classes/features/team/TeamPointSystem.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/Tools.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/features/team/TeamPointsPopup.h"
#include "Classes/net/DataServerManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace {

constexpr const char* kCountDownKey = "countDown";
constexpr const char* kCountDownRefresh = "refreshTeamPointCountDown";
constexpr int kSecondsPerMinute = 60;
constexpr int kOtherMembers = TeamPointSystem::kMembers - 1;

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}
int64_t now() {
    return eng::clock::nowSeconds();
}
const zorm::RDTeamAIData* profiles() {
    return zorm::RunDataManager::getInstance().getRunData<zorm::RDTeamAIData>(zorm::RunDataManager::TEAM_AI);
}

// Four different names for the computer players; too few nicknames give "Player1" to "Player4".
std::vector<std::string> drawNames() {
    std::vector<std::string> pool = zorm::DataServerManager::getRandNameVec();
    std::sort(pool.begin(), pool.end());
    // unique removes only neighbouring duplicates, hence the sort. Names must differ because shown
    // points and catch-up marks are stored by name.
    pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
    pool.erase(std::remove_if(pool.begin(), pool.end(),
                              [](const std::string& n) {
                                  // A computer player called "You" would count as the player, and
                                  // a comma or semicolon would split the saved records.
                                  return n.empty() || n == TeamMember::kPlayerName ||
                                         n.find(',') != std::string::npos || n.find(';') != std::string::npos;
                              }),
               pool.end());
    std::vector<std::string> names;
    if (static_cast<int>(pool.size()) < kOtherMembers) {
        for (int i = 1; i <= kOtherMembers; ++i)
            names.push_back("Player" + std::to_string(i));
        return names;
    }
    for (int i = 0; i < kOtherMembers; ++i) {
        const auto pick = static_cast<std::size_t>(eng::random::lrand48() % static_cast<long>(pool.size()));
        names.push_back(pool[pick]);
        // Removing the picked name keeps it from being drawn twice.
        pool.erase(pool.begin() + static_cast<long>(pick));
    }
    return names;
}

} // namespace

// The reward rows are copied so that the one-hour flag can be set on them. Stage thresholds come
// from these rows too, so they read as 0 until this has run.
void TeamPointSystem::init() {
    load();
    auto& run = zorm::RunDataManager::getInstance();
    stageRewards_.clear();
    if (auto* rewards = run.getRunData<zorm::RDTeamRewardData>(zorm::RunDataManager::TEAM_REWARD))
        stageRewards_ = rewards->rows();
    // A reward of kinds 41-45 is a one-hour copy.
    for (auto& stage : stageRewards_)
        for (auto& reward : stage.rewards)
            reward.limited = RewardInfo::isOneHourKind(reward.item);
    tasks_.clear();
    if (auto* tasks = run.getRunData<zorm::RDTeamTaskData>(zorm::RunDataManager::TEAM_TASK))
        tasks_ = tasks->rows();
}

void TeamPointSystem::load() {
    members_.clear();
    for (const auto& piece : Tools::splitLines(kv().getStringForKey(kMembersKey, ""), ';')) {
        TeamMember member;
        // save ends each record with a semicolon, so an empty last piece is normal. A record that
        // does not parse is dropped and the others are kept.
        if (piece.empty() || !member.prase(piece))
            continue;
        // Only the index is saved; the pointer has to be looked up again in the profile table.
        member.profile = profiles() ? profiles()->get(member.profileIndex) : nullptr;
        members_.push_back(member);
    }
    endTime_ = kv().getInt64ForKey(kEndTimeKey, 0);
    lastPoints_.clear();
    for (const auto& entry : Tools::splitLines(kv().getStringForKey(kLastPointKey, ""), ',')) {
        // Cuts at the last underscore because a name may hold one itself: "a_b_120" gives the name
        // "a_b" and 120 points.
        const auto cut = entry.rfind('_');
        if (cut == std::string::npos)
            continue;
        try {
            lastPoints_[entry.substr(0, cut)] = std::stoi(entry.substr(cut + 1));
        } catch (...) {
        }
    }
}

// Writes the members and the end time only; setLastPoint stores the shown points itself.
void TeamPointSystem::save() {
    std::string text;
    for (const auto& member : members_)
        text += member.toString() + ";";
    kv().setStringForKey(kMembersKey, text);
    kv().setInt64ForKey(kEndTimeKey, endTime_);
}

// Replaces the current team with a new one at 0 points and starts a new season. The player is
// created first, which the names index and the front() lines below rely on.
void TeamPointSystem::join() {
    members_.clear();
    const auto* table = profiles();
    const auto names = drawNames();
    for (int i = 0; i < kMembers; ++i) {
        TeamMember member;
        member.profile = table ? table->getTeamAIByWeight() : nullptr;
        member.profileIndex = 0;
        // The index is the distance from the first row, so the drawn pointer must point into
        // rows(): a pointer to the fourth row gives 3.
        if (member.profile && table)
            member.profileIndex = static_cast<int>(member.profile - table->rows().data());
        member.icon = static_cast<int>(eng::random::lrand48() % kIcons);
        member.name = i == 0 ? TeamMember::kPlayerName : names[static_cast<std::size_t>(i - 1)];
        members_.push_back(member);
    }
    // The player stands on the first profile.
    members_.front().profile = table ? table->get(0) : nullptr;
    members_.front().profileIndex = 0;
    endTime_ = now() + kSeasonSeconds;
    save();
    startCountDown();
}

// Ends the season and starts the next one at once. Shown points and catch-up marks must go before
// join, because they are stored by name and the name "You" returns in each team.
void TeamPointSystem::clear() {
    members_.clear();
    endTime_ = 0;
    clearLastPoint();
    auto& data = GameData::getInstance();
    data.setFirstPopForm(kFormHome, false);
    data.setFirstPopForm(kFormReveal, false);
    data.clearTeamTimes();
    join();
}

bool TeamPointSystem::isJoin() const {
    return endTime_ > now() || !members_.empty();
}

bool TeamPointSystem::isOpen() const {
    if (LevelManager::getInstance().getUnlockLevelId() < kUnlockLevel)
        return false;
    return ActConfig::getInstance().getActSurplusTime(kTag) > 0;
}

bool TeamPointSystem::isCompleted() const {
    return getCurPoint() >= getStagePoint(kStages - 1);
}

int TeamPointSystem::getCurPoint() const {
    int sum = 0;
    for (const auto& member : members_)
        sum += member.points;
    return sum;
}

// The table holds points per member: a weight of 100 with five members gives a threshold of 500. A
// stage outside the table gives 0.
int TeamPointSystem::getStagePoint(int stage) const {
    if (stage < 0 || stage >= static_cast<int>(stageRewards_.size()))
        return 0;
    return stageRewards_[static_cast<std::size_t>(stage)].weight * static_cast<int>(members_.size());
}

// Finds the next threshold above the points, or the last one when none is left. With thresholds
// 500, 1000 and 2000, exactly 500 points give 1000, and 2500 give 2000. The unsigned comparison
// makes negative points look huge, so they also end at the last threshold.
int TeamPointSystem::getCurStagePoint(int points) const {
    for (int stage = 0; stage < kStages; ++stage)
        if (static_cast<unsigned>(getStagePoint(stage)) > static_cast<unsigned>(points))
            return getStagePoint(stage);
    return getStagePoint(kStages - 1);
}

int TeamPointSystem::getLastPoint(const std::string& name) const {
    auto it = lastPoints_.find(name);
    return it == lastPoints_.end() ? 0 : it->second;
}

// Rewrites the whole stored list on each call, as entries such as "You_120,".
void TeamPointSystem::setLastPoint(const std::string& name, int points) {
    lastPoints_[name] = points;
    std::string text;
    for (const auto& [n, v] : lastPoints_)
        text += n + "_" + std::to_string(v) + ",";
    kv().setStringForKey(kLastPointKey, text);
}

void TeamPointSystem::clearLastPoint() {
    lastPoints_.clear();
    kv().setStringForKey(kLastPointKey, "");
}

int TeamPointSystem::getAllLastPoint() const {
    int sum = 0;
    for (const auto& [name, points] : lastPoints_)
        sum += points;
    return sum;
}

void TeamPointSystem::getItemRewards(int stage, std::vector<RewardInfo>& out) const {
    if (stage < 0 || stage >= static_cast<int>(stageRewards_.size()))
        return;
    const auto& list = stageRewards_[static_cast<std::size_t>(stage)].rewards;
    out.insert(out.end(), list.begin(), list.end());
}

// Counts the thresholds reached. claimReachedStages uses the count as a stage index, so the
// thresholds must not fall from one stage to the next.
int TeamPointSystem::reachedStages(int total) const {
    int n = 0;
    for (int stage = 0; stage < kStages; ++stage)
        if (total >= getStagePoint(stage))
            ++n;
    return n;
}

bool TeamPointSystem::hasGetRewards() const {
    return reachedStages(getCurPoint()) > reachedStages(getAllLastPoint());
}

// Sorting reorders the team itself, and the next save keeps that order. Find the player with
// isPlayer, not by position. Equal scores keep their order, and the returned reference shows later
// changes to the team.
const std::vector<TeamMember>& TeamPointSystem::getTeamMemberVec(bool sorted) {
    if (sorted)
        std::stable_sort(members_.begin(), members_.end(),
                         [](const TeamMember& a, const TeamMember& b) { return a.points > b.points; });
    return members_;
}

void TeamPointSystem::addScore(int task, bool popup) {
    if (!isOpen())
        return;
    const auto* row = zorm::rundata::at(tasks_, task);
    // An unknown task adds 0 points, but the team is still saved.
    const int points = row ? row->target : 0;
    for (auto& member : members_)
        if (member.isPlayer())
            member.points += points;
    save();
    // Checked after the points are added, so the task that completes the last stage opens no
    // pop-up.
    if (popup && !isCompleted())
        team_popup::open({task});
}

// timeLeft counts down in seconds, so the mark minus timeLeft is the time passed since the
// member's last counted turn. Once catchUpDone_ is set, further calls return at once.
void TeamPointSystem::aiPoint(int timeLeft) {
    if (timeLeft < 1 || !isJoin() || catchUpDone_)
        return;
    catchUpDone_ = true;
    auto& data = GameData::getInstance();
    for (auto& member : members_) {
        if (member.isPlayer())
            continue;
        const int mark = data.getTeamTimes(member.name);
        // 0 means no mark yet: the first call only records the time, and gains start with a later
        // catch-up.
        if (mark == 0) {
            data.setTeamTimes(member.name, timeLeft);
            continue;
        }
        const int period = member.profile ? member.profile->interval * kSecondsPerMinute : 0;
        if (period <= 0)
            continue;
        const int turns = (mark - timeLeft) / period;
        if (turns <= 0)
            continue;
        for (int i = 0; i < turns; ++i) {
            // update does nothing while the flag is set, so it is cleared before each turn.
            member.updated = false;
            member.update();
        }
        // Moves the mark by whole turns only, so the rest counts next time. With mark 10000, 6000
        // seconds left and a 30-minute interval, 4000 / 1800 gives 2 turns and a new mark of 6400,
        // which keeps the other 400 seconds.
        data.setTeamTimes(member.name, mark - turns * period);
    }
    save();
    startCountDown();
}

// Each call takes one second off the event time, so it has to be called once a second.
void TeamPointSystem::runTimeCutdown() {
    if (!isOpen())
        return;
    auto& act = ActConfig::getInstance();
    const int left = act.getActSurplusTime(kTag);
    act.setActSurplusTime(kTag, left - 1);
    // isOpen has ensured at least 1 second, so this is the last one: the stored time has just
    // become 0.
    if (left < 2)
        clear();
}

void TeamPointSystem::startCountDown() {
    auto& scheduler = eng::Director::getInstance().getScheduler();
    // join and aiPoint both start the timer; removing the old one first leaves a single timer
    // running.
    scheduler.unschedule(kCountDownKey, this);
    scheduler.schedule(
        [this](float) {
            if (now() < endTime_)
                seam::ui::refresh(kCountDownRefresh);
            else
                eng::Director::getInstance().getScheduler().unschedule(kCountDownKey, this);
        },
        this, 1.0f, false, kCountDownKey);
}

std::vector<zorm::ClaimResult> TeamPointSystem::claimReachedStages(bool show) {
    std::vector<zorm::ClaimResult> results;
    // Both counts are taken before the loop, because marking a claim raises the shown total. With
    // 1 stage shown and 3 reached, the loop claims indexes 1 and 2.
    const int shown = reachedStages(getAllLastPoint());
    const int reached = reachedStages(getCurPoint());
    for (int stage = shown; stage < reached; ++stage) {
        zorm::RewardClaim claim;
        // Claims must run from the lowest stage up: once the last one stores the current points,
        // the stages below it count as claimed too.
        claim.isClaimed = [this, stage] { return reachedStages(getAllLastPoint()) > stage; };
        claim.markClaimed = [this, stage] {
            // Taking the points as shown is the stage's taken mark; the last stage reached takes them all.
            if (stage + 1 == reachedStages(getCurPoint()))
                for (const auto& member : members_)
                    setLastPoint(member.name, member.points);
        };
        claim.track = [stage] { bridge::host().trackEvent(kTag, fmt::format("action,reward_{}", stage + 1)); };
        claim.show = show;
        getItemRewards(stage, claim.rewards);
        results.push_back(zorm::claimReward(std::move(claim)));
    }
    // The points are shown even when no stage was reached.
    for (const auto& member : members_)
        if (getLastPoint(member.name) != member.points)
            setLastPoint(member.name, member.points);
    return results;
}
