// The time-limited challenge on the game's clock: the entry window across a restart, the chip draws and their
// weights, the stored chips and the exchange of ten chips, granted once per ten.

#include "FeatureTables.h"
#include "GameFixture.h"

#include "Classes/data/seam/ChallengeEventManager.h"
#include "Classes/events/timed/ChallengeEventManager.h"

namespace {

using featuretest::Link;
using featuretest::Row;
using featuretest::Table;

// A chip's Link names its reward by table number and row index, so these constants must match the
// numbers passed to loadTables and the order of the reward rows.
constexpr int kRewardTable = 11, kChipTable = 34;
constexpr int kHammerRow = 0, kBombRow = 1;

class ChallengeTest : public qbgame::GameTest {
protected:
    // The tables have to be in place before load(), which reads the chip records. The seam lets
    // the player data ask this manager for its chip counts, which the restart check relies on.
    void SetUp() override {
        GameTest::SetUp();
        // Chips 33-37 weigh 5, 3, 1, 1 and 0; 33 exchanges into a hammer, 34 into a one-hour pre-level bomb, 35 into a
        // one-hour hammer; 36 has no reward link.
        Table rewards{{Row{{std::string("hammer"), 1, 1}}, Row{{std::string("bomb"), 12, 1}}}};
        Table chips{{Row{{5, 33}, {Link{kRewardTable, kHammerRow, 0, 0}}},
                     Row{{3, 34}, {Link{kRewardTable, kBombRow, 1, 0}}},
                     Row{{1, 35}, {Link{kRewardTable, kHammerRow, 1, 0}}}, Row{{1, 36}},
                     Row{{0, 37}, {Link{kRewardTable, kHammerRow, 0, 0}}}}};
        featuretest::loadTables({{kRewardTable, rewards}, {kChipTable, chips}});
        seam::challengeEventManager().getChipNum = [](int kind) {
            return challenge().getChipNum(static_cast<ItemType>(kind));
        };
        challenge().load();
    }
    // The tables are shared by the process, so they are emptied before the base fixture is taken
    // down.
    void TearDown() override {
        featuretest::loadTables({});
        GameTest::TearDown();
    }
    static ChallengeEventManager& challenge() { return ChallengeEventManager::getInstance(); }
    void restartChallenge() {
        restart();
        challenge().load();
    }
};

TEST_F(ChallengeTest, EntriesComeBackAFullDayAfterTheFirstOfThem) {
    const int start = static_cast<int>(eng::clock::nowSeconds());
    challenge().expendTimes();
    EXPECT_EQ(challenge().surplusEnterTimes(), 2);
    advanceSeconds(100);
    challenge().expendTimes();
    EXPECT_EQ(challenge().surplusEnterTimes(), 1);
    // The second entry came 100 seconds later. Had it moved the window, the entries would return
    // only at start + 86500.
    EXPECT_EQ(challenge().enterTimestamp(), start) << "later entries do not move the window";
    restartChallenge();
    EXPECT_EQ(challenge().surplusEnterTimes(), 1);
    // The window is closed on its full length: at 86399 seconds the one remaining entry stands, at
    // 86400 all three are back.
    eng::clock::startAt(start + 86399);
    challenge().checkReset();
    EXPECT_EQ(challenge().surplusEnterTimes(), 1);
    eng::clock::startAt(start + 86400);
    challenge().checkReset();
    EXPECT_EQ(challenge().surplusEnterTimes(), 3);
    // None left: a further entry spends nothing.
    for (int i = 0; i < 4; ++i)
        challenge().expendTimes();
    // Four entries were tried against three, so the count must stop at 0 and not turn negative.
    EXPECT_EQ(challenge().surplusEnterTimes(), 0);
}

TEST_F(ChallengeTest, DrawnChipsFollowTheirTicketsAndSurviveARestart) {
    EXPECT_TRUE(challenge().randItemChips(0).empty());
    // The weights add up to 10, so 200 draws give about 100, 60, 20 and 20 chips of kinds 33 to
    // 36, and none of 37.
    auto drawn = challenge().randItemChips(200);
    int total = 0;
    for (const auto& [kind, count] : drawn) {
        total += count;
        EXPECT_EQ(challenge().getChipNum(kind), count);
    }
    EXPECT_EQ(total, 200);
    EXPECT_EQ(drawn.count(ItemType(37)), 0u) << "a kind without tickets is never drawn";
    // About 100 against 20 on average leaves a wide margin, so the comparison does not depend on a
    // particular seed.
    EXPECT_GT(drawn[ItemType(33)], drawn[ItemType(35)]);
    challenge().save();
    restartChallenge();
    for (const auto& [kind, count] : drawn)
        EXPECT_EQ(data().getHaving(kind), count) << "the player data answers kinds 33-37 with the chips";

    // No tickets at all: nothing is drawn.
    featuretest::loadTables({});
    // Swapping the tables is not enough by itself; the manager has to read its records again
    // before it draws from the empty set.
    challenge().readFromEditor();
    EXPECT_TRUE(challenge().randItemChips(5).empty());
}

TEST_F(ChallengeTest, TenChipsExchangeOnceForTheirReward) {
    // Each entry is a kind and a count joined by "_". Kind 36 has no count and 37 is missing
    // altogether, yet both are written back with 0 at the end of this test.
    restartWith({{"ChallengeEventChips", "33_23,34_10,35_7,36,38_4,"}});
    challenge().load();
    EXPECT_EQ(challenge().getChipNum(ItemType(35)), 7);
    EXPECT_EQ(challenge().getChipNum(ItemType(36)), 0) << "an entry without \"_\" is skipped";
    EXPECT_EQ(challenge().getChipNum(ItemType(38)), 4) << "a kind the table lacks is kept";

    const int hammers = data().getProp(GamePropsType(0));
    EXPECT_TRUE(challenge().exchange(ItemType(33)).granted);
    EXPECT_TRUE(challenge().exchange(ItemType(33)).granted);
    EXPECT_FALSE(challenge().exchange(ItemType(33)).granted);
    // Of 23 chips, two exchanges take 20. The third finds only 3, is refused and takes none of
    // them.
    EXPECT_EQ(challenge().getChipNum(ItemType(33)), 3);
    EXPECT_EQ(data().getProp(GamePropsType(0)), hammers + 2);
    // Kind 38 holds 4 chips but has no row in the table, so the exchange must cope with a kind it
    // cannot look up.
    EXPECT_FALSE(challenge().exchange(ItemType(38)).granted) << "no record, no reward";

    struct Case {
        int kind;
        RewardInfo reward;
    };
    // The third value of a Link decides the last field here: 34 links to the bomb row with 1 and
    // becomes a limited pre-level bomb, 33 links to the hammer row with 0 and stays a plain one.
    // Without a link, 36 falls back to zero gold.
    const Case rewards[] = {{33, {ItemType_Prop1, 1, false}},
                            {34, {ItemType_PreProp2, 1, true}},
                            {35, {ItemType_Prop1, 1, true}},
                            {36, {ItemType_Gold, 0, false}}};
    for (const auto& c : rewards)
        EXPECT_EQ(challenge().clips().at(ItemType(c.kind)).reward, c.reward) << c.kind;

    challenge().save();
    restartChallenge();
    EXPECT_EQ(challenge().getChipNum(ItemType(33)), 3);
    EXPECT_EQ(onDisk("ChallengeEventChips"), "33_3,34_10,35_7,36_0,37_0,38_4,");
}

} // namespace
