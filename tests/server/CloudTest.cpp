// Registration, nicknames and the cloud save.

#include "ServerHarness.h"

namespace servertest {
namespace {

using Cloud = ServerTest;

// The save mixes a number, a boolean and strings, one of them ending in a comma. It has no "&",
// "%" or "+", so it can also be sent in a form body without encoding.
constexpr const char* kSave = R"({"UnlockLevelId":12,"HasFBgift":true,"Item_0":350,"LevelStars":"3,2,","Ver":"2.0.0"})";

TEST_F(Cloud, NothingStoredGivesSuccessWithoutData) {
    const auto doc = postJson("/cloud/getUserData?appid=1001", "uid=nobody");
    EXPECT_EQ(doc["status"].GetInt(), 1);
    EXPECT_TRUE(doc["msg"].IsString());
    // A player without a save is told apart by the absence of "data", not by an error status.
    EXPECT_FALSE(doc.HasMember("data"));
}

TEST_F(Cloud, TheRecordComesBackAsAnObjectAndSurvivesARestart) {
    // The save goes out as raw JSON here; the encoded form has its own test below.
    EXPECT_EQ(postJson("/cloud/setUserData?appid=1001", std::string("uid=u1&udata=") + kSave)["status"].GetInt(), 1);
    restart();
    const auto doc = postJson("/cloud/getUserData?appid=1001", "uid=u1");
    EXPECT_EQ(doc["status"].GetInt(), 1);
    // ASSERT, because the member lookups below need an object. The save is sent as text but must
    // come back as nested JSON, not as a string.
    ASSERT_TRUE(doc["data"].IsObject());
    EXPECT_EQ(doc["data"]["UnlockLevelId"].GetInt(), 12);
    EXPECT_EQ(text(doc["data"]["LevelStars"]), "3,2,");
    // Each player has a record of their own.
    EXPECT_FALSE(postJson("/cloud/getUserData?appid=1001", "uid=u2").HasMember("data"));
}

TEST_F(Cloud, AnEncodedRecordIsDecodedOnce) {
    const std::string encoded = encode(kSave);
    postJson("/cloud/setUserData?appid=1001", "uid=u1&udata=" + encoded);
    const auto doc = postJson("/cloud/getUserData?appid=1001", "uid=u1");
    // Reading a member proves that the encoded text was turned back into JSON before it was
    // returned as an object.
    EXPECT_EQ(doc["data"]["Item_0"].GetInt(), 350);
}

TEST_F(Cloud, RegistrationAndANewNicknameShowOnTheBoards) {
    EXPECT_EQ(postJson("/rank/setUserInfo?appid=1001", R"(uinfo={"countryCode":"GB","nick":"Ann"}&uid=u1)")["status"]
                  .GetInt(),
              1);
    // The profile posted with the score carries extraData, which the registration above did not.
    // The renaming must change the nick in it and leave that member alone.
    postJson("/rank/setRaktype?appid=1001",
             std::string(
                 R"(uid=u1&tag=Rank_ALL&score=5&uinfo={"countryCode":"GB","nick":"Ann","extraData":"0,1,0,,"}&type=)") +
                 kAllTime);
    // %20 stands for a space, so the name that is stored and read back is "Annie B".
    const auto renamed = postJson("/rank/upNickName?appid=1001", "uid=u1&nick=Annie%20B");
    EXPECT_EQ(renamed["status"].GetInt(), 1);
    EXPECT_TRUE(renamed["error"].IsString());
    // This reply has its text under "error", where the others in these tests use "msg".
    EXPECT_FALSE(renamed.HasMember("msg"));

    EXPECT_EQ(text(postJson("/rank/getNickName?appid=1001", "uid=u1")["data"]["nick"]), "Annie B");
    const auto page =
        postJson("/rank/getUserRakInfo?appid=1001", std::string("uid=u1&tag=Rank_ALL&start=0&end=10&type=") + kAllTime);
    rapidjson::Document info;
    // The first row is the requester's own, and its "i" is JSON text that needs a second parse.
    info.Parse(page["data"][0]["i"].GetString());
    EXPECT_EQ(text(info["nick"]), "Annie B");
    EXPECT_EQ(text(info["extraData"]), "0,1,0,,"); // the rest of the profile is kept
}

TEST_F(Cloud, LevelStatisticsAreTakenAndIgnored) {
    // levelInfo is raw JSON with an array inside, so its commas and brackets must not upset the
    // reading of the form. Only the status is checked.
    EXPECT_EQ(
        postJson("/api/Dot/LevelCountUseLevelInfo",
                 R"(&appid=1001&uid=u1&version=2.0.0&sub_version=1&levelInfo={"level":3,"moves":[1,2]})")["status"]
            .GetInt(),
        1);
}

} // namespace
} // namespace servertest
