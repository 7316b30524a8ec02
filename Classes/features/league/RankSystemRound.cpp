// The league's round on the client: names, the own place, points, time left and the award.

#include "Classes/features/league/RankSystem.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/net/Network.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace {

using Id = GameDataKeyId;

// The name order stays the same for 48 hours.
constexpr int kNameSeedSeconds = 172799;

int nowSeconds() {
    return static_cast<int>(eng::clock::nowSeconds());
}

GameData::FeatureFields& stored() {
    return GameData::getInstance().features();
}

bool oneHourKind(int kind) {
    return RewardInfo::isOneHourKind(static_cast<ItemType>(kind));
}

} // namespace

// Assigning a default UserInfo replaces only the inherited round data. The class's own fields are
// cleared one by one below, so a field added later needs its own line here.
void RankSystem::reset() {
    static_cast<UserInfo&>(*this) = UserInfo{};
    roundStart_ = selfRank_ = 0;
    names_.clear();
    namePool_.clear();
    firstOpenCache_ = true;
    ownPoints = lastAddedPoints = colourBombs = 0;
    tripled = redDot = false;
}

// Fills namePool_ with a permutation of the first `count` names of the list. The order depends
// only on the seed, so a stored seed gives the same names again after a restart.
void RankSystem::initNames(bool reseed, int count) {
    int seed = stored().leagueNameSeed;
    const auto names = zorm::DataServerManager::getRandNameVec();
    // The list must be strictly longer than `count`. Otherwise the old pool and the stored seed
    // stay as they are.
    if (count < 1 || static_cast<int>(names.size()) <= count)
        return;
    namePool_.assign(static_cast<std::size_t>(count), std::string());
    const int now = nowSeconds();
    // With a seed of 1000, a call at 173799 is 172799 seconds later and keeps the order. One
    // second later the difference is 172800 and a new seed is stored.
    if (now - seed > kNameSeedSeconds || reseed) {
        seed = now;
        stored().leagueNameSeed = seed;
        GameData::getInstance().storeFeatureKey(Id::LeagueNameSeed);
    }
    eng::random::srand48(seed);
    std::set<int> drawn;
    for (int i = 0; i < count; ++i) {
        int index = 0;
        // An index already drawn is drawn again. The loop ends because 0 to count - 1 holds
        // exactly as many indexes as are needed. Each redraw uses up a random number, so a change
        // to this loop changes the order a stored seed gives.
        do {
            index = static_cast<int>(eng::random::lrand48() % count);
        } while (drawn.count(index) != 0);
        drawn.insert(index);
        namePool_[static_cast<std::size_t>(i)] = names[static_cast<std::size_t>(index)];
    }
    // srand48 seeds a shared generator. Seeding it with the time keeps later draws elsewhere from
    // repeating the sequence of the stored name seed.
    eng::random::srand48(now);
}

// The player's id is looked for in the whole group, not only as far as the name pool reaches.
void RankSystem::initAddInfo() {
    roundStart_ = nowSeconds();
    // The last place stands in until the player's id is found. An empty group gives -1, which the
    // check below and getAward() both catch.
    selfRank_ = static_cast<int>(data.size()) - 1;
    const std::string self = Network::getInstance().getAppConfig().userId;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i < namePool_.size())
            names_[data[i].uid] = namePool_[i];
        if (data[i].uid == self)
            selfRank_ = static_cast<int>(i);
    }
    // This comes after the loop because the loop may have given the player's id a name from the
    // pool.
    names_[self] = kPlayerName;
    if (selfRank_ >= 0) {
        auto& member = data[static_cast<std::size_t>(selfRank_)];
        // If the id was not in the group, the last row becomes the player's own: it takes the id,
        // and its count becomes ownPoints.
        member.uid = self;
        ownPoints = member.count;
    }
}

std::string RankSystem::getUserNameByID(const std::string& uid) const {
    auto it = names_.find(uid);
    return it == names_.end() ? std::string() : it->second;
}

bool RankSystem::isSelf(const std::string& uid) {
    return uid == Network::getInstance().getAppConfig().userId;
}

int RankSystem::getRemainingTime() const {
    // `countdown` counts from the moment initAddInfo() set roundStart_. With a countdown of 600,
    // the result 45 seconds later is 555, and it goes below zero once the time is over.
    return countdown + roundStart_ - nowSeconds();
}

std::string RankSystem::getCntDown() const {
    return TimeSystem::formatTime(getRemainingTime(), true, false, false, false, true);
}

std::vector<RewardInfo> RankSystem::getAward() const {
    std::vector<RewardInfo> award;
    // A place outside the group, such as the -1 of an empty one, gives an empty award.
    if (selfRank_ < 0 || selfRank_ >= static_cast<int>(data.size()))
        return award;
    for (const auto& [kind, count] : data[static_cast<std::size_t>(selfRank_)].award)
        award.emplace_back(static_cast<ItemType>(kind), count, oneHourKind(kind));
    return award;
}

// The league table compares zero-based places with this number to decide which rows get a place
// mark. Without rewards it is 0.
int RankSystem::getAwardNum() const {
    int most = 0;
    for (const auto& place : rewards)
        most = std::max(most, place.second);
    return most;
}

// Points count only if their kind is the one this round collects, so settleWin() can offer every
// kind without checking. lastAddedPoints keeps the plain number and `tripled` the factor: 4
// tripled points leave 4 there and add 12 to ownPoints.
void RankSystem::addRankScore(RankCircle kind, int points, bool triple) {
    if (static_cast<int>(kind) != type)
        return;
    tripled = triple;
    lastAddedPoints = points;
    ownPoints += points * (triple ? 3 : 1);
}

void RankSystem::settleWin(bool newestFirstWin, int newStars, bool triple) {
    if (!isLeagueOpen())
        return;
    if (newestFirstWin)
        addRankScore(RankCircle::NewestLevels, 1, triple);
    if (newStars > 0)
        addRankScore(RankCircle::Stars, newStars, triple);
    if (colourBombs > 0)
        addRankScore(RankCircle::ColourBombs, colourBombs, triple);
    // The push follows the scoring so that it comes after ownPoints has changed. It also runs when
    // no kind scored.
    pushRoundRobinData();
}

// The dot is only raised here, on the exact level that opens the league; a higher level leaves it
// as it was.
void RankSystem::setFristRed(int unlockedLevel) {
    if (unlockedLevel == UserProperties::getInstance().roundRobinLevel)
        redDot = true;
}

bool RankSystem::isFirstOpenRank() {
    // The cache follows the stored flag only when this is called. setFirstOpenRank() leaves the
    // cache alone, so it keeps the last answer given.
    firstOpenCache_ = stored().leagueFirstOpen;
    return firstOpenCache_;
}

void RankSystem::setFirstOpenRank(bool first) {
    stored().leagueFirstOpen = first;
    GameData::getInstance().storeFeatureKey(Id::LeagueFirstOpen);
}

UserInfoRemote RankSystem::ownUserInfo() {
    auto& account = zorm::DataServerManager::getInstance();
    UserInfoRemote info;
    info.countryCode = account.getCountryCode();
    info.name = account.getLocalRecord().nickname;
    info.checkedId = account.getIconAndIconFrameInfo().currentIcon;
    return info;
}

const std::string& RankSystem::pendingAward() const {
    return stored().leaguePendingAward;
}

// Writes each reward as "kind-number,": 3 of kind 2 and 1 of kind 5 become "2-3,5-1,". An empty
// list writes an empty text, which claimPending() takes as already claimed.
void RankSystem::setPending(const std::vector<RewardInfo>& award) {
    std::string text;
    for (const auto& r : award)
        text += fmt::format("{}-{},", static_cast<int>(r.item), r.num);
    stored().leaguePendingAward = text;
    GameData::getInstance().storeFeatureKey(Id::LeaguePendingAward);
}

zorm::ClaimResult RankSystem::claimPending(bool show) {
    std::vector<RewardInfo> award;
    stringToReward(pendingAward(), award);
    // The stored text has no limited flag, so it is worked out again from the kind, by the same
    // rule as in getAward().
    for (auto& r : award)
        r.limited = oneHourKind(r.item);
    zorm::RewardClaim claim;
    // The stored text is both the award and its mark: it counts as claimed once empty, and
    // claiming empties it.
    claim.isClaimed = [this] { return pendingAward().empty(); };
    claim.markClaimed = [this] { setPending({}); };
    claim.rewards = std::move(award);
    claim.show = show;
    return zorm::claimReward(std::move(claim));
}

void RankSystem::collectFinishedRound(std::function<void(bool, int, int)> done) {
    if (data.empty() || !isLeagueFinish()) {
        if (done)
            done(false, selfRank_, level);
        return;
    }
    // Place and level are copied before the next round is requested, so `done` reports the
    // finished round whatever the members hold by then.
    const int oldRank = selfRank_;
    const int oldLevel = level;
    // The award is stored while `data` still holds the finished round. If the request fails,
    // nothing is claimed here and the text stays for a later claimPending().
    setPending(getAward());
    nextRoundRobin([this, oldRank, oldLevel, done = std::move(done)](bool ok) {
        if (ok)
            claimPending(true);
        if (done)
            done(ok, oldRank, oldLevel);
    });
}
