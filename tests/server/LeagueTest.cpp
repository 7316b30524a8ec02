// League rounds: the group, totals, the finished round kept until the next, and promotion by the table's rule.

#include "ServerHarness.h"

#include <algorithm>
#include <set>
#include <vector>

namespace servertest {
namespace {

constexpr int64_t kRound = 24 * kHour;
constexpr size_t kGroup = 6;

struct Member {
    std::string uid;
    int64_t count;
    std::vector<std::pair<std::string, std::string>> award;
};

class League : public ServerTest {
protected:
    rapidjson::Document call(const std::string& what, const std::string& uid = "u1", const std::string& extra = "") {
        return postJson("/Roundrobin/" + what, "&appid=1001&uid=" + uid + extra);
    }
    rapidjson::Document push(int64_t count, const std::string& uid = "u1") {
        return call("pushRoundRobinData", uid,
                    "&count=" + std::to_string(count) + R"(&uinfo={"countryCode":"GB","name":"Ann","checkedId":2})");
    }

    static std::vector<Member> members(const rapidjson::Document& doc) {
        std::vector<Member> out;
        for (const auto& m : doc["data"].GetArray()) {
            Member member{text(m["uid"]), m["count"].GetInt64(), {}};
            for (const auto& g : m["award"].GetArray())
                member.award.emplace_back(text(g["goods_id"]), text(g["goods_num"]));
            out.push_back(std::move(member));
        }
        return out;
    }
    static size_t placeOf(const std::vector<Member>& group, const std::string& uid) {
        const auto it = std::find_if(group.begin(), group.end(), [&](const Member& m) { return m.uid == uid; });
        EXPECT_NE(it, group.end()) << "the group must hold " << uid;
        return static_cast<size_t>(it - group.begin());
    }
};

TEST_F(League, ARoundRunsAndIsKeptFinishedUntilTheNextIsAskedFor) {
    auto doc = call("pullRoundRobinData");
    EXPECT_EQ(doc["countdown"].GetInt64(), kRound);
    EXPECT_EQ(doc["level"].GetInt(), 1);
    EXPECT_EQ(doc["type"].GetInt(), 1);
    const auto first = members(doc);
    ASSERT_EQ(first.size(), kGroup);
    EXPECT_EQ(first[placeOf(first, "u1")].count, 0);
    ASSERT_EQ(doc["rewards"].Size(), 2u);
    EXPECT_EQ(text(doc["rewards"][1]["rs_ceil"]), "2");
    EXPECT_EQ(text(doc["rewards"][1]["rs_lower"]), "3");
    const auto& rise = doc["rise_setting"];
    EXPECT_EQ(rise["top_down"].GetInt(), 4);
    EXPECT_EQ(rise["low_up"].GetInt(), 2);
    EXPECT_EQ(rise["middle_up"].GetInt(), 2);
    EXPECT_EQ(rise["middle_down"].GetInt(), 4);

    // The pushed count is the round's total, not an increment.
    push(5);
    auto group = members(push(7));
    EXPECT_EQ(group[placeOf(group, "u1")].count, 7);

    // Rivals gain points as the round goes on, towards their totals.
    clock_.advance(kRound / 2);
    const auto half = members(call("pullRoundRobinData"));
    int64_t rivalPoints = 0;
    for (const auto& m : half) {
        if (m.uid != "u1") {
            EXPECT_LE(m.count, 500);
            rivalPoints += m.count;
        }
    }
    EXPECT_GT(rivalPoints, 0);
    push(5000);

    clock_.advance(kRound / 2 + 1);
    doc = call("pullRoundRobinData");
    EXPECT_EQ(doc["countdown"].GetInt64(), -1);
    group = members(doc);
    std::set<std::string> uids, firstUids;
    for (size_t i = 0; i < kGroup; ++i) {
        uids.insert(group[i].uid);
        firstUids.insert(first[i].uid);
        if (i > 0) {
            EXPECT_GE(group[i - 1].count, group[i].count);
        }
    }
    EXPECT_EQ(uids, firstUids); // the same group all round
    ASSERT_EQ(placeOf(group, "u1"), 0u);
    const std::vector<std::pair<std::string, std::string>> prize{{"0", "30"}};
    EXPECT_EQ(group[0].award, prize);

    // Points pushed after the end do not count, and the result survives pulls, pushes and a restart.
    clock_.advance(3 * kDay);
    push(1);
    restart();
    doc = call("pullRoundRobinData");
    EXPECT_LT(doc["countdown"].GetInt64(), 0);
    group = members(doc);
    EXPECT_EQ(group[0].uid, "u1");
    EXPECT_EQ(group[0].count, 5000);
    EXPECT_EQ(group[0].award, prize);

    doc = call("nextRoundRobin");
    EXPECT_EQ(doc["countdown"].GetInt64(), kRound);
    EXPECT_EQ(doc["level"].GetInt(), 2);
    EXPECT_EQ(doc["type"].GetInt(), 2);
    group = members(doc);
    EXPECT_EQ(group[placeOf(group, "u1")].count, 0);

    // A running round cannot be skipped.
    const auto early = post("/Roundrobin/nextRoundRobin", "&appid=1001&uid=u1");
    ASSERT_TRUE(early);
    EXPECT_GE(early->status, 400);
    doc = call("pullRoundRobinData");
    EXPECT_EQ(doc["level"].GetInt(), 2);
    EXPECT_EQ(doc["type"].GetInt(), 2);
    EXPECT_EQ(doc["countdown"].GetInt64(), kRound);
}

// Level 1 only rises (place below low_up), level 4 only falls (place at top_down or below), the others rise below
// middle_up and fall from middle_down; places count from 0.
TEST_F(League, PromotionFollowsTheTablesRule) {
    struct Case {
        size_t place;
        int levelAfter;
    };
    const Case rounds[] = {
        {2, 1}, {1, 2},         // level 1: rises only below low_up
        {2, 2}, {3, 2}, {1, 3}, // level 2: rises below middle_up
        {4, 2}, {0, 3}, {0, 4}, // level 3: falls from middle_down
        {0, 4}, {3, 4}, {4, 3}, // level 4: never rises, falls from top_down
        {5, 2}, {4, 1}, {5, 1}, // and level 1 never falls
    };
    call("pullRoundRobinData");
    for (const auto& round : rounds) {
        // At the last second of the round the rivals hold their totals and the player's push still counts.
        clock_.advance(kRound);
        auto group = members(call("pullRoundRobinData"));
        std::vector<int64_t> rivals;
        for (const auto& m : group)
            if (m.uid != "u1")
                rivals.push_back(m.count);
        std::sort(rivals.rbegin(), rivals.rend());
        // With equal points the player ranks first, so matching the rival at `place` puts the player there.
        const int64_t points = round.place == 0 ? 5000 : round.place == kGroup - 1 ? 0 : rivals[round.place];
        ASSERT_TRUE(round.place == 0 || round.place == kGroup - 1 || rivals[round.place - 1] > rivals[round.place])
            << "rivals tie around place " << round.place;
        group = members(push(points));
        ASSERT_EQ(placeOf(group, "u1"), round.place);
        clock_.advance(1);
        EXPECT_EQ(call("nextRoundRobin")["level"].GetInt(), round.levelAfter) << "from place " << round.place;
    }
}

TEST_F(League, TheGroupHoldsACallerWhoseIdLooksLikeARivals) {
    const auto group = members(call("pullRoundRobinData", "r1003"));
    EXPECT_EQ(std::count_if(group.begin(), group.end(), [](const Member& m) { return m.uid == "r1003"; }), 1);
    EXPECT_LE(group.size(), kGroup);
}

} // namespace
} // namespace servertest
