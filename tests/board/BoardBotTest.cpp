// The bot on random levels: every move comes to rest in time with one piece a cell, no fillable hole and no run, and
// a seed plays the same game twice.
#include "GameTables.h"

#include "Classes/board/BoardBot.h"
#include "Classes/board/IConvoyer.h"
#include "Classes/board/RandomLevel.h"
#include "Classes/board/RandomObstacles.h"

#include "engine/core/MainQueue.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int kMoves = 300;
constexpr int kReplayMoves = 120;

class Bot : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override { fresh(); }
    static void fresh() {
        eng::Director::getInstance().reset();
        eng::Director::getInstance().runWithScene(eng::Scene::create());
        while (eng::mainQueue::size())
            eng::mainQueue::drain();
    }
    // The board's digest after each of the moves of a bot of the seed.
    static std::vector<uint64_t> play(uint32_t seed, int moves) {
        std::vector<uint64_t> hashes;
        BoardBot bot(seed);
        for (int i = 0; i < moves; ++i) {
            std::string fault = bot.playMove();
            if (!fault.empty()) {
                ADD_FAILURE() << fault;
                break;
            }
            hashes.push_back(bot.boardHash());
        }
        return hashes;
    }
};

TEST_F(Bot, RandomLevelsHaveFourToSixColoursAndGoals) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        auto level = game::RandomLevel::make(seed);
        EXPECT_GE(level->colourCount, 4);
        EXPECT_LE(level->colourCount, 6);
        EXPECT_FALSE(level->targets.empty());
        EXPECT_EQ(game::RandomLevel::make(seed)->targets.size(), level->targets.size()) << "a seed, one level";
    }
}

TEST_F(Bot, EveryRandomMoveComesToRestWithOnePieceACellNoHoleAndNoRun) {
    BoardBot bot(7);
    for (int i = 0; i < kMoves; ++i) {
        std::string fault = bot.playMove();
        ASSERT_TRUE(fault.empty()) << fault;
    }
    EXPECT_GT(bot.levelsStarted(), 1) << "levels end and the next begins";
}

TEST_F(Bot, TheSameSeedPlaysTheSameBoardsAndScore) {
    std::vector<uint64_t> first = play(11, kReplayMoves);
    fresh();
    std::vector<uint64_t> second = play(11, kReplayMoves);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kReplayMoves));
    EXPECT_EQ(first, second);
    // Kept in the test report, so the release and the sanitizer builds can be compared.
    RecordProperty("lastBoardDigest", std::to_string(first.back()));
}

// A random level with the counting, hatching, lighting, recolouring and climbing pieces scattered over its cells:
// batteries, step bombs, the extra-moves piece, eggs with a table, desk lamps, change-colour balls, elves, and
// chargers over candies, with goals for the lamps and the elves.
std::unique_ptr<Level> mixedLevel(uint32_t seed) {
    std::unique_ptr<Level> level = game::RandomLevel::make(seed);
    std::mt19937 rng(seed ^ 0x5eedu);
    int colours = level->colourCount;
    auto colour = [&] { return static_cast<int>(rng() % static_cast<unsigned>(colours)); };
    int lamps = 0, elves = 0;
    for (auto& row : level->areaCells[0])
        for (CellInfo& cell : row) {
            if (cell.noCell || cell.generator || cell.candy != kind::RandomColour)
                continue;
            unsigned roll = rng() % 100;
            if (roll < 3)
                cell.candy = kind::Battery + colour();
            else if (roll < 5)
                cell.candy = kind::StepBomb + colour();
            else if (roll < 6)
                cell.candy = kind::ExtraMoves;
            else if (roll < 9)
                cell.candy = kind::EasterEgg + colour();
            else if (roll < 11)
                cell.candy = kind::DeskLamp, ++lamps;
            else if (roll < 14)
                cell.candy = kind::ChangeColourBall + colour();
            else if (roll < 16)
                cell.candy = kind::Elf + colour(), ++elves;
            else if (roll < 19)
                cell.setTopType(kind::Charger, CellInfo::kAutoLayer);
        }
    level->batteryEnergy = 3;
    level->chargerEnergy = 2;
    level->stepBombSteps = {12, 6};
    LevelConfig::Egg stripe, plain;
    stripe.id = kind::VerticalStripe;
    stripe.p = 20;
    plain.id = kind::Red;
    plain.p = 80;
    level->eggs = {stripe, plain};
    if (lamps)
        level->targets.emplace_back(kind::DeskLamp, lamps);
    if (elves)
        level->targets.emplace_back(kind::AnyElfGoal, 3);
    return level;
}

TEST_F(Bot, LevelsMixingTheCountingAndClimbingPiecesComeToRestAndEnd) {
    BoardBot bot(23, mixedLevel);
    for (int i = 0; i < kMoves; ++i) {
        std::string fault = bot.playMove();
        ASSERT_TRUE(fault.empty()) << fault;
    }
    EXPECT_GT(bot.levelsStarted(), 1) << "levels end and the next begins";
}

// The same with the game's own tables and animations, whose events and lengths the rules wait for.
class BotOverGameTables : public boardtest::GameTablesTest {};

TEST_F(BotOverGameTables, MixedLevelsComeToRestWithTheGamesAnimations) {
    BoardBot bot(29, mixedLevel);
    for (int i = 0; i < kMoves; ++i) {
        std::string fault = bot.playMove();
        ASSERT_TRUE(fault.empty()) << fault;
    }
}

TEST_F(BotOverGameTables, EveryRandomMoveComesToRestWithTheGamesAnimations) {
    BoardBot bot(5);
    for (int i = 0; i < kMoves; ++i) {
        std::string fault = bot.playMove();
        ASSERT_TRUE(fault.empty()) << fault;
    }
}

// Levels mixing the obstacles and covers: every move still comes to rest, levels still end, and a goal whose family
// the board counts exactly (ice, wood, shells, rocks without infection) always needs what still stands.
TEST_F(BotOverGameTables, LevelsMixingObstaclesAndCoversComeToRestAndKeepTheirGoals) {
    BoardBot bot(13, game::RandomObstacles::make);
    for (int i = 0; i < kMoves; ++i) {
        std::string fault = bot.playMove();
        ASSERT_TRUE(fault.empty()) << fault;
        const Board* board = bot.board();
        for (const Target& goal : bot.controller()->goals) {
            if (goal.isComplete() || !game::RandomObstacles::tracksExactly(bot.controller()->getLevel(), goal.kind))
                continue;
            int present = goal.kind == kind::Wood
                              ? board->count(kind::Wood) + board->count(kind::Wood + 1) + board->count(kind::Wood + 2)
                              : board->count(goal.kind);
            ASSERT_EQ(goal.needed - goal.collected, present) << "goal " << goal.kind << " after move " << i;
        }
    }
    EXPECT_GT(bot.levelsStarted(), 1) << "levels end and the next begins";
}

// A level of the special floors and belts together: a closed loop of belts and a chain closed by a portal along
// the bottom, golden-floor marks, dyeing, collect and flip floors (one face down), and goals of red pieces and
// golden floor.
std::unique_ptr<Level> floorsAndBelts(uint32_t) {
    boardtest::LevelText written("?+s ?+s ?+s ?+s ?+s ?+s ?+s ?+s ?+s\n"
                                 "? ? ? ? ? ? ? ? ?\n"
                                 "? ?+f131 ?+f131 ?+f131 ? ?+f160 ? ?+f165 ?\n"
                                 "? ? ? ? ? ? ? ? ?\n"
                                 "? ?+f170 ? ?+f173 ? ? ?+f491 ? ?\n"
                                 "? ? ? ? ?+f490 ? ? ? ?\n"
                                 "?+f290 ?+f292 ? ? ? ? ? ? ?\n"
                                 "?+f296 ?+f294 ? ? ? ? ? ? ?\n"
                                 "?+f291 ?+f291 ?+f291 ? ? ? ? ? ?",
                                 {{kind::Red, 30}, {kind::GoldenFloor, 3}});
    written.colours = {1, 2, 3, 4, 5};
    auto level = boardtest::levelFromText(written);
    auto& cells = level->areaCells[0];
    cells[0][2].portals[kind::PortalIn] = game::Location(0, 0, 0);
    cells[0][0].portals[kind::PortalOut] = game::Location(2, 0, 0);
    return level;
}

TEST_F(BotOverGameTables, LevelsOfTheSpecialFloorsAndBeltsComeToRestAndEnd) {
    BoardBot bot(9, floorsAndBelts);
    for (int i = 0; i < kMoves; ++i) {
        std::string fault = bot.playMove();
        ASSERT_TRUE(fault.empty()) << fault;
    }
    EXPECT_GT(bot.levelsStarted(), 1) << "levels end and the next begins";
}

// An explore level: the explorer on a road along the bottom row to the gift, energy pieces among the refills, a
// rock and a block on the road for her to bump into, and goals of the gift and red pieces. Levels must end whether
// she reaches the gift or not.
std::unique_ptr<Level> exploreRoad(uint32_t) {
    boardtest::LevelText written("?+s ?+s ?+s ?+s ?+s ?+s ?+s ?+s ?+s\n"
                                 "? ? ? ? ? ? ? ? ?\n"
                                 "? ? ? ? ? ? ? ? ?\n"
                                 "? ? 450 ? ? ? 452 ? ?\n"
                                 "? ? ? ? ? ? ? ? ?\n"
                                 "? ? ? ? ? ? ? ? ?\n"
                                 "? ? ? ? 451 ? ? ? ?\n"
                                 "? ? ? ? ? ? ? ? ?\n"
                                 "440+f463 ?+f463 ?+f463 90+f463 ?+f463 10+f463 ?+f463 ?+f463 441+f480",
                                 {{kind::ExploreGift, 1}, {kind::Red, 20}});
    written.colours = {1, 2, 3, 4, 5};
    auto level = boardtest::levelFromText(written);
    level->exploreEnergyPercent = 15;
    level->exploreEnergyCap = 3;
    return level;
}

TEST_F(BotOverGameTables, ExploreLevelsComeToRestAndEnd) {
    BoardBot bot(17, exploreRoad);
    int giftsReached = 0;
    for (int i = 0; i < kMoves; ++i) {
        std::string fault = bot.playMove();
        ASSERT_TRUE(fault.empty()) << fault;
        // The gift's goal needs exactly the gift that still stands: reaching it counts, nothing else does.
        const Target& gift = bot.controller()->goals[0];
        ASSERT_EQ(gift.needed - gift.collected, bot.board()->count(kind::ExploreGift)) << "after move " << i;
        giftsReached += gift.isComplete();
    }
    EXPECT_GT(bot.levelsStarted(), 1) << "levels end and the next begins";
    EXPECT_GT(giftsReached, 0) << "she reaches the gift on some of them";
}

} // namespace
