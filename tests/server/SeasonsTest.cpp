// The server clock, the live features' seasons and the country lookup.

#include "ServerHarness.h"

#include <map>

namespace servertest {
namespace {

constexpr const char* kAllSixTags =
    "battlepass%7Cnewbattlepass%7Cfirst_victory%7Cblind_box%7Cfivesome_team%7Creel_pack";

class Seasons : public ServerTest {
protected:
    // tag -> (ttl, season) from one reply, checking that the reply lists tags in the order asked.
    std::vector<std::tuple<std::string, int64_t, int64_t>> seasons(const std::string& tagQuery) {
        const auto doc = getJson("/campaign/getCampaignFunctionInfo?appid=1001&tag=" + tagQuery + "&version=2.0.0");
        EXPECT_EQ(doc["status"].GetInt(), 1);
        EXPECT_TRUE(doc["msg"].IsString());
        std::vector<std::tuple<std::string, int64_t, int64_t>> out;
        for (const auto& e : doc["data"].GetArray()) {
            EXPECT_TRUE(e["ttl"].IsInt() && e["season"].IsInt());
            out.emplace_back(text(e["tag"]), e["ttl"].GetInt64(), e["season"].GetInt64());
        }
        return out;
    }
};

TEST_F(Seasons, TimeIsTenDigitsOfTheServerClock) {
    for (const int64_t t : {kMonday, kMonday + 59, int64_t{999'999'999}}) {
        clock_.set(t);
        const auto res = get("/index/getTime");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        ASSERT_EQ(res->body.size(), 10u) << res->body;
        EXPECT_EQ(std::stoll(res->body), t);
    }
}

TEST_F(Seasons, ListsOnlyTheConfiguredTagsInTheOrderAsked) {
    using Row = std::tuple<std::string, int64_t, int64_t>;
    // 154 days after the epoch: the 28-day pass is halfway through season 6, the weekly box starts season 23.
    EXPECT_EQ(seasons(kAllSixTags), (std::vector<Row>{{"newbattlepass", 14 * kDay, 6}, {"blind_box", 7 * kDay, 23}}));
    // The bar may also arrive decoded, or encoded twice.
    EXPECT_EQ(seasons("blind_box|newbattlepass"),
              (std::vector<Row>{{"blind_box", 7 * kDay, 23}, {"newbattlepass", 14 * kDay, 6}}));
    EXPECT_EQ(seasons("reel_pack%257Cblind_box"), (std::vector<Row>{{"blind_box", 7 * kDay, 23}}));
    EXPECT_TRUE(seasons("battlepass").empty());
}

TEST_F(Seasons, RollOverOnTheServerClock) {
    struct Case {
        int64_t at;
        int64_t boxTtl, boxSeason, passTtl, passSeason;
    };
    const Case cases[] = {
        {kMonday + 7 * kDay - 1, 1, 23, 7 * kDay + 1, 6},
        {kMonday + 7 * kDay, 7 * kDay, 24, 7 * kDay, 6},
        {kMonday + 14 * kDay, 7 * kDay, 25, 28 * kDay, 7},
        {1704067200 - 1, 0, 0, 0, 0}, // before the first season everything is closed
    };
    for (const auto& c : cases) {
        clock_.set(c.at);
        const auto rows = seasons(kAllSixTags);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], std::make_tuple(std::string("newbattlepass"), c.passTtl, c.passSeason)) << c.at;
        EXPECT_EQ(rows[1], std::make_tuple(std::string("blind_box"), c.boxTtl, c.boxSeason)) << c.at;
    }
}

TEST_F(Seasons, CountryComesFromTheContent) {
    const auto doc = getJson("/json/");
    EXPECT_EQ(text(doc["countryCode"]), "GB");
}

} // namespace
} // namespace servertest
