// Grants of every item kind, negatives included, one-hour copies, unlimited items, bundles and booster analytics.

#include "GameFixture.h"

#include "Classes/data/RewardInfo.h"

using qbgame::GameTest;

namespace {

// What the player holds, as the grant table can see it.
struct Holdings {
    // Amounts as the game reports them. freePower is in seconds, so a grant of 2 minutes shows as
    // 120.
    int gold, secondary, power, freePower;
    // Both arrays are indexed by booster kind, not by item id: item 1 lands at index 0, item 6 at
    // index 5 and item 13 at index 8. props holds plain counts, copies the number of one-hour
    // copies still running.
    std::array<int, kBoosterKinds> props, copies;
    // unlimited17 is the stored length in seconds of one unlimited item, so 10 granted minutes add
    // 600.
    int unlimited17, eventPower, dice;
    std::vector<int> frames;
    // Compares all members, so a grant that also changes something its row does not mention fails
    // as well.
    bool operator==(const Holdings&) const = default;
};

} // namespace

// Event energy, dice points and head frames live outside the game data, so the slots write them
// into members of the fixture, where holdings() reads them back together with the stored amounts.
class ItemGrantTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        seam::eventManager().getEventEnergy = [this] { return eventPower_; };
        seam::eventManager().setEventEnergy = [this](int v) { eventPower_ = v; };
        // Dice grants arrive as points for target type 0. The check inside the slot catches a
        // grant sent to another target even when the points are right.
        seam::activity2Manager().addActivityTarget = [this](int type, int points) {
            EXPECT_EQ(type, 0);
            dice_ += points;
        };
        seam::dataServerManager().setHeadIconFramesUnlock = [this](int frame) { frames_.push_back(frame); };
        // Answers from the frames recorded by the slot above, so a frame counts as unlocked from
        // the moment its grant reported it.
        seam::dataServerManager().isHeadIconFramesUnlock = [this](int frame) {
            return std::find(frames_.begin(), frames_.end(), frame) != frames_.end();
        };
        // A count that depends on the item id shows that the game passes the id on: item 34 must
        // read 340.
        seam::challengeEventManager().getChipNum = [](int item) { return item * 10; };
    }
    Holdings holdings() {
        // The values follow the order of the members in Holdings. The two empty braces zero the
        // arrays, which the loop below fills; a member added to Holdings needs its place here too.
        Holdings h{data().getGold(),
                   data().getNewSaveData(GameNewSaveData_SecondaryGold),
                   data().getTowerPower(),
                   data().getFreePowerAllTime(),
                   {},
                   {},
                   data().getNoLimitExItem(ItemType_NoLimit1).length,
                   eventPower_,
                   dice_,
                   frames_};
        for (int k = 0; k < kBoosterKinds; ++k) {
            h.props[k] = data().getProp(static_cast<GamePropsType>(k));
            // Counts the copies, not the time they have left.
            h.copies[k] = static_cast<int>(data().getTimeLimitPropByType(static_cast<GamePropsType>(k)).size());
        }
        return h;
    }
    int eventPower_ = 0;
    int dice_ = 0;
    std::vector<int> frames_;
};

// Runs the rows against one player without resetting between them. Each row compares with a
// snapshot taken just before its own grant, so rows state only the change they cause, but the
// order still matters where an amount hits its lower limit.
TEST_F(ItemGrantTest, EveryKindGrantsWhatItsRowSays) {
    struct Case {
        int item;
        int count;
        bool oneHour;
        // Turns the snapshot from before the grant into what the player must hold after it. An
        // empty body means that the grant changes nothing that holdings() can see.
        std::function<void(Holdings&)> expect;
    };
    // Energy starts at 3, so the first row of item 16 brings it to 5, and the next one, -20, stops
    // at 0 instead of -15. Ids 50 and -3 check that a number without a grant is ignored.
    const Case cases[] = {
        {0, 30, false, [](Holdings& h) { h.gold += 30; }},
        {0, -10, false, [](Holdings& h) { h.gold -= 10; }},
        {1, 2, false, [](Holdings& h) { h.props[0] += 2; }},
        {4, 1, false, [](Holdings& h) { h.props[3] += 1; }},
        {6, -1, false, [](Holdings& h) { h.props[5] -= 1; }},
        {13, 3, false, [](Holdings& h) { h.props[8] += 3; }},
        {5, 2, true, [](Holdings& h) { h.copies[4] += 2; }},
        {7, 5, false, [](Holdings&) {}},
        {8, 1, false, [](Holdings& h) { h.frames.push_back(2); }},
        {10, 5, false, [](Holdings&) {}},
        {14, 2, false, [](Holdings& h) { h.freePower += 120; }},
        {15, 40, false, [](Holdings& h) { h.secondary += 40; }},
        {16, 2, false, [](Holdings& h) { h.power += 2; }},
        {16, -20, false, [](Holdings& h) { h.power = 0; }},
        {17, 10, false, [](Holdings& h) { h.unlimited17 += 600; }},
        {20, 4, false, [](Holdings& h) { h.eventPower += 4; }},
        {21, 1, false, [](Holdings& h) { h.frames.push_back(4); }},
        {32, 1, false, [](Holdings& h) { h.frames.push_back(15); }},
        {35, 1, false, [](Holdings&) {}},
        {38, 1, false, [](Holdings&) {}},
        {39, 2, false, [](Holdings& h) { h.dice += 100; }},
        {40, 7, false, [](Holdings& h) { h.dice += 7; }},
        {41, 1, false, [](Holdings&) {}},
        {45, 3, true, [](Holdings&) {}},
        {46, 1, false,
         [](Holdings& h) {
             // The bundle leaves out kind 3 and kinds 6 to 8, which is why the kinds are listed
             // and not counted through.
             for (int k : {0, 1, 2, 4, 5})
                 h.props[k] += 1;
         }},
        {47, 2, false,
         [](Holdings& h) {
             // The same five kinds as the bundle above, but as one-hour copies. The row passes
             // false for oneHour, so the item itself decides this, not the flag.
             for (int k : {0, 1, 2, 4, 5})
                 h.copies[k] += 2;
         }},
        {48, 1, false,
         [](Holdings& h) {
             for (int k : {6, 7, 8})
                 h.props[k] += 1;
         }},
        {49, 1, false, [](Holdings& h) { h.unlimited17 += 60; }},
        {50, 9, false, [](Holdings&) {}},
        {-3, 9, false, [](Holdings&) {}},
    };
    // A known start for the energy rows, low enough that taking 20 away must reach the lower
    // limit.
    data().setTowerPower(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Must be read before the grant, or the change would be counted twice.
        Holdings expected = holdings();
        c.expect(expected);
        data().setHaving(static_cast<ItemType>(c.item), c.count, c.oneHour);
        EXPECT_EQ(holdings(), expected);
    }
    EXPECT_EQ(data().getHaving(static_cast<ItemType>(34)), 340); // chips: the challenge's own count
    // A pack is turned into points when it is granted, so none is held although the loop granted
    // two.
    EXPECT_EQ(data().getHaving(ItemType_DicePack), 0);
    // The loop unlocked frames 2, 4 and 15 only. A head frame is held once or not at all, so the
    // count reads 1 or 0.
    EXPECT_EQ(data().getHaving(ItemType_HeadFrame2), 1);
    EXPECT_EQ(data().getHaving(ItemType_HeadFrame3), 0);
}

// Energy granted by a reward is stored with the grant, not only at the next periodic save.
TEST_F(ItemGrantTest, GrantedEnergyIsStoredAtOnceAndMayExceedTheCap) {
    // A new player starts with 5 energy, so 4 more make 9. No time passes before the file is read,
    // which leaves the grant itself as the only thing that can have stored it.
    data().setHaving(ItemType_Power, 4);
    EXPECT_EQ(onDisk("TowerPower"), "9");
    restart();
    // Loading must not cut the amount back to the cap either.
    EXPECT_EQ(data().getTowerPower(), 9);
}

// With T as the start, the copies are stamped T and T+100. At T+3599 both still count; at T+3600
// the first is exactly an hour old and gone, while the second runs until T+3700.
TEST_F(ItemGrantTest, OneHourCopiesLastExactlyAnHourOldestFirst) {
    data().setHaving(ItemType_Prop1, 1, true);
    advanceSeconds(100);
    data().setHaving(ItemType_Prop1, 1, true);
    // A stored entry is the kind, a dash, the time each copy was granted followed by a comma, and
    // a closing semicolon. Oldest comes first.
    EXPECT_EQ(onDisk("TimeLimitBooster"),
              "0-" + std::to_string(qbgame::kMonday10am) + "," + std::to_string(qbgame::kMonday10am + 100) + ",;");
    advanceSeconds(3499);
    EXPECT_EQ(data().getHaving(ItemType_Prop1, true), 2);
    advanceSeconds(1);
    EXPECT_EQ(data().getHaving(ItemType_Prop1, true), 1);
    // Uses up the one copy left, so the second call finds nothing and must say so.
    EXPECT_TRUE(data().useTimeLimitPropByType(GamePropsType_Hammer));
    EXPECT_FALSE(data().useTimeLimitPropByType(GamePropsType_Hammer));
    // The kind keeps its entry with an empty list.
    EXPECT_EQ(onDisk("TimeLimitBooster"), "0-;");
}

TEST_F(ItemGrantTest, RewardRecordsRemapOneHourKinds) {
    // The record names a one-hour item of its own. It must end up as one-hour copies of the
    // ordinary item, without the flag being given.
    data().setHaving(RewardInfo(ItemType_TimeProp3, 2));
    EXPECT_EQ(data().getHaving(ItemType_Prop3, true), 2);
    // Two records of the same item in one list: the flag on the first must not carry over to the
    // second, so 1 goes to the copies and 4 to the plain count.
    data().setHaving(std::vector<RewardInfo>{{ItemType_Prop2, 1, true}, {ItemType_Prop2, 4}});
    EXPECT_EQ(data().getHaving(ItemType_Prop2, true), 1);
    EXPECT_EQ(data().getProp(GamePropsType_CrossHammer), 4);
}

TEST_F(ItemGrantTest, UnlimitedItemsExtendWhileRunningAndRestartAfter) {
    // 30 minutes are 1800 seconds. The second grant comes after 600, while the first still runs,
    // so the start stays and the lengths add up to 3600.
    data().setHaving(ItemType_NoLimit1, 30);
    advanceSeconds(600);
    data().setHaving(ItemType_NoLimit1, 30);
    EXPECT_EQ(data().getNoLimitExItem(ItemType_NoLimit1), (storedform::UnlimitedItem{int(qbgame::kMonday10am), 3600}));
    // 600 + 3000 reaches the end of the 3600 seconds exactly. At that second the item has already
    // run out, so the next grant starts a new period of 1800 from now instead of extending the old
    // one.
    advanceSeconds(3000);
    data().setHaving(ItemType_NoLimit1, 30);
    EXPECT_EQ(data().getNoLimitExItem(ItemType_NoLimit1).length, 1800);
    EXPECT_EQ(data().getNoLimitExItem(ItemType_NoLimit1).start, int(qbgame::kMonday10am + 3600));
    data().setUseNoLimitExItem(ItemType_NoLimit1, true);
    EXPECT_TRUE(data().isUseNoLimitExItem(ItemType_NoLimit1));
    EXPECT_FALSE(data().isUseNoLimitExItem(ItemType_Gold));
    // Run out while closed: the load clears the record and stores the list again.
    advanceSeconds(1800);
    restart();
    EXPECT_EQ(data().getNoLimitExItem(ItemType_NoLimit1), storedform::UnlimitedItem{});
    // Each unlimited item is written as id, start and length. An item that has run out keeps its
    // entry with zeros.
    EXPECT_EQ(onDisk("NoLimitExItem"), "17-0-0,18-0-0,19-0-0,");
}

TEST_F(ItemGrantTest, BoosterChangesReportUnderTheirAnalyticsNames) {
    // Gives a stock to take from. The events of this step are cleared, so that only those of the
    // decrease are compared.
    data().setProp(GamePropsType_Refresh, 3);
    events_.clear();
    data().setProp(GamePropsType_Refresh, 2);
    // A decrease counts as a use and reports twice, the new count and the time. The increases
    // further down report the count alone.
    EXPECT_EQ(events_,
              (std::vector<std::string>{"ml_player_item_change item_4=2",
                                        "ml_player_itemuse_time item_4=" + std::to_string(qbgame::kMonday10am)}));
    events_.clear();
    // Kind 3 reports under the same item_4 as the refresh booster, and the pre-level booster under
    // another event with a numbering of its own: kind 7 is prop_2.
    data().setProp(GamePropsType_Unused3, 1);
    data().setProp(GamePropsType_Pre2, 1);
    EXPECT_EQ(events_, (std::vector<std::string>{"ml_player_item_change item_4=1", "ml_player_prop_change prop_2=1"}));
    // One count per kind, in the order of the kinds, so the three changed kinds stand at places 3,
    // 4 and 7.
    EXPECT_EQ(onDisk("BoosterCount"), "0,0,0,1,2,0,0,1,0,");
    // Nine kinds run from 0 to 8, so 9 is the first number outside. Setting it is ignored and
    // reading it gives 0.
    data().setProp(static_cast<GamePropsType>(9), 5);
    EXPECT_EQ(data().getProp(static_cast<GamePropsType>(9)), 0);
}

TEST_F(ItemGrantTest, BuyingChecksTheKindAndTheCoins) {
    data().setGold(99, false, false);
    // Costs nothing, so only the unknown kind can be the reason for the refusal.
    EXPECT_FALSE(data().buyProp(static_cast<GamePropsType>(9), 0, 1));
    // One coin short: nothing is bought and no coin is taken.
    EXPECT_FALSE(data().buyProp(GamePropsType_ColorHammer, 100, 1));
    EXPECT_EQ(data().getGold(), 99);
    // The price is for the whole purchase, not for each piece: 99 coins buy both boosters, and
    // having exactly the price is enough.
    EXPECT_TRUE(data().buyProp(GamePropsType_ColorHammer, 99, 2));
    EXPECT_EQ(data().getGold(), 0);
    EXPECT_EQ(data().getProp(GamePropsType_ColorHammer), 2);
    data().setHavingForCloud(ItemType_SecondaryGold, 77);
    data().setHavingForCloud(ItemType_Power, 1); // above 15: ignored
    data().setHavingForCloud(ItemType_Prop6, 4);
    EXPECT_EQ(data().getNewSaveData(GameNewSaveData_SecondaryGold), 77);
    EXPECT_EQ(data().getTowerPower(), 5);
    EXPECT_EQ(data().getProp(GamePropsType_Exchange), 4);
}

// Counts that are multiplied (minutes to seconds, dice packs to points) stop at the largest count instead of wrapping
// round to a negative one, which would take the grant away.
TEST_F(ItemGrantTest, HugeMultipliedGrantsStopAtTheLargestCount) {
    // Times 60 this is far beyond an int, so the seconds must stop at the largest value.
    data().setHaving(ItemType_FreePowerMinutes, INT32_MAX);
    EXPECT_TRUE(data().isBoundlessPower());
    EXPECT_EQ(data().getFreePowerAllTime(), INT32_MAX);
    // A pack is worth 50 points, so this count asks for about five times the largest int.
    data().setHaving(ItemType_DicePack, INT32_MAX / 10);
    EXPECT_EQ(dice_, INT32_MAX);
}

// One-hour copies are kept one by one, so a rubbish count must not try to hold two billion of them.
TEST_F(ItemGrantTest, AHugeOneHourGrantStopsAtTheMostCopiesAKindKeeps) {
    // Held before the huge grant, to show that the limit is on the total: only 9996 more copies
    // fit beside these 3.
    data().setHaving(ItemType_Prop1, 3, true);
    data().setHaving(ItemType_Prop1, INT32_MAX, true);
    EXPECT_EQ(data().getHaving(ItemType_Prop1, true), 9999);
    restart();
    EXPECT_EQ(data().getHaving(ItemType_Prop1, true), 9999);
}
