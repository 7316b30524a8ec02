// Campaign offers with their pictures, and one-use gift codes.

#include "ServerHarness.h"

namespace servertest {
namespace {

using Campaigns = ServerTest;

TEST_F(Campaigns, OffersAreTextsWithPicturesOnThisServer) {
    const auto doc = postJson("/campaign/getCampaignInfo", "&appid=1001&lid=4&version=2.0.0");
    const auto& offers = doc["data"];
    ASSERT_TRUE(offers.IsArray());
    // The offers are checked by index below, so their order in the reply is part of what is
    // tested.
    ASSERT_EQ(offers.Size(), 2u);
    EXPECT_EQ(text(offers[0]["cgid"]), "1000");
    EXPECT_EQ(text(offers[0]["atitle"]), "Small");
    EXPECT_EQ(text(offers[0]["saedate"]), "2024/1/1-2024/12/31"); // the whole year of the server clock
    EXPECT_EQ(text(offers[1]["cgid"]), "1001");
    EXPECT_EQ(text(offers[1]["saedate"]), "2024/6/1-2024/6/30");
    const auto& goods = offers[1]["goods"];
    ASSERT_EQ(goods.Size(), 2u);
    EXPECT_EQ(text(goods[1]["goods_id"]), "3");
    EXPECT_EQ(text(goods[1]["goods_num"]), "2");

    const std::string url = text(offers[0]["imgurl"]);
    const std::string origin = "http://127.0.0.1:" + std::to_string(server_->port());
    // rfind with position 0 can only match at the start, so this asks whether the address begins
    // with the origin. The substr below depends on it.
    ASSERT_EQ(url.rfind(origin, 0), 0u) << url;
    // Cutting off the origin leaves the path, which is fetched from the same server to show that
    // the address in the offer really works.
    const auto picture = get(url.substr(origin.size()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(picture->body, "\x89PNG small offer");
}

TEST_F(Campaigns, OnlyListedPicturesAreServed) {
    // A picture name that is not served, a path that climbs out of the folder once %2F is decoded
    // to a slash, and the content file asked for by name.
    for (const char* path : {"/pictures/offer1001.png", "/pictures/..%2Fserver.json", "/pictures/server.json"}) {
        const auto res = get(path);
        ASSERT_TRUE(res);
        // The answer must be in the 4xx range: a plain refusal, not a failure inside the server.
        EXPECT_GE(res->status, 400) << path;
        EXPECT_LT(res->status, 500) << path;
        EXPECT_NE(res->get_header_value("Content-Type"), "image/png") << path;
    }
}

TEST_F(Campaigns, ACodeGivesItsGoodsOnceToWhoeverTypesItFirst) {
    // Typed in small letters here and in other mixtures below; all the spellings count as one
    // code, so they share its single use.
    const auto first = postJson("/redcode/authRedCode", "&appid=1001&uid=u1&redcode=hello");
    EXPECT_EQ(first["status"].GetInt(), 200);
    ASSERT_EQ(first["data"].Size(), 1u);
    EXPECT_EQ(text(first["data"][0]["goods_id"]), "1");
    EXPECT_EQ(text(first["data"][0]["goods_num"]), "3");

    // First the same player again, then another one: the use belongs to the code and not to the
    // player.
    for (const char* again : {"&appid=1001&uid=u1&redcode=HELLO", "&appid=1001&uid=u2&redcode=Hello"}) {
        const auto doc = postJson("/redcode/authRedCode", again);
        EXPECT_NE(doc["status"].GetInt(), 200) << again;
        // Without "data" the reply carries no goods, whatever its status says.
        EXPECT_FALSE(doc.HasMember("data"));
    }
    // The used code must still be refused by the restarted server, so its use has to be stored and
    // not just held in memory.
    restart();
    EXPECT_NE(postJson("/redcode/authRedCode", "&appid=1001&uid=u3&redcode=HELLO")["status"].GetInt(), 200);
    // Another code is untouched by all of this.
    EXPECT_EQ(postJson("/redcode/authRedCode", "&appid=1001&uid=u3&redcode=BYE")["status"].GetInt(), 200);
}

TEST_F(Campaigns, UnknownAndEmptyCodesGiveNothing) {
    // An empty code is answered like an unknown one: a status other than 200 and no goods.
    for (const char* body : {"&appid=1001&uid=u1&redcode=NOPE", "&appid=1001&uid=u1&redcode="}) {
        const auto doc = postJson("/redcode/authRedCode", body);
        EXPECT_NE(doc["status"].GetInt(), 200) << body;
        EXPECT_FALSE(doc.HasMember("data"));
    }
}

} // namespace
} // namespace servertest
