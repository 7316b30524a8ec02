// Rewards in their two encodings: JSON records and the compact text of remote settings.

#include "Classes/data/RewardInfo.h"

#include <gtest/gtest.h>

namespace {
// Checks both ways a reward is read, JSON through from() and the dash-and-comma text through
// stringToReward, mainly on odd input. Each JSON case goes through this helper, which starts from
// a fresh reward so that nothing carries over.
RewardInfo fromJson(const std::string& text) {
    RewardInfo reward;
    reward.from(text);
    return reward;
}
} // namespace

TEST(RewardInfoTest, JsonReadsDeriveTheOneHourFlagAndWritesLeaveItOut) {
    EXPECT_EQ(fromJson(R"({"typeId":44,"num":2})"), RewardInfo(ItemType_TimeProp5, 2, true));
    EXPECT_EQ(fromJson(R"({"num":3})"), RewardInfo(ItemType_Gold, 3, false));
    // A number of the wrong type reads as 0: the quoted kind becomes gold, and 2.5 gives 0, not 2.
    EXPECT_EQ(fromJson(R"({"typeId":"1","num":2.5})"), RewardInfo(ItemType_Gold, 0, false));
    EXPECT_EQ(fromJson(R"([1,2])"), RewardInfo());
    EXPECT_EQ(RewardInfo(ItemType_TimeProp5, 2).to_string(), R"({"typeId":44,"num":2})");
    RewardInfo editorCopy(ItemType_Prop1, 1, true);
    // The flag is not written, so a booster of kind Prop1 marked one-hour comes back unmarked.
    EXPECT_EQ(fromJson(editorCopy.to_string()), RewardInfo(ItemType_Prop1, 1, false));
    EXPECT_FALSE(RewardInfo(ItemType_Prop1, 1, true) == RewardInfo(ItemType_Prop1, 1, false));
}

TEST(RewardInfoTest, TextEntriesAreKindDashCountJoinedByCommas) {
    struct Case {
        const char* text;
        std::vector<RewardInfo> rewards;
    };
    // An entry without a dash is dropped, a count stops at the first letter ("+20x" is 20), and
    // one too large is held at INT32_MAX.
    const Case cases[] = {
        {"", {}},
        {"1-3,41-2", {{ItemType_Prop1, 3, false}, {ItemType_TimeProp1, 2, true}}},
        {"5-2,", {{ItemType_Prop5, 2}}},
        {",,1-1", {{ItemType_Prop1, 1}}},
        {"x-3", {{ItemType_Gold, 3}}},
        {"7", {}},
        {",7,16-1", {{ItemType_Power, 1}}},
        {" 15-+20x,0-99999999999", {{ItemType_SecondaryGold, 20}, {ItemType_Gold, INT32_MAX}}},
        {"--,-,2--4", {{ItemType_Prop2, 4}}},
    };
    for (const auto& c : cases) {
        // The list starts with one reward to show that parsing appends and does not clear.
        std::vector<RewardInfo> out{{ItemType_Gold, 1}};
        stringToReward(c.text, out);
        std::vector<RewardInfo> expected{{ItemType_Gold, 1}};
        expected.insert(expected.end(), c.rewards.begin(), c.rewards.end());
        EXPECT_EQ(out, expected) << c.text;
    }
    std::vector<std::vector<RewardInfo>> lists;
    stringToReward(std::vector<std::string>{"1-1", "", "2-2,3-3"}, lists);
    // An empty text still takes its place, so list positions match text positions.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_TRUE(lists[1].empty());
    EXPECT_EQ(lists[2].size(), 2u);
}
