// The pulls and posts of the three boards and their record counts, the rise on the global board and the lists'
// accessors. All replies arrive on the main thread, where the forms read the lists, so a list is rebuilt whole within
// one reply.

#include "Classes/features/ranking/RankBoards.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include "engine/core/Random.h"
#include "engine/io/Store.h"

#include <algorithm>

namespace zorm {

namespace {

// These strings are keys in the persistent key-value store, so renaming one would leave the value
// already saved under the old name unread.
constexpr const char* kKeyGlobalCount = "GlobalRankCount";
constexpr const char* kKeyVipCount = "VIPRankCount";
constexpr const char* kKeyLastRank = "LastRank";
constexpr const char* kKeyNeedCheckRank = "NeedCheckRankFlag";
constexpr const char* kKeyRankRise = "HowManyRankUP";
constexpr const char* kKeyShowRankChange = "IsNeedShowRankChangeForm";
constexpr const char* kKeyReadRankFromFile = "ReadRankFromFileFlag";
constexpr const char* kKeyShowLevelScoreRank = "ShowLevelScoreRank";

eng::KeyValueStore& store() {
    return eng::KeyValueStore::getInstance();
}

// Whatever is not Global maps to the VIP key, so callers must turn Friends away first, or it would
// read and overwrite the VIP count.
const char* countKey(RankType type) {
    return type == RankType::Global ? kKeyGlobalCount : kKeyVipCount;
}

void broadcast(const char* name) {
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(name, false);
}

} // namespace

// Function-local static, built on the first call and shared by all callers. Its members are
// optional functions, and the methods below test each one before calling it.
RankWorld& rankWorld() {
    static RankWorld world;
    return world;
}

bool RankBoards::isLogin() const {
    if (rankWorld().isLogin)
        return rankWorld().isLogin();
    return bridge::host().isLogin();
}

// The reader and the writer each check their own function in the world and fall back to ownFlags_.
// The two have to be supplied together, otherwise a flag would be written in one place and read
// from another.
bool RankBoards::needFlag(NeedFlag flag) const {
    if (rankWorld().needFlag)
        return rankWorld().needFlag(flag);
    return ownFlags_[flag];
}

void RankBoards::setNeedFlag(NeedFlag flag, bool value) {
    if (rankWorld().setNeedFlag)
        rankWorld().setNeedFlag(flag, value);
    else
        ownFlags_[flag] = value;
}

int RankBoards::avatarIconCount() const {
    return static_cast<int>(DataServerManager::getInstance().getIconTable().size());
}

// The score of a reply packs level and stars into one number, and the two helpers unpack it.
RankingInfo RankBoards::rowFromReply(const zq::LeaderBoardData& data, int icons) {
    RankingInfo row;
    row.rank = data.rank;
    row.userId = data.userId;
    row.countryCode = data.countryCode;
    row.nickname = data.nickname;
    row.level = getLevelFromPullData(data.score);
    row.stars = getStarsFromPullData(data.score);
    row.extraInfo = praseExtraInfo(data.extraData);
    // Icon 0 means none was given, so a random one from 1 to icons - 1 is used: with 5 icons, the
    // remainder by 4 plus 1 gives 1 to 4. The test for more than one icon also keeps the remainder
    // from dividing by zero.
    if (row.extraInfo.iconId == 0 && icons > 1)
        row.extraInfo.iconId = static_cast<int32_t>(eng::random::lrand48() % (icons - 1) + 1);
    return row;
}

// Replaces the board's list with a fresh page. A failed or empty reply leaves both the old rows
// and the need flag untouched, so a later pull asks again.
void RankBoards::requestRankDatas(RankType type, int start, int end, int period) {
    if (type == RankType::Friends)
        return;
    const int busy = type == RankType::Global ? kBusyGlobal : kBusyVip;
    if (busy_.count(busy))
        return;
    // The mark is set before the call, so a second request for the same board is dropped until the
    // reply arrives.
    busy_.insert(busy);
    const int icons = avatarIconCount();
    DataServerManager::getInstance().pullRankData(
        type == RankType::Global ? kGlobalTag : kVipTag, static_cast<zq::LeaderBoradType>(period), start, end,
        [this, type, busy, icons](bool ok, const std::string&, const std::vector<zq::LeaderBoardData>& reply) {
            // Erased ahead of the early return, because a failed reply would otherwise block this
            // board's pulls for good.
            busy_.erase(busy);
            if (!ok || reply.empty())
                return;
            auto& list = rows_[index(type)];
            list.clear();
            for (const auto& data : reply)
                list.push_back(rowFromReply(data, icons));
            if (type == RankType::Global) {
                setRankUp(list.front().rank);
                setNeedFlag(kPullGlobal, false);
            } else {
                setNeedFlag(kPullVip, false);
            }
            saveRankToFile(type, list);
            downloadRowPictures(list, 0);
            refreshIfShown(type);
        });
}

// Extends the list already held instead of replacing it. It shares the busy mark with
// requestRankDatas, so a page cannot be appended while a full rebuild of the same board is under
// way.
void RankBoards::requestRankDatasByStage(RankType type, int start, int end, int period) {
    if (type == RankType::Friends || !isLogin())
        return;
    const int busy = type == RankType::Global ? kBusyGlobal : kBusyVip;
    if (busy_.count(busy))
        return;
    busy_.insert(busy);
    end = std::min(end, kMaxRank);
    const int icons = avatarIconCount();
    DataServerManager::getInstance().pullRankData(
        type == RankType::Global ? kGlobalTag : kVipTag, static_cast<zq::LeaderBoradType>(period), start, end,
        [this, type, busy, start, icons](bool ok, const std::string&, const std::vector<zq::LeaderBoardData>& reply) {
            busy_.erase(busy);
            if (!ok || reply.empty())
                return;
            auto& list = rows_[index(type)];
            // The old size is taken before rows are added, so that the picture download can start
            // at the first new row.
            const std::size_t before = list.size();
            // The first row repeats the last one held; a row joins only where its place says it belongs.
            for (std::size_t i = 1; i < reply.size(); ++i) {
                // With 50 rows held and start 49, a row of rank 1 fits because 1 + 49 is 50; the
                // list then has 51 rows and rank 2 fits next. A repeated row fails the test, and
                // after a gap the higher ranks fail too, since the size stops growing.
                if (reply[i].rank + start == static_cast<int>(list.size()))
                    list.push_back(rowFromReply(reply[i], icons));
            }
            downloadRowPictures(list, before);
            broadcast(kReInitRankHeight);
            if (type == RankType::Vip) {
                setNeedFlag(kPullVip, false);
            } else {
                setRankUp(reply.front().rank);
                setNeedFlag(kPullGlobal, false);
            }
            saveRankToFile(type, list);
        });
}

// Asks for more only when the index is one past the rows held and the stored count reaches that
// far. With 50 rows held and a count of 120, index 50 requests from 49, one row back, which gives
// the overlap the append step skips.
void RankBoards::pullRankDynamic(RankType type, int index) {
    if (type == RankType::Friends)
        return;
    const int held = static_cast<int>(rows(type).size());
    if (index == held && rankCount(type) >= index)
        requestRankDatasByStage(type, index - 1, index + kPageRows - 1, 0);
}

int RankBoards::rankCount(RankType type) const {
    if (type == RankType::Friends)
        return 0;
    return store().getIntegerForKey(countKey(type), 0);
}

void RankBoards::requestRankRecordCount() {
    const struct {
        RankType type;
        NeedFlag need;
        int busy;
        const char* tag;
    } boards[] = {{RankType::Global, kCountGlobal, kBusyCountGlobal, kGlobalTag},
                  {RankType::Vip, kCountVip, kBusyCountVip, kVipTag}};
    // The callback captures b by value, since the boards array is gone once this method returns
    // and the reply may come later.
    for (const auto& b : boards) {
        if (!needFlag(b.need) || busy_.count(b.busy))
            continue;
        busy_.insert(b.busy);
        DataServerManager::getInstance().getRecordCount(
            zq::LeaderBoradType::AllTime, b.tag, [this, b](bool ok, int count) {
                busy_.erase(b.busy);
                if (!ok)
                    return;
                // A negative count is stored as 0. The need flag is cleared only on success, so a
                // failed count is requested again at the next call.
                store().setIntegerForKey(countKey(b.type), std::max(count, 0));
                setNeedFlag(b.need, false);
            });
    }
}

bool RankBoards::isRankCountBiggerMaxCount(RankType type) const {
    return rankCount(type) > kMaxCountShown;
}

// Drops the rows and the stored count together but leaves the need flags alone, so this does not
// by itself cause a new pull or count.
void RankBoards::resetRankCountBiggerMaxCount(RankType type) {
    if (type == RankType::Friends)
        return;
    rows_[index(type)].clear();
    store().setIntegerForKey(countKey(type), 0);
}

void RankBoards::postToAllRank() {
    if (!needFlag(kPostScore) || busy_.count(kBusyPost))
        return;
    busy_.insert(kBusyPost);
    auto& levels = LevelManager::getInstance();
    DataServerManager::getInstance().postRankScore(
        dataToPost(levels.getUnlockLevelId(), levels.countTotalStarNum()), kGlobalTag, zq::LeaderBoradType::AllTime,
        [this](bool ok, const std::string& message) {
            // A refusal because the score is not higher settles the debt as well, as posting the
            // same score again would change nothing. Any other failure keeps the flag for a later
            // try.
            if (ok || message == kScoreNotHigher)
                setNeedFlag(kPostScore, false);
            busy_.erase(kBusyPost);
        },
        true, false);
}

void RankBoards::pullFromAllRank(bool fromFile, std::function<void()>) {
    // Global board: the score first when it is owed, and the first page only after it went up.
    if (!needFlag(kPostScore)) {
        if (needFlag(kPullGlobal))
            requestRankDatas(RankType::Global, 0, kPageRows, 0);
        else if (fromFile)
            rows_[index(RankType::Global)] = readRankFromFile(RankType::Global);
    } else if (!busy_.count(kBusyPost)) {
        // The same mark guards postToAllRank, so the two methods never have two score posts in
        // flight at once.
        busy_.insert(kBusyPost);
        auto& levels = LevelManager::getInstance();
        DataServerManager::getInstance().postRankScore(
            dataToPost(levels.getUnlockLevelId(), levels.countTotalStarNum()), kGlobalTag, zq::LeaderBoradType::AllTime,
            [this](bool ok, const std::string& message) {
                if (ok || message == kScoreNotHigher) {
                    setNeedFlag(kPostScore, false);
                    if (needFlag(kPullGlobal))
                        requestRankDatas(RankType::Global, 0, kPageRows, 0);
                }
                busy_.erase(kBusyPost);
            },
            true, false);
    }

    // VIP board: a row owed removal goes first; when that fails the board waits for the next pull.
    if (needFlag(kDeleteVipRow)) {
        // The flag is cleared only when the deletion succeeds, so a failed one is tried again by
        // the next call.
        DataServerManager::getInstance().deleteUserRankData(DataServerManager::getInstance().getOwnSocialInfo().id,
                                                            kVipTag, zq::LeaderBoradType::AllTime,
                                                            [this, fromFile](bool ok, const std::string&) {
                                                                if (!ok)
                                                                    return;
                                                                setNeedFlag(kDeleteVipRow, false);
                                                                // Has to be set before pullVipStep, which reads it:
                                                                // this forces a pull from the service instead of a
                                                                // read of saved rows that may still include the
                                                                // deleted one.
                                                                setNeedFlag(kPullVip, true);
                                                                pullVipStep(fromFile);
                                                            });
    } else {
        pullVipStep(fromFile);
    }

    if (needFlag(kPullFriends))
        pullFriendsRankInfo();
    else if (fromFile)
        rows_[index(RankType::Friends)] = readRankFromFile(RankType::Friends);

    if (!store().getBoolForKey(kKeyReadRankFromFile, false))
        store().setBoolForKey(kKeyReadRankFromFile, true);
}

// Shared by the direct path and the deletion's reply, so both choose between service and file in
// the same way.
void RankBoards::pullVipStep(bool fromFile) {
    if (needFlag(kPullVip))
        requestRankDatas(RankType::Vip, 0, kPageRows, 0);
    else if (fromFile)
        rows_[index(RankType::Vip)] = readRankFromFile(RankType::Vip);
}

// Raises every flag before pulling, because the pulls consult them. That includes the score post
// and the VIP row's deletion, so both run again ahead of their boards' pages. Busy marks stay, so
// a request in flight is not doubled.
void RankBoards::runPullRankAgain() {
    for (int flag = 0; flag < kNeedFlagCount; ++flag)
        setNeedFlag(static_cast<NeedFlag>(flag), true);
    resetCaches();
    requestRankRecordCount();
    pullFromAllRank(true, nullptr);
}

void RankBoards::resetCaches() {
    for (auto& list : rows_)
        list.clear();
    levelScores_.clear();
}

// Returns null for an unknown board or an index outside the list. The pointer leads into the
// vector, so it must not be kept past the next reply or reset, which may rebuild or grow the list.
const RankingInfo* RankBoards::getRankInfo(int type, int index) const {
    if (type < 0 || type > 2 || index < 0)
        return nullptr;
    const auto& list = rows_[static_cast<std::size_t>(type)];
    return static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

int RankBoards::getRankSize(int type) const {
    if (type < 0 || type > 2)
        return 0;
    return static_cast<int>(rows_[static_cast<std::size_t>(type)].size());
}

// Builds the player's row from local account and level data, so it needs no reply from the
// service; the caller supplies the rank. The local nickname stands in when the social name is
// empty.
RankingInfo RankBoards::getSelfRankInfo(int rank) const {
    const auto& account = DataServerManager::getInstance();
    const auto& levels = LevelManager::getInstance();
    RankingInfo row;
    row.rank = rank;
    row.userId = account.getOwnSocialInfo().id;
    row.countryCode = account.getCountryCode();
    row.nickname =
        account.getOwnSocialInfo().name.empty() ? account.getLocalRecord().nickname : account.getOwnSocialInfo().name;
    row.level = levels.getUnlockLevelId();
    row.stars = levels.countTotalStarNum();
    row.extraInfo.flag = false;
    row.extraInfo.iconId = account.getIconAndIconFrameInfo().currentIcon;
    row.extraInfo.frameId = account.getIconAndIconFrameInfo().currentFrame;
    row.extraInfo.pictureUrl = account.getOwnSocialInfo().pictureUrl;
    return row;
}

void RankBoards::refreshIfShown(RankType type) const {
    if (shown_ == type)
        broadcast(kRefreshRankUI);
}

// The first rank seen is only stored as a baseline, with 0 meaning none. If 120 is held and 100
// arrives, the rise is 20; a fall from 100 to 130 gives -30. The check flag then goes off, so
// later calls return at once until it is set again.
void RankBoards::setRankUp(int rank) {
    if (!store().getBoolForKey(kKeyNeedCheckRank, true))
        return;
    const int previous = store().getIntegerForKey(kKeyLastRank, 0);
    store().setIntegerForKey(kKeyLastRank, rank);
    if (previous != 0) {
        store().setIntegerForKey(kKeyRankRise, previous - rank);
        store().setBoolForKey(kKeyNeedCheckRank, false);
        // An unchanged rank is not announced, except for first place, which is shown even when it
        // is merely kept.
        store().setBoolForKey(kKeyShowRankChange, previous == 1 || rank != previous);
    }
}

// Putting the last rank back to 0 makes the next checked rank a new baseline instead of a change.
// The check flag itself is not touched here.
void RankBoards::resetRankUP() {
    store().setBoolForKey(kKeyShowRankChange, false);
    store().setIntegerForKey(kKeyLastRank, 0);
    store().setIntegerForKey(kKeyRankRise, store().getIntegerForKey(kKeyRankRise, 0));
}

bool RankBoards::isShowLevelScoreRank() const {
    return store().getBoolForKey(kKeyShowLevelScoreRank, true);
}

void RankBoards::setShowLevelScoreRank(bool show) {
    store().setBoolForKey(kKeyShowLevelScoreRank, show);
}

} // namespace zorm
