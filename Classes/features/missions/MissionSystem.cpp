/*
 * Keeps the day's missions, one per group, drawn from the editor tables and saved as text in the
 * key-value store. load reads the tables first, then restores or draws the day. Game events reach
 * changeMissionTypeFinish, which finds the mission and lets refreshMissionFinish add progress and
 * save. Claims go through claimReward with a test and a mark function, and the last mission reward
 * taken opens the final chest. Progress counts while active_ and canCollect_ are both set.
 */
#include "Classes/features/missions/MissionSystem.h"

#include "Classes/data/RunDataColumns.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/Tools.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "engine/core/Random.h"
#include "engine/io/Store.h"

#include <sstream>

namespace {

using zorm::rundata::CellKind;

constexpr int kRewardTable = 24;
constexpr int kMissionTable = 25;
constexpr int kRewardRows = 11;
constexpr int kElementTable = 0;
constexpr int kPieceColumn = 6;

enum MissionColumn : int {
    TypeColumn = 0,
    IconColumn = 1,
    TitleColumn = 2,
    TextColumn = 3,
    TargetColumn = 4,
    GroupColumn = 5
};
enum RewardColumn : int { KindColumn = 0, CountColumn = 1 };

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}

// Text that is empty, not a number or out of range makes stoi throw and reads as 0, so a damaged
// save cannot stop the load.
int toInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

const char* boolText(bool on) {
    return on ? "true" : "false";
}

MissionSystem::MissionConfigData readMission(int row) {
    auto& t = zq::EditorDataManager::getInstance();
    MissionSystem::MissionConfigData m;
    m.row = row;
    m.type = t.getValue<int>(kMissionTable, row, TypeColumn);
    std::vector<int> icon;
    zorm::rundata::readCell(kMissionTable, row, IconColumn, CellKind::Ints, icon);
    // The cell must hold exactly two numbers; otherwise both parts become -1, which marks the icon
    // as absent.
    if (icon.size() == 2) {
        m.icon.animation = icon[0];
        m.icon.action = icon[1];
    } else {
        m.icon.animation = m.icon.action = -1;
    }
    m.title = t.getString(kMissionTable, row, TitleColumn);
    m.description = t.getString(kMissionTable, row, TextColumn);
    m.target = t.getValue<int>(kMissionTable, row, TargetColumn);
    m.group = t.getValue<int>(kMissionTable, row, GroupColumn);
    // Follows the row's links to the element table for the piece to collect. With several such
    // links the last one wins; with none the field keeps its default.
    for (int i = 0; i < t.getLinkDataCount(kMissionTable, row); ++i)
        if (t.getLinkDataType(kMissionTable, row, i) == kElementTable)
            m.targetPiece = t.getValue<int>(kElementTable, t.getLinkDataIndex(kMissionTable, row, i), kPieceColumn);
    return m;
}

} // namespace

// The order counts: the tables come first because saved missions are looked up in them, and
// bigGift_ is read before readVedioData, which may reset it.
void MissionSystem::load() {
    canCollect_ = kv().getBoolForKey(kCanCollectKey, false);
    active_ = false;
    collected_ = 0;
    getDataFromEditor();
    bigGift_ = kv().getBoolForKey(kBigGiftKey, false);
    completeToday_ = kv().getBoolForKey(kCompleteTodayKey, false);
    handShown_ = kv().getBoolForKey(kHandShownKey, false);
    loadTodayMissionData();
    readVedioData();
    // The missions are active as long as one reward is still untaken; the first such group settles
    // it.
    for (int group = 0; group < kGroups; ++group) {
        auto it = today_.find(group);
        if (it != today_.end() && !it->second.rewardTaken) {
            active_ = true;
            seam::ui::refresh("UpdateMapSaleProducts");
            break;
        }
    }
}

void MissionSystem::getDataFromEditor() {
    auto& t = zq::EditorDataManager::getInstance();
    catalogue_.clear();
    for (int row = 0; row < t.getDataCountByType(kMissionTable); ++row) {
        MissionConfigData m = readMission(row);
        catalogue_[m.group].push_back(m);
    }
    rewards_.clear();
    const int rows = t.getDataCountByType(kRewardTable);
    // One list is stored per table row, even an empty one, because getMissionRewardByIndex uses
    // the row number as the position.
    for (int row = 0; row < rows; ++row) {
        std::vector<RewardInfo> list;
        // The last row contributes its links alone. With 4 rows, rows 0 to 2 begin with their own
        // kind and count, and row 3 has no such entry.
        if (row + 1 < rows)
            list.emplace_back(static_cast<ItemType>(t.getValue<int>(kRewardTable, row, KindColumn)),
                              t.getValue<int>(kRewardTable, row, CountColumn));
        // Each link names a reward row (kind and count); a link value makes a booster a one-hour copy.
        for (const auto& linked : zorm::rundata::rewardLinks(kRewardTable, row, kRewardRows))
            list.push_back(linked);
        rewards_.push_back(std::move(list));
    }
}

// Saved missions are used when they carry today's number and are not empty; otherwise the day is
// stored and new missions are drawn. Either way the result is written back.
void MissionSystem::loadTodayMissionData() {
    today_.clear();
    const int day = TimeSystem::getInstance()->getDays();
    const std::string stored = kv().getStringForKey(kMissionsKey, "");
    if (kv().getIntegerForKey(kDayKey, 0) == day && !stored.empty()) {
        auto entries = Tools::splitLines(stored, ',');
        // An entry's position is its group. "true-false-12-3-" in first place means group 0, done,
        // not taken, table row 12, progress 3. An entry with three parts or fewer is skipped but
        // still uses up its position.
        for (std::size_t g = 0; g < entries.size(); ++g) {
            auto parts = Tools::splitLines(entries[g], '-');
            if (parts.size() <= 3)
                continue;
            const int group = static_cast<int>(g);
            UserTodayOneMission& m = today_[group];
            m.done = parts[0] == "true";
            m.rewardTaken = parts[1] == "true";
            m.definition = findMissionByGroupAndIndex(group, toInt(parts[2]));
            m.progress = toInt(parts[3]);
        }
    } else {
        kv().setIntegerForKey(kDayKey, day);
        createTodayMission();
    }
    saveTodayMissionData();
}

// Draws one mission per group at random; with 5 candidates, a draw of 12 gives index 2. The loop
// runs from 0 up to the number of groups, so the table has to number its groups from 0 without
// gaps.
void MissionSystem::createTodayMission() {
    today_.clear();
    for (int group = 0; group < static_cast<int>(catalogue_.size()); ++group) {
        auto it = catalogue_.find(group);
        if (it == catalogue_.end() || it->second.empty())
            continue;
        const auto n = static_cast<long>(it->second.size());
        UserTodayOneMission m;
        m.definition = it->second[static_cast<std::size_t>(eng::random::lrand48() % n)];
        today_[group] = m;
    }
}

// Writes the fields in the order loadTodayMissionData reads them. The group itself is not written,
// so the entries must stand in group order.
void MissionSystem::saveTodayMissionData() {
    std::string text;
    for (const auto& [group, m] : today_)
        text += std::string(boolText(m.done)) + "-" + boolText(m.rewardTaken) + "-" + std::to_string(m.definition.row) +
                "-" + std::to_string(m.progress) + "-,";
    kv().setStringForKey(kMissionsKey, text);
}

// A row no longer in the group's catalogue gives a default definition, so a save from other tables
// still loads.
MissionSystem::MissionConfigData MissionSystem::findMissionByGroupAndIndex(int group, int row) const {
    auto it = catalogue_.find(group);
    if (it != catalogue_.end())
        for (const auto& m : it->second)
            if (m.row == row)
                return m;
    return {};
}

// Entry point for progress. Collect ignores index and amount: it books what collectEle has summed
// up on group 0 and zeroes the sum, so pieces count once. Other types must match both the type and
// the table row of one of today's missions.
int MissionSystem::changeMissionTypeFinish(int type, int index, int amount) {
    if (!active_ || !canCollect_ || today_.empty())
        return NoMission;
    if (type == Collect) {
        const int result = refreshMissionFinish(Collect, 0, collected_);
        collected_ = 0;
        return result;
    }
    for (const auto& [group, m] : today_)
        if (m.definition.type == type && m.definition.row == index)
            return refreshMissionFinish(type, group, amount);
    return NoMission;
}

// Adds the amount, caps it at the target and saves. With target 10 and progress 8, an amount of 5
// stores 10 and returns Finished; a further call returns AlreadyDone and changes nothing.
int MissionSystem::refreshMissionFinish(int type, int group, int amount) {
    auto it = today_.find(group);
    if (it == today_.end())
        return Progressed;
    UserTodayOneMission& m = it->second;
    if (m.done)
        return AlreadyDone;
    const int old = m.progress;
    int p = old + amount;
    bool finished = false;
    if (p >= m.definition.target) {
        p = m.definition.target;
        // Reached once per mission, as a done one returns above, so the team score and the
        // completion flag are not raised twice.
        m.done = true;
        finished = true;
        newCompletion_ = true;
        auto& team = TeamPointSystem::getInstance();
        if (team.isOpen())
            team.addScore(TeamPointSystem::FinishMission, type != StartLevel && type != TakeBooster);
    }
    if (type == Collect && amount != 0)
        collectedShown_ += p - old;
    m.progress = p;
    saveTodayMissionData();
    return finished ? Finished : Progressed;
}

// Sums pieces in memory for group 0 when they match its target. Nothing is saved until
// changeMissionTypeFinish books the sum, and load starts it again from 0.
void MissionSystem::collectEle(int type, int piece, int count) {
    if (type != Collect || !canCollect_)
        return;
    auto it = today_.find(0);
    if (it != today_.end() && it->second.definition.targetPiece == piece)
        collected_ += count;
}

std::vector<MissionSystem::UserTodayOneMission> MissionSystem::getTodayMissionsToVector() const {
    std::vector<UserTodayOneMission> out;
    for (const auto& [group, m] : today_)
        out.push_back(m);
    return out;
}

// A group without a mission gives a default one, so callers get a copy they can read in either
// case.
MissionSystem::UserTodayOneMission MissionSystem::getMissionByGroupIndes(int group) const {
    auto it = today_.find(group);
    return it == today_.end() ? UserTodayOneMission{} : it->second;
}

std::vector<RewardInfo> MissionSystem::getMissionRewardByIndex(int row) const {
    const auto* list = zorm::rundata::at(rewards_, row);
    return list ? *list : std::vector<RewardInfo>{};
}

void MissionSystem::setTodayMissionGetState(int group, bool taken) {
    auto it = today_.find(group);
    if (it == today_.end())
        return;
    it->second.rewardTaken = taken;
    // Saved at once, so the mark outlives a restart on the same day.
    saveTodayMissionData();
}

// True in two cases: a finished mission has an untaken reward, or all rewards are taken and the
// final chest is still waiting. Starting from false for an empty day keeps "no missions" from
// counting as "all taken".
bool MissionSystem::checkHasRewardCanGet() const {
    bool allTaken = !today_.empty();
    for (const auto& [group, m] : today_) {
        if (m.done && !m.rewardTaken)
            return true;
        allTaken = allTaken && m.rewardTaken;
    }
    return allTaken && !completeToday_;
}

zorm::ClaimResult MissionSystem::claimMission(int group, std::function<void()> onClose) {
    // Must come first, because at() in the test below throws for a group that is not there.
    if (!hasGroup(group))
        return {};
    zorm::RewardClaim claim;
    // An unfinished mission answers as claimed too, so the same test refuses both an early and a
    // repeated claim.
    claim.isClaimed = [this, group] {
        const auto& m = today_.at(group);
        return !m.done || m.rewardTaken;
    };
    claim.markClaimed = [this, group] {
        setTodayMissionGetState(group, true);
        bool all = true;
        // Taking the last open reward, in whichever order they are claimed, opens the final chest.
        for (const auto& [g, m] : today_)
            all = all && m.rewardTaken;
        if (all)
            setBigMissionGiftCanOpen(true);
        seam::ui::refresh("RefreshTaskUI");
    };
    claim.rewards = getMissionRewardByIndex(group);
    claim.onClose = std::move(onClose);
    return zorm::claimReward(std::move(claim));
}

zorm::ClaimResult MissionSystem::claimFinalChest(std::function<void()> onClose) {
    zorm::RewardClaim claim;
    // The chest counts as claimed when the day is complete, when there are no missions, or while
    // any mission reward is untaken.
    claim.isClaimed = [this] {
        if (completeToday_ || today_.empty())
            return true;
        for (const auto& [g, m] : today_)
            if (!m.rewardTaken)
                return true;
        return false;
    };
    // Marks the day complete in the store, shuts the chest and clears active_, after which
    // changeMissionTypeFinish returns NoMission.
    claim.markClaimed = [this] {
        setIsCompleteTaskToday(true);
        setBigMissionGiftCanOpen(false);
        active_ = false;
        seam::ui::refresh("RefreshTaskUI");
        seam::ui::refresh("UpdateMapSaleProducts");
    };
    claim.rewards = getMissionRewardByIndex(kFinalChestRow);
    claim.onClose = std::move(onClose);
    return zorm::claimReward(std::move(claim));
}

// This setter and the three below write the store together with the field, under the keys load
// reads back.
void MissionSystem::setBigMissionGiftCanOpen(bool on) {
    bigGift_ = on;
    kv().setBoolForKey(kBigGiftKey, on);
}
void MissionSystem::setIsCanCollectMission(bool on) {
    canCollect_ = on;
    kv().setBoolForKey(kCanCollectKey, on);
}
void MissionSystem::setIsCompleteTaskToday(bool on) {
    completeToday_ = on;
    kv().setBoolForKey(kCompleteTodayKey, on);
}
void MissionSystem::setIsAlredyShowHand(bool on) {
    handShown_ = on;
    kv().setBoolForKey(kHandShownKey, on);
}

// With nothing stored, the flags start as false and the chest flag is reset as well. Text with
// fewer than three parts leaves the flags as they were.
void MissionSystem::readVedioData() {
    const std::string stored = kv().getStringForKey(kVideoKey, "");
    if (stored.empty()) {
        for (int g = 0; g < kGroups; ++g)
            videoRefresh_[g] = false;
        saveVedioData();
        setBigMissionGiftCanOpen(false);
        return;
    }
    auto parts = Tools::splitLines(stored, '-');
    // Guards the indexing below, so it has to be kept in step with kGroups.
    if (parts.size() > 2)
        for (int g = 0; g < kGroups; ++g)
            videoRefresh_[g] = parts[static_cast<std::size_t>(g)] == "true";
    saveVedioData();
}

void MissionSystem::saveVedioData() {
    std::string text;
    for (int g = 0; g < kGroups; ++g)
        text += std::string(boolText(videoRefresh_[g])) + "-";
    kv().setStringForKey(kVideoKey, text);
}

void MissionSystem::cleanVedioRefresh() {
    for (int g = 0; g < kGroups; ++g)
        videoRefresh_[g] = false;
    saveVedioData();
}

// Reading clears the flag, so each completion is reported once; two completions between calls give
// a single true.
bool MissionSystem::takeNewCompletion() {
    const bool was = newCompletion_;
    newCompletion_ = false;
    return was;
}

// Returns the pieces booked since the last call and starts again from 0.
int MissionSystem::takeCollectedShown() {
    const int was = collectedShown_;
    collectedShown_ = 0;
    return was;
}

// Below the unlock level, or with no active missions, nothing changes. The first entry past that
// switches collecting on for good in the store; until then changeMissionTypeFinish and collectEle
// ignore what happens.
void MissionSystem::onMapEntry(int unlockedLevel) {
    if (unlockedLevel < kUnlockLevel || !active_)
        return;
    if (!canCollect_)
        setIsCanCollectMission(true);
    clearEle();
}
