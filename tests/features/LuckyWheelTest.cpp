// The lucky wheel: its spins come to rest inside the chosen sector, the top prize comes when a wheel's guarantee is
// due, and the form grants what the wheel landed on exactly once, only after the wheel has stopped.

#include "MetaFeatureFixture.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/data/UserProperties.h"
#include "Classes/features/wheel/TurntableController.h"
#include "Classes/features/wheel/UIFormTurntable2.h"
#include "engine/io/Store.h"

#include <cmath>

namespace {

using qbfeatures::FeatureTest;

// Turns held energy seconds into the minutes that prizes are given in: 1800 seconds count as 30.
constexpr int kSecondsPerMinute = 60;
using zorm::TurntableController;
using zorm::UIFormTurntable2;

// Drives the controller without a form: the tests pass null for its first two arguments and move
// time by hand through update, so rotation and stored counters can be checked spin by spin.
class LuckyWheelTest : public FeatureTest {
protected:
    static std::vector<zorm::Turntable> sectors() {
        auto* table =
            zorm::RunDataManager::getInstance().getRunData<zorm::RDTurntableData>(zorm::RunDataManager::TURNTABLE_DATA);
        // Without a table the result is empty, so the size check in the first test reports it
        // instead of a null pointer being read.
        return table ? table->rows() : std::vector<zorm::Turntable>{};
    }
    static eng::KeyValueStore& kv() { return eng::KeyValueStore::getInstance(); }
    // Runs one spin to its end; answers the sector the end callback named.
    static int spin(TurntableController& wheel, bool advanced) {
        // Stays -1 if the end callback never fires. No sector has that index, so the callers'
        // comparisons fail.
        int landed = -1;
        wheel.setEndCallback([&landed](int k) { landed = k; });
        // An ordinary spin is counted here, by the caller and ahead of start; for an advanced one
        // nothing is added before start.
        if (!advanced)
            TurntableController::AddOrdinaryAllStartCount();
        wheel.start(advanced);
        // The cap of 5000 frames, about 83 seconds of wheel time, ends the loop even if the wheel
        // never comes to rest.
        for (int frame = 0; frame < 5000 && wheel.isSpinning(); ++frame)
            wheel.update(1.0f / 60.0f);
        return landed;
    }
};

TEST_F(LuckyWheelTest, ASpinRestsInsideItsSectorClearOfTheBorders) {
    const auto table = sectors();
    // The angles below rest on eight equal sectors of 360 / 8 = 45 degrees.
    ASSERT_EQ(table.size(), 8u);
    TurntableController wheel(nullptr, nullptr, table);
    EXPECT_EQ(wheel.getBlockRotationByIndex(0), 0);
    // Index 8 is one past the last sector and answers 0, like sector 0, instead of reading beyond
    // the table.
    EXPECT_EQ(wheel.getBlockRotationByIndex(8), 0);
    // Halves are whole degrees: 22 + 45 + 45 + 22.
    EXPECT_EQ(wheel.getBlockRotationByIndex(3), 134);
    // The same wheel is spun twelve times, so later rounds start from a wheel that has already
    // turned.
    for (int round = 0; round < 12; ++round) {
        const int landed = spin(wheel, false);
        ASSERT_EQ(landed, wheel.chosenSector());
        EXPECT_FLOAT_EQ(wheel.rotation(), wheel.targetRotation());
        // Sector k is under the pointer when the wheel has turned back by its centre's angle.
        float off = std::fmod(-wheel.rotation() - float(wheel.getBlockRotationByIndex(landed)), 360.0f);
        // fmod keeps the sign of its first argument, so the remainder lies between -360 and 360
        // and one correction gives the short way round. At rotation -864 on sector 3, 864 - 134 =
        // 730 leaves 10; a remainder of 350 would become -10.
        if (off > 180)
            off -= 360;
        if (off < -180)
            off += 360;
        // Half a sector is 22.5 degrees, so a limit of 19.5 keeps the pointer at least 3 degrees
        // away from either border.
        EXPECT_LE(std::abs(off), 45.0f / 2 - 3) << "round " << round << ", sector " << landed;
    }
}

TEST_F(LuckyWheelTest, TheTopPrizeComesWhenAGuaranteeIsDue) {
    const auto table = sectors();
    struct Case {
        const char* what;
        bool advanced;
        int generalCount, generalStarts, allStarts;
    };
    // Each row stores the counters as they stand before the spin. In the second, a count of 3 is
    // far from the 30 of the first, so the six earlier starts must bring the prize. In the third,
    // 5 starts in all less 4 general ones leave one advanced spin already made.
    const Case cases[] = {
        {"the general wheel's 30th spin without it", false, 30, 20, 40},
        {"the seventh general spin ever", false, 3, 6, 6},
        {"the second advanced spin ever", true, 0, 4, 5},
    };
    for (const Case& c : cases) {
        // The counters are stored before the wheel is built, so they are in place whether the
        // constructor or start reads them.
        kv().setIntegerForKey(TurntableController::kGeneralCountKey, c.generalCount);
        kv().setIntegerForKey(TurntableController::kGeneralStartsKey, c.generalStarts);
        kv().setIntegerForKey(TurntableController::kAllStartsKey, c.allStarts);
        kv().setIntegerForKey(TurntableController::kAdvancedCountKey, 0);
        TurntableController wheel(nullptr, nullptr, table);
        // Sector 0 holds the top prize.
        EXPECT_EQ(spin(wheel, c.advanced), 0) << c.what;
        const char* counter =
            c.advanced ? TurntableController::kAdvancedCountKey : TurntableController::kGeneralCountKey;
        // The winning spin is itself the first of the new count, hence 1 and not 0: the first case
        // goes from 30 to 1. The fallback of -1 tells a counter that was never stored from one
        // that was.
        EXPECT_EQ(kv().getIntegerForKey(counter, -1), 1) << c.what << ": the count starts again";
    }
}

TEST_F(LuckyWheelTest, AStartWhileSpinningChangesNothingButTheKind) {
    TurntableController wheel(nullptr, nullptr, sectors());
    wheel.start(false);
    // Target and total are read after the first start, so the comparisons below show the effect of
    // the second start alone.
    const float target = wheel.targetRotation();
    const int starts = kv().getIntegerForKey(TurntableController::kAllStartsKey, 0);
    // One frame leaves the wheel still turning when the second start comes.
    wheel.update(1.0f / 60.0f);
    wheel.start(true);
    EXPECT_FLOAT_EQ(wheel.targetRotation(), target);
    EXPECT_EQ(kv().getIntegerForKey(TurntableController::kAllStartsKey, 0), starts);
}

TEST_F(LuckyWheelTest, TheTopPrizePaysEveryOtherSector) {
    const auto table = sectors();
    const auto all = UIFormTurntable2::prizesFor(table, 0);
    // The top sector is not among its own prizes: eight sectors pay seven.
    ASSERT_EQ(all.size(), table.size() - 1);
    // A sector pays the last entry of its reward list, and with sector 0 skipped the first prize
    // is sector 1's.
    EXPECT_EQ(all.front(), table[1].rewards.back());
    EXPECT_EQ(UIFormTurntable2::prizesFor(table, 3), std::vector<RewardInfo>{table[3].rewards.back()});
}

// Plays the wheel through its form: taps go through the event dispatcher and frames through the
// director, and what the player holds is compared before and after.
class LuckyWheelFormTest : public LuckyWheelTest {
protected:
    void SetUp() override {
        LuckyWheelTest::SetUp();
        form<UIFormTurntable2>(UIFormTurntable2::kGeneralForm);
    }
    UIFormTurntable2* open() {
        auto* wheel =
            zq::UIManager::getInstance().popUpFormByNameTo<UIFormTurntable2>(UIFormTurntable2::kGeneralForm, false);
        // A form that did not open is returned as null for the test's own assertion to report.
        if (wheel)
            wheel->initTurntableUI(false, true, {});
        return wheel;
    }
    // Returns void because the ASSERT macros need it. A failed check leaves only this helper, and
    // the calling test goes on.
    void spinByTouch(UIFormTurntable2* wheel) {
        // Half a second of frames lets the pop-up settle before the button's position is used for
        // the tap.
        ticks(30);
        zq::UIBase* button = wheel->getChildByName(UIFormTurntable2::kSpinButton);
        ASSERT_TRUE(button && button->isVisible());
        eng::Director::getInstance().getEventDispatcher().injectTap(button->getWorldPosition());
        ticks(2);
        ASSERT_TRUE(wheel->controller()->isSpinning());
        // A second tap while it turns starts nothing.
        eng::Director::getInstance().getEventDispatcher().injectTap(button->getWorldPosition());
    }
    // Sums what the player holds of the prizes' kinds. Each kind may appear only once in the list,
    // since the stock of a repeated kind would be added twice and no longer match the sum of the
    // prizes' amounts.
    int held(const std::vector<RewardInfo>& prizes) {
        int total = 0;
        // Unlimited energy is held as seconds left; count it in the minutes that prizes give.
        for (const auto& prize : prizes)
            total += data().getHaving(prize.item, prize.limited) /
                     (prize.item == ItemType_FreePowerMinutes ? kSecondsPerMinute : 1);
        return total;
    }
};

TEST_F(LuckyWheelFormTest, TheLandedPrizeIsGrantedOnceAfterTheWheelStops) {
    UIFormTurntable2* wheel = open();
    ASSERT_TRUE(wheel);
    spinByTouch(wheel);
    // The sector is chosen when the spin starts, so the prizes are known here, before anything is
    // granted.
    const auto prizes = UIFormTurntable2::prizesFor(wheel->sectors(), wheel->controller()->chosenSector());
    const int before = held(prizes);
    // Read after both taps, so the comparison at the end shows that stopping and granting add no
    // further start.
    const int starts = kv().getIntegerForKey(TurntableController::kGeneralStartsKey, 0);
    seconds(4);
    EXPECT_EQ(held(prizes), before) << "nothing while the wheel turns";
    // With the 4 seconds above this makes about 7.5, by which time the wheel has stopped, the
    // prize is granted and the form has closed itself.
    seconds(3.5f);
    EXPECT_FALSE(popup(UIFormTurntable2::kGeneralForm));
    EXPECT_TRUE(popup("mail_get"));
    int expected = before;
    for (const auto& prize : prizes)
        expected += prize.num;
    EXPECT_EQ(held(prizes), expected);
    EXPECT_EQ(kv().getIntegerForKey(TurntableController::kGeneralStartsKey, 0), starts) << "one spin counted";
    EXPECT_GT(UserProperties::getInstance().turntableStartTime, 0) << "the start is recorded";
    // Reading the stored data again shows that the grant was saved and not just held in memory.
    restartGame();
    EXPECT_EQ(held(prizes), expected);
}

TEST_F(LuckyWheelFormTest, AGameKilledWhileTheWheelTurnsWinsNothing) {
    UIFormTurntable2* wheel = open();
    ASSERT_TRUE(wheel);
    spinByTouch(wheel);
    const auto prizes = UIFormTurntable2::prizesFor(wheel->sectors(), wheel->controller()->chosenSector());
    const int before = held(prizes);
    // Two seconds is well inside the turn: the test above still finds nothing granted after four.
    seconds(2);
    restartGame();
    // The sector was already chosen, so a grant made at the start of the spin would show up here.
    EXPECT_EQ(held(prizes), before);
}

} // namespace
