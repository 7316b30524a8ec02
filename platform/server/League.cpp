// The round-robin league. Each player has one round at a time: a group of made-up rivals picked for that round,
// whose points grow steadily with the server clock towards totals drawn for the round. A finished round stays as
// it ended, through pulls and pushes, until the player asks for the next one, so its award is never lost.

#include "platform/server/Handlers.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

namespace qbserver::handlers {

namespace {

constexpr int64_t kMaxPoints = 1'000'000'000;
constexpr int kConflict = 409;

struct Round {
    int level = kLowestLeague;
    int64_t number = 0; // rounds played before this one; picks the kind of points and the rivals
    int64_t start = 0;
    int64_t length = 0;
    int64_t count = 0; // the player's total
    std::string uinfo = "{}";

    bool finished(int64_t now) const { return now > start + length; }
};

struct Member {
    std::string uid;
    int64_t count = 0;
    bool self = false;
    int64_t target = 0; // a rival's total at the end of the round; orders rivals with equal points
};

std::optional<Round> loadRound(const Context& ctx, const std::string& uid) {
    Statement s(ctx.db, "SELECT level, round, start, length, count, uinfo FROM league WHERE uid = ?1");
    if (!s.bind(uid).step())
        return std::nullopt;
    return Round{static_cast<int>(s.integer(0)), s.integer(1), s.integer(2), s.integer(3), s.integer(4), s.text(5)};
}

void saveRound(const Context& ctx, const std::string& uid, const Round& r) {
    Statement(ctx.db, "INSERT INTO league(uid, level, round, start, length, count, uinfo) "
                      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(uid) DO UPDATE SET level = ?2, round = ?3, "
                      "start = ?4, length = ?5, count = ?6, uinfo = ?7")
        .bind(uid, r.level, r.number, r.start, r.length, r.count, r.uinfo)
        .run();
}

Round startRound(const Context& ctx, int level, int64_t number) {
    Round r;
    r.level = std::clamp(level, kLowestLeague, kHighestLeague);
    r.number = number;
    r.start = ctx.now;
    r.length = ctx.config.league.roundLength;
    return r;
}

// The round stored for the player, or a first one in the lowest league.
Round currentRound(const Context& ctx, const std::string& uid) {
    if (auto r = loadRound(ctx, uid))
        return *r;
    Round r = startRound(ctx, kLowestLeague, 0);
    saveRound(ctx, uid, r);
    return r;
}

int roundType(const LeagueRules& rules, const Round& r) {
    return rules.types[static_cast<size_t>(r.number % static_cast<int64_t>(rules.types.size()))];
}

// The group in ranking order; the player ranks above rivals with the same points.
std::vector<Member> standings(const Context& ctx, const std::string& uid, const Round& round) {
    const Config& c = ctx.config;
    const LeagueRules& rules = c.league;
    const int type = roundType(rules, round);
    const auto points = std::find_if(rules.rivalPoints.begin(), rules.rivalPoints.end(),
                                     [&](const LeagueRules::Points& p) { return p.type == type; });
    const double boost = rules.levelBoost[static_cast<size_t>(round.level - kLowestLeague)];
    const int64_t elapsed = std::clamp<int64_t>(ctx.now - round.start, 0, round.length);

    uint64_t state = stableHash(uid + "#" + std::to_string(round.number));
    std::vector<size_t> pool(c.rivals.size());
    std::iota(pool.begin(), pool.end(), size_t{0});
    std::vector<Member> group{{uid, round.count, true, 0}};
    for (int i = 0; i + 1 < rules.groupSize; ++i) {
        const size_t pick = i + nextRandom(state) % (pool.size() - static_cast<size_t>(i));
        std::swap(pool[static_cast<size_t>(i)], pool[pick]);
        const Rival& rival = c.rivals[pool[static_cast<size_t>(i)]];
        if (rival.uid == uid)
            continue; // a player whose id looks like a rival's is never in a group twice
        const int64_t drawn = points->min + static_cast<int64_t>(nextRandom(state) % (points->max - points->min + 1));
        const auto target = static_cast<int64_t>(std::llround(static_cast<double>(drawn) * boost));
        group.push_back({rival.uid, round.length > 0 ? target * elapsed / round.length : target, false, target});
    }
    std::stable_sort(group.begin(), group.end(), [](const Member& a, const Member& b) {
        if (a.count != b.count)
            return a.count > b.count;
        if (a.self != b.self)
            return a.self;
        return a.target > b.target;
    });
    return group;
}

const LeagueReward* rewardFor(const LeagueRules& rules, int place) {
    for (const auto& r : rules.rewards)
        if (place >= r.first && place <= r.last)
            return &r;
    return nullptr;
}

// The league the player plays next from a 0-based final place: the same rule as the table's arrows.
int nextLevel(const LeagueRules& rules, int level, int place) {
    bool up = false;
    bool down = false;
    if (level >= kHighestLeague) {
        down = place >= rules.topDown;
    } else if (level <= kLowestLeague) {
        up = place < rules.lowUp;
    } else {
        up = place < rules.middleUp;
        down = place >= rules.middleDown;
    }
    return std::clamp(level + (up ? 1 : 0) - (down ? 1 : 0), kLowestLeague, kHighestLeague);
}

Reply roundReply(const Context& ctx, const std::string& uid, const Round& round) {
    const LeagueRules& rules = ctx.config.league;
    const auto group = standings(ctx, uid, round);
    json::Out out;
    out.startStatus(kStatusOk);
    out.member("countdown", round.start + round.length - ctx.now);
    out.member("level", round.level);
    out.member("type", roundType(rules, round));
    out.key("data");
    out.w().StartArray();
    for (size_t i = 0; i < group.size(); ++i) {
        out.w().StartObject();
        out.member("uid", group[i].uid);
        out.member("count", group[i].count);
        out.key("award");
        if (const LeagueReward* reward = rewardFor(rules, static_cast<int>(i) + 1))
            writeGoods(out, reward->goods);
        else
            writeGoods(out, {});
        out.w().EndObject();
    }
    out.w().EndArray();
    out.key("rewards");
    out.w().StartArray();
    for (const auto& r : rules.rewards) {
        out.w().StartObject();
        out.member("rs_ceil", std::to_string(r.first));
        out.member("rs_lower", std::to_string(r.last));
        out.w().EndObject();
    }
    out.w().EndArray();
    out.key("rise_setting");
    out.w().StartObject();
    out.member("top_down", rules.topDown);
    out.member("low_up", rules.lowUp);
    out.member("middle_up", rules.middleUp);
    out.member("middle_down", rules.middleDown);
    out.w().EndObject();
    out.w().EndObject();
    return {200, out.str()};
}

} // namespace

Reply leaguePull(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    return roundReply(ctx, uid, currentRound(ctx, uid));
}

// The pushed count is the player's total for the round. Once the round is over its standings are final, so later
// points are not taken.
Reply leaguePush(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    const int64_t count = form.integer("count", 0, kMaxPoints);
    const std::string uinfo = form.jsonObject("uinfo", kMaxInfoBytes);
    Round round = currentRound(ctx, uid);
    if (!round.finished(ctx.now))
        round.count = count;
    round.uinfo = uinfo;
    saveRound(ctx, uid, round);
    return roundReply(ctx, uid, round);
}

Reply leagueNext(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    const auto held = loadRound(ctx, uid);
    if (!held)
        return leaguePull(ctx, form);
    if (!held->finished(ctx.now))
        throw BadRequest("the round is still running", kConflict);
    const auto group = standings(ctx, uid, *held);
    const auto self = std::find_if(group.begin(), group.end(), [](const Member& m) { return m.self; });
    const int place = static_cast<int>(self - group.begin());
    Round next = startRound(ctx, nextLevel(ctx.config.league, held->level, place), held->number + 1);
    next.uinfo = held->uinfo;
    saveRound(ctx, uid, next);
    return roundReply(ctx, uid, next);
}

} // namespace qbserver::handlers
