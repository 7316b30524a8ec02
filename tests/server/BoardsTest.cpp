// Leaderboards: row order and pages, best scores, counts, deletion, friends and level scores.

#include "ServerHarness.h"

#include <algorithm>
#include <vector>

namespace servertest {
namespace {

// Scores on Rank_ALL are built by shifting a small number left by this many bits: 15 becomes 15 *
// 65536 = 983040 and 99 becomes 6488064, with the low 16 bits zero. The number is made 64 bits
// wide before the shift.
constexpr int kLevelShift = 16;

// One row of a getUserRakInfo reply, under the reply's own short keys: "r" is the place, or -1 for
// someone off the board, "u" the player and "s" the score. page() fills it by position, so the
// order of the members matters.
struct BoardRow {
    int r;
    std::string u;
    int64_t s;
    std::string nick;
};

// Every helper sends kAllTime, so what postScore() writes is what page() and count() read.
// Rank_ALL starts with five rivals and Rank_VIP starts empty, so a test that needs exact contents
// uses the latter.
class Boards : public ServerTest {
protected:
    // The nick is pasted into the JSON unescaped, so it must hold no quote or backslash. `extra`
    // goes unencoded to the end of the body and must bring its own "&", as in "&iscover=1". The
    // reply is returned unchecked, because some tests expect a refusal.
    rapidjson::Document postScore(const std::string& uid, int64_t score, const std::string& nick,
                                  const std::string& extra = "", const std::string& tag = "Rank_ALL") {
        const std::string uinfo = R"({"countryCode":"GB","nick":")" + nick + R"(","extraData":"0,2,0,,"})";
        return postJson("/rank/setRaktype?appid=1001",
                        "uid=" + uid + "&tag=" + tag + "&score=" + std::to_string(score) + "&uinfo=" + encode(uinfo) +
                            "&type=" + encode(kAllTime) + extra);
    }

    // On a board that has rows, index 0 of the result is the requester's own row and the ranked
    // places start at index 1, so the player can appear twice.
    std::vector<BoardRow> page(const std::string& uid, int start, int end, const std::string& tag = "Rank_ALL") {
        const auto doc = postJson("/rank/getUserRakInfo?appid=1001",
                                  "uid=" + uid + "&tag=" + tag + "&type=" + encode(kAllTime) +
                                      "&start=" + std::to_string(start) + "&end=" + std::to_string(end));
        // EXPECT and not ASSERT, since a fatal check can only be used in a function that returns
        // void.
        EXPECT_EQ(doc["status"].GetInt(), 1);
        std::vector<BoardRow> rows;
        for (const auto& row : doc["data"].GetArray()) {
            // The profile is JSON text inside a JSON string, so it needs a parse of its own.
            rapidjson::Document info;
            info.Parse(row["i"].GetString()); // the game drops a row whose "i" does not parse
            EXPECT_TRUE(info.IsObject()) << row["i"].GetString();
            // The object test is repeated because the EXPECT above does not stop the loop, and
            // asking a value that is no object for a member would trip rapidjson's own assertion.
            rows.push_back({row["r"].GetInt(), text(row["u"]), row["s"].GetInt64(),
                            info.IsObject() && info.HasMember("nick") ? text(info["nick"]) : ""});
        }
        return rows;
    }

    int64_t count(const std::string& tag) {
        const auto doc = postJson("/rank/getRecordCount?appid=1001", "tag=" + tag + "&type=" + encode(kAllTime));
        return doc["data"]["count"].GetInt64();
    }
};

TEST_F(Boards, TheRequesterComesFirstThenThePageCountedFromOne) {
    postScore("u1", int64_t{15} << kLevelShift, "Ann");
    const auto all = page("u1", 0, 100);
    ASSERT_EQ(all.size(), 7u); // the requester's row, then five rivals and the player
    EXPECT_EQ(all[0].u, "u1");
    EXPECT_EQ(all[0].nick, "Ann");
    // Starts at 1 to pass over the requester's row, which stands outside the ranking.
    for (size_t place = 1; place < all.size(); ++place) {
        EXPECT_EQ(all[place].r, static_cast<int>(place));
        // Place 1 is not compared with the row before it: that is the requester's row, which may
        // well hold a lower score.
        if (place > 1) {
            EXPECT_GE(all[place - 1].s, all[place].s);
        }
        if (all[place].u == "u1") {
            EXPECT_EQ(all[0].r, static_cast<int>(place));
        } else {
            EXPECT_FALSE(all[place].nick.empty());
        }
    }

    // A later page: places start+1 to end, each "r" plus start giving its place, as the game appends them.
    const auto later = page("u1", 2, 4);
    // With start 2 and end 4 the page holds places 3 and 4, and the requester's row comes on top
    // of them.
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[0].u, "u1");
    // The requester's row keeps its place on the whole board, while the rows after it are numbered
    // from 1 again.
    EXPECT_EQ(later[0].r, all[0].r);
    for (size_t i = 1; i < later.size(); ++i) {
        EXPECT_EQ(later[i].r, static_cast<int>(i));
        // For example later[1] has "r" 1, so it must be all[3], the player in place 3.
        EXPECT_EQ(later[i].u, all[static_cast<size_t>(2 + later[i].r)].u);
    }
    // Past the end there is only the requester's row.
    EXPECT_EQ(page("u1", 50, 150).size(), 1u);
}

TEST_F(Boards, SomeoneOffTheBoardGetsPlaceMinusOne) {
    // This registers a profile without a score, so the server knows the nick but has no row to
    // rank.
    postJson("/rank/setUserInfo?appid=1001", "uinfo=" + encode(R"({"countryCode":"FR","nick":"Zed"})") + "&uid=z9");
    const auto rows = page("z9", 0, 100);
    // The requester's row and the five rivals; z9 does not appear among the ranked rows.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].r, -1);
    EXPECT_EQ(rows[0].s, 0);
    EXPECT_EQ(rows[0].nick, "Zed");
    // Even a player who never registered gets the row in front.
    EXPECT_EQ(page("stranger", 0, 100)[0].r, -1);
}

TEST_F(Boards, AnEmptyBoardIsAnEmptyList) {
    // With nobody on the board the requester's row is left out too, unlike the -1 row on a board
    // that has players.
    EXPECT_TRUE(page("u1", 0, 100, "Rank_VIP").empty());
    EXPECT_EQ(count("Rank_VIP"), 0);
}

TEST_F(Boards, OnlyAHigherScoreOrACoverReplacesTheStoredOne) {
    struct Step {
        int64_t score;
        const char* extra;
        const char* msg;
        int64_t kept;
    };
    // The steps share one board, so each result rests on those before: 100 is stored, 50 and an
    // equal 100 are refused, 150 replaces it, and 40 gets in only through iscover.
    const Step steps[] = {
        {100, "", "", 100},
        {50, "", "notice :score do not match order", 100},
        {100, "", "notice :score do not match order", 100},
        {150, "", "", 150},
        {40, "&iscover=1", "", 40},
    };
    for (const auto& step : steps) {
        const auto doc = postScore("u1", step.score, "Ann", step.extra, "Rank_VIP");
        EXPECT_EQ(text(doc["msg"]), step.msg) << step.score;
        // A refusal is judged by its message and by the score that stays, not by its status.
        if (std::string(step.msg).empty()) {
            EXPECT_EQ(doc["status"].GetInt(), 1);
        }
        const auto rows = page("u1", 0, 10, "Rank_VIP");
        // Ann is alone on this board, so both rows are hers; rows[1] is the ranked one.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].s, step.kept) << step.score;
    }
}

TEST_F(Boards, CountsIncludeRivalsAndDeletingIsReported) {
    EXPECT_EQ(count("Rank_ALL"), 5);
    postScore("u1", 10, "Ann");
    postScore("u1", 10, "Ann", "", "Rank_VIP");
    EXPECT_EQ(count("Rank_ALL"), 6);
    EXPECT_EQ(count("Rank_VIP"), 1);

    const std::string del = "uid=u1&tag=Rank_VIP&type=" + encode(kAllTime);
    const auto first = postJson("/rank/delRankInfo?appid=1001", del);
    EXPECT_EQ(first["status"].GetInt(), 1);
    EXPECT_TRUE(first["msg"].IsString());
    // The row is already gone, so the same request now answers 2 instead of 1.
    EXPECT_EQ(postJson("/rank/delRankInfo?appid=1001", del)["status"].GetInt(), 2);
    EXPECT_EQ(count("Rank_VIP"), 0);
    // Deleting under one tag leaves the player's row under the other.
    EXPECT_EQ(count("Rank_ALL"), 6);
}

TEST_F(Boards, FriendsAreTheirBoardRowsWithProfilesAsObjects) {
    postScore("u1", int64_t{99} << kLevelShift, "Ann");
    // The ids are asked in the order ghost, r1002, u1. The reply leaves out ghost, who has no row,
    // and puts u1 first by place.
    const auto doc = postJson("/rank/getFriendRank?appid=1001",
                              "uids=ghost%7Cr1002%7Cu1&tag=Rank_ALL&type=" + encode(kAllTime) + "&isinfo=1");
    EXPECT_EQ(doc["status"].GetInt(), 1);
    const auto& rows = doc["data"];
    ASSERT_EQ(rows.Size(), 2u);
    EXPECT_EQ(text(rows[0]["uid"]), "u1");
    EXPECT_EQ(rows[0]["boardrank"].GetInt(), 1);
    EXPECT_EQ(rows[0]["score"].GetUint64(), uint64_t{99} << kLevelShift);
    EXPECT_EQ(text(rows[0]["uinfo"]["nick"]), "Ann");
    EXPECT_EQ(text(rows[1]["uid"]), "r1002");
    EXPECT_EQ(text(rows[1]["uinfo"]["nick"]), "Bea");
    EXPECT_TRUE(rows[1]["uinfo"]["extraData"].IsString());
    const auto all = page("u1", 0, 100);
    // The search skips the requester's row so that only ranked rows can match. The rival's place
    // is looked up here instead of being written into the test.
    const auto place = std::find_if(all.begin() + 1, all.end(), [](const BoardRow& r) { return r.u == "r1002"; });
    ASSERT_NE(place, all.end());
    EXPECT_EQ(rows[1]["boardrank"].GetInt(), place->r);
}

TEST_F(Boards, RivalsHaveAvatarsTheGameCanStore) {
    const auto doc = postJson("/rank/getFriendRank?appid=1001",
                              "uids=r1001|r1002|r1003|r1004|r1005&tag=Rank_ALL&type=" + encode(kAllTime) + "&isinfo=1");
    ASSERT_EQ(doc["data"].Size(), 5u);
    for (const auto& row : doc["data"].GetArray()) {
        // flag, icon from 1, frame, picture address, each followed by ","; the address has none of "-", "*" or ",".
        const std::string extra = text(row["uinfo"]["extraData"]);
        std::vector<std::string> pieces;
        // Only text that ends in a comma becomes a piece, and anything after the last comma is
        // dropped. "0,2,0,," gives "0", "2", "0" and an empty piece. A comma inside the address
        // would make a fifth piece and fail the size check.
        for (size_t from = 0, comma; (comma = extra.find(',', from)) != std::string::npos; from = comma + 1)
            pieces.push_back(extra.substr(from, comma - from));
        ASSERT_EQ(pieces.size(), 4u) << extra;
        EXPECT_EQ(extra.back(), ',');
        EXPECT_EQ(pieces[0], "0");
        EXPECT_GE(std::stoi(pieces[1]), 1);
        EXPECT_LT(std::stoi(pieces[1]), 9);
        EXPECT_EQ(pieces[3].find_first_of("-*"), std::string::npos) << pieces[3];
        EXPECT_EQ(pieces[3], "http://127.0.0.1:" + std::to_string(server_->port()) + "/pictures/avatar1.png");
    }
}

TEST_F(Boards, LevelScoresKeepEachPlayersBest) {
    postJson("/rank/setFbRank?appid=1001", "uid=u1&tag=Rank_LEVEL&levelid=5&score=300");
    postJson("/rank/setFbRank?appid=1001", "uid=u2&tag=Rank_LEVEL&levelid=5&score=500");
    // Lower than u1's 300, so it must not replace it.
    postJson("/rank/setFbRank?appid=1001", "uid=u1&tag=Rank_LEVEL&levelid=5&score=200");
    // The highest score of all, but on another level; it must not show up in the reply for level
    // 5.
    postJson("/rank/setFbRank?appid=1001", "uid=u1&tag=Rank_LEVEL&levelid=6&score=900");
    const auto doc = postJson("/rank/getFbRank?appid=1001", "uids=u1|u2|u3&tag=Rank_LEVEL&levelid=5");
    const auto& rows = doc["data"];
    // u3 was asked for but has no score, so there is no row for that player.
    ASSERT_EQ(rows.Size(), 2u);
    EXPECT_EQ(text(rows[0]["uid"]), "u2");
    EXPECT_EQ(rows[0]["boardrank"].GetInt(), 1);
    EXPECT_EQ(rows[0]["score"].GetInt(), 500);
    EXPECT_EQ(text(rows[1]["uid"]), "u1");
    EXPECT_EQ(rows[1]["score"].GetInt(), 300);
}

} // namespace
} // namespace servertest
