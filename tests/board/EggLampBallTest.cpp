// Easter eggs, desk lamps and change-colour balls: what an egg hatches and how, when a lamp lights and when the
// lamps go, and the balls' new colours after a move.
#include "BoardObjects.h"
#include "TweakedLevel.h"

#include "Classes/board/ChargeBoxSprite.h"
#include "Classes/board/DeskLampBoxSprite.h"
#include "Classes/board/EasterEggBoxSprite.h"

namespace {

using boardtest::area;
using boardtest::LevelText;
using boardtest::normalised;
using State = BoxSprite::State;

// Boards are written as text, top line first and row 0 last, so at(0, 0) is the first word of the
// bottom line. A plus sign stacks something else on the same cell.
class EggLampBall : public boardtest::TweakedLevelTest {
protected:
    // The egg table is put in by the edit handed to buildWith. The lambda holds its own copy of
    // the eggs, so it does not lean on the parameter's lifetime.
    Board& withEggs(const char* text, std::vector<LevelConfig::Egg> eggs, std::vector<int32_t> colours, int seed = 1) {
        LevelText levelText(text);
        levelText.colours = std::move(colours);
        return buildWith(
            levelText, [eggs](Level& l) { l.eggs = eggs; }, seed);
    }
    static LevelConfig::Egg egg(int32_t id, int32_t p) {
        LevelConfig::Egg e;
        e.id = id;
        e.p = p;
        return e;
    }
};

TEST_F(EggLampBall, AnEggHatchesAKindOfItsTableInAColourOfTheLevel) {
    struct Case {
        const char* name;
        std::vector<LevelConfig::Egg> eggs;
        // Both ends belong to the range. With colours 1 to 4, an entry of 50 may give 50, 51, 52
        // or 53: the entry's id plus the colour less one.
        CandyAndTargetID first, last;
    } cases[] = {
        {"no table: a plain colour of the level's four", {}, kind::Red, kind::Green},
        {"a vertical stripe entry: a vertical stripe of those colours", {egg(50, 100)}, 50, 53},
        {"a kind without colour is hatched as it is", {egg(kind::ColourBomb, 100)}, kind::ColourBomb, kind::ColourBomb},
    };
    // The hatched kind is drawn at random, so each row is tried with eight seeds; one seed would
    // look at a single draw.
    for (const Case& c : cases)
        for (int seed = 1; seed <= 8; ++seed) {
            withEggs("240 r g", c.eggs, {1, 2, 3, 4}, seed);
            board().deleteBoxSprite(at(0, 0));
            // The cell is read again after the hit, since the chick is another piece than the egg
            // that stood there.
            BoxSprite* chick = at(0, 0);
            ASSERT_TRUE(chick) << c.name;
            EXPECT_GE(chick->getType(), c.first) << c.name << " seed " << seed;
            EXPECT_LE(chick->getType(), c.last) << c.name << " seed " << seed;
        }
}

TEST_F(EggLampBall, TheEggDrawRunsFromZeroToTheSumInclusive) {
    // Weights 0 and 100: only a draw of 0 takes the first entry, whose running sum 0 is already at least the draw.
    int first = 0, second = 0;
    // The draw has 101 outcomes, 0 to 100, so a zero is rare: about four in 400 seeds. A short
    // loop could miss it.
    for (int seed = 1; seed <= 400; ++seed) {
        withEggs("240 r", {egg(kind::ColourBomb, 0), egg(kind::Treasure, 100)}, {1, 2, 3}, seed);
        // The copy is taken after the build and before the hit, so it stands exactly where the
        // controller's generator will stand when the egg draws. Drawing from the copy leaves the
        // original alone. It foretells the result only while the choice of entry is the first draw
        // the hit makes.
        game::Random copy = controller().getRandom();
        bool zero = copy.random(100) == 0;
        board().deleteBoxSprite(at(0, 0));
        EXPECT_EQ(at(0, 0)->getType(), zero ? kind::ColourBomb : kind::Treasure) << "seed " << seed;
        (zero ? first : second) += 1;
    }
    // Both branches must have been met, or the comparison in the loop would have shown just one
    // side of the boundary.
    EXPECT_GT(first, 0) << "some seed draws 0";
    EXPECT_GT(second, 0);
}

TEST_F(EggLampBall, AHatchedPiecePopsUpToItsOwnSizeWhileTheBoardWaits) {
    build("240 r g");
    board().deleteBoxSprite(at(0, 0));
    BoxSprite* chick = at(0, 0);
    ASSERT_TRUE(chick);
    // Read before any time passes: the chick is in its cell at once, but starts at the small scale
    // and counts as animating, which keeps the board running.
    EXPECT_FLOAT_EQ(chick->getScale(), EasterEggBoxSprite::kHatchStart);
    EXPECT_EQ(chick->getState(), State::Animating);
    EXPECT_TRUE(board().isRunning());
    run(0.5f);
    EXPECT_FLOAT_EQ(chick->getScale(), EasterEggBoxSprite::kHatchedScale);
    EXPECT_EQ(chick->getState(), State::Idle);
    EXPECT_FALSE(board().isRunning());
}

TEST_F(EggLampBall, AnEggUnderAChargerChargesItAndHatchesNothing) {
    build("240+c430 g");
    auto* charger = dynamic_cast<ChargeBoxSprite*>(board().getTop(0, 0).first);
    ASSERT_TRUE(charger);
    // The egg is destroyed directly instead of through the board, so the energy the charger gains
    // comes from the egg's own destroy.
    board().getCandy(0, 0, true)->destroy();
    EXPECT_EQ(charger->getEnergy(), 1);
    // The egg is still in its cell: charging neither hatches it nor uses it up.
    EXPECT_EQ(area(board(), 1, 2), normalised("240 g"));
}

TEST_F(EggLampBall, ALampLightsOnAnArmedHitOnlyAndThenTakesNoMore) {
    build("250 g");
    auto* lamp = dynamic_cast<DeskLampBoxSprite*>(at(0, 0));
    ASSERT_TRUE(lamp);
    // The lamp has not been armed yet, so this first hit shows that the arming is needed and not
    // only the hit.
    lamp->destroy();
    EXPECT_FALSE(lamp->isLit()) << "unarmed, a hit does nothing";
    // This call arms the lamp for one hit. The order matters: arm first, then hit, and the hit
    // clears canBeTriggered again.
    board().changeIsCanBeTrigger(0, 0, false);
    board().deleteBoxSprite(lamp);
    EXPECT_TRUE(lamp->isLit());
    EXPECT_FALSE(lamp->isBreakable());
    EXPECT_FALSE(lamp->canBeTriggered) << "the hit used its arming";
    // The same two calls that lit the lamp are repeated, so the lamp staying in its cell is due to
    // its being lit and not to a step left out.
    board().changeIsCanBeTrigger(0, 0, false);
    board().deleteBoxSprite(lamp);
    EXPECT_EQ(at(0, 0), lamp) << "a lit lamp is not hit again";
}

TEST_F(EggLampBall, AMatchBesideALampLightsIt) {
    build("250 . .\nr r r");
    // Nothing arms the lamp by hand here. As an unarmed hit does nothing, the match itself has to
    // arm the lamp above its first red piece before hitting it.
    board().processBoard();
    run(0.5f);
    auto* lamp = dynamic_cast<DeskLampBoxSprite*>(at(1, 0));
    ASSERT_TRUE(lamp);
    EXPECT_TRUE(lamp->isLit());
}

TEST_F(EggLampBall, LampsGoOnlyTogetherOnceAllAreLitAndEachCountsForTheGoal) {
    struct Case {
        const char* name;
        // Columns of the lamps to light; the lamps stand in columns 0 and 2 with a plain piece
        // between them.
        std::vector<int> lit;
        bool gone;
    } cases[] = {
        {"one of two lit: both stay", {0}, false},
        {"both lit: both go", {0, 2}, true},
    };
    for (const Case& c : cases) {
        build(LevelText("250 g 250", {{kind::DeskLamp, 2}}));
        for (int column : c.lit) {
            board().changeIsCanBeTrigger(0, column, false);
            board().deleteBoxSprite(at(0, column));
        }
        // Lighting alone removes nothing; the lamps are looked at when the move ends. With column
        // 0 lit and column 2 dark, both stay and the goal is still at 0, so a lit lamp does not
        // count before it goes.
        endOfMove();
        EXPECT_EQ(area(board(), 1, 3), normalised(c.gone ? ". g ." : "250 g 250")) << c.name;
        EXPECT_EQ(controller().goals[0].collected, c.gone ? 2 : 0) << c.name;
        // The board's own list has to shrink along with the cells, or later lamp phases would
        // still find lamps that have left.
        EXPECT_EQ(board().deskLamps.size(), c.gone ? 0u : 2u) << c.name;
    }
}

TEST_F(EggLampBall, ASingleLampGoesOnThePhaseAfterItsFirstHit) {
    build(LevelText("250 g", {{kind::DeskLamp, 1}}));
    // With one lamp on the board, one armed hit makes all lamps lit, so the next end of move takes
    // it. No generator stands above, and the cell stays empty.
    board().changeIsCanBeTrigger(0, 0, false);
    board().deleteBoxSprite(at(0, 0));
    endOfMove();
    EXPECT_EQ(area(board(), 1, 2), normalised(". g"));
    EXPECT_TRUE(controller().goals[0].isComplete());
}

TEST_F(EggLampBall, BallsTakeNewColoursThatMakeNoRunAnywhere) {
    for (int seed = 1; seed <= 6; ++seed) {
        // The neighbours narrow the choice. The top ball has two reds on its left and two greens
        // on its right, so either colour would make a run of three; the ball under it is shut in
        // by blue and yellow the same way. Those two balls also stand over an orange piece, so
        // they may not both turn orange.
        LevelText levelText("r r 190 g g\nb b 191 y y\np 192 o . .");
        levelText.colours = {1, 2, 3, 4, 5};
        buildWith(levelText, nullptr, seed);
        EXPECT_TRUE(board().hasChangeColourBalls);
        // Called directly, so no other phase of the move's end can change the board before the
        // check.
        board().disposeChangeColorBalls();
        EXPECT_FALSE(board().hasMatch()) << "seed " << seed;
        // Row and column of the three balls, counted from the bottom line: the top ball is {2, 2}
        // and the one on the last line {0, 1}.
        for (IntPos p : {IntPos{2, 2}, IntPos{1, 2}, IntPos{0, 1}}) {
            CandyAndTargetID k = at(p[0], p[1])->getType();
            // A ball's kind is the base plus its colour less one, so five level colours end at
            // base + 4.
            EXPECT_TRUE(kind::inColours(k, kind::ChangeColourBall) && k <= kind::ChangeColourBall + 4)
                << "a ball of a level colour, seed " << seed;
        }
    }
}

} // namespace
