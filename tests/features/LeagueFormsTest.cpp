// The league's forms: the result pop-up follows the table's own rule for every league, and a member keeps one
// avatar without touching the process-wide generator.

#include "ScreenFormsFixture.h"

#include "Classes/features/league/LeagueMove.h"
#include "engine/core/Random.h"

namespace {

using zorm::UIFormRankTips;

// top_down, low_up, middle_up, middle_down.
const std::vector<int> kSettings = {27, 3, 3, 27};

TEST(LeagueFormsTest, TheResultShowsWhatTheTablesArrowsSay) {
    struct Case {
        int rank, level;
        const char* box;
        const char* word;
    };
    const Case cases[] = {
        {0, 4, "or3", UIFormRankTips::kKept},      // the top league has no way up
        {27, 4, "or4", UIFormRankTips::kDemoted},  // from top_down on
        {2, 3, "or6", UIFormRankTips::kPromoted},  // below middle_up
        {3, 3, "or5", UIFormRankTips::kKept},      // middle_up itself keeps
        {27, 2, "or10", UIFormRankTips::kDemoted}, // from middle_down on
        {0, 2, "or9", UIFormRankTips::kPromoted},
        {2, 1, "or12", UIFormRankTips::kPromoted}, // below low_up
        {3, 1, "or11", UIFormRankTips::kKept},
        {29, 1, "or11", UIFormRankTips::kKept}, // the lowest league has no way down
    };
    for (const auto& c : cases) {
        const auto choice = UIFormRankTips::choose(c.rank, c.level, kSettings);
        ASSERT_NE(choice.box, nullptr);
        EXPECT_STREQ(choice.box, c.box) << c.rank << " in " << c.level;
        EXPECT_STREQ(choice.word, c.word) << c.rank << " in " << c.level;
        const auto move = zorm::league::moveOf(c.level, c.rank, kSettings);
        EXPECT_EQ(move.up, std::string(choice.word) == UIFormRankTips::kPromoted);
        EXPECT_EQ(move.down, std::string(choice.word) == UIFormRankTips::kDemoted);
    }
    EXPECT_EQ(UIFormRankTips::choose(0, 5, kSettings).box, nullptr);
    EXPECT_STREQ(UIFormRankTips::soundOf("rank_up"), "sounds/rank_up.mp3");
    EXPECT_EQ(UIFormRankTips::soundOf("start"), nullptr);
}

TEST(LeagueFormsTest, AMemberKeepsOneAvatarAndThePrizeDrawsAreLeftAlone) {
    eng::random::srand48(7);
    const long expected = eng::random::lrand48();
    eng::random::srand48(7);
    const int avatar = zorm::UIFormRank::avatarOf("u-1234");
    EXPECT_EQ(zorm::UIFormRank::avatarOf("u-1234"), avatar);
    EXPECT_GE(avatar, 0);
    EXPECT_LT(avatar, zorm::UIFormRank::kAvatars);
    EXPECT_EQ(eng::random::lrand48(), expected);
}

} // namespace
