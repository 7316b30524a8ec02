#pragma once
// The run-time form of a level that the level controller plays: its cells built from the area grids (flipped so
// that row 0 is the bottom), its goals with the old goal numbers remapped, its colour weights and refill bag, and
// its spawn tables. A level owns its cells; boards and links point into them, so a level is never copied.

#include "Classes/board/CellInfo.h"
#include "Classes/board/LevelConfig.h"
#include "Classes/board/Target.h"

#include <array>
#include <initializer_list>
#include <map>
#include <vector>

namespace game {
class Random;
}

class Level {
public:
    static constexpr int kBoardSize = LevelConfig::kBoardSize;
    static constexpr int kNoArea = -1;
    using Rows = std::array<std::array<CellInfo, kBoardSize>, kBoardSize>;

    // A spawn table entry with the moves on which it spawned and how many.
    struct Fall : LevelConfig::Fall {
        std::vector<std::pair<int32_t, int32_t>> history;
    };

    Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    void initWithConfig(const LevelConfig* config);
    // Moves colour weight towards red for a player who keeps losing this level.
    void changeProbility();
    // Completes the paving goals from the cells of the first board.
    void fixTarget();
    // A colour drawn from the refill bag with the level's generator; 0 when the level gives no colour weights.
    int32_t getRandNormalColorId(game::Random& random) const;
    // The colours of the refill bag, ascending.
    std::vector<int32_t> colors() const;
    // Takes moves back from a long win streak on the newest level, while a play screen exists.
    void changeMovesCount();

    // Cells of the grid that hold the kind as a floor or a cover.
    static int count(const Rows& cells, CandyAndTargetID k);
    static int count(const Rows& cells, std::initializer_list<CandyAndTargetID> kinds);
    // Cells with any floor or cover, or a fixed or empty start piece.
    static int count(const Rows& cells);

    // The cells of an area index, row 0 at the bottom; null for an index with no area.
    Rows* cells(int area);
    const Rows* cells(int area) const;
    // The board's view of an area's cells.
    std::vector<std::vector<CellInfo*>> cellPointers(int area);

    int32_t levelId = 0;
    int32_t colourCount = 0;
    int32_t seed = 0;
    int32_t moves = 0;
    int32_t changeColourPercent = 0;
    int32_t exploreEnergyPercent = 0;
    int32_t butterflyCap = 0;
    int32_t chargerEnergy = 0;
    int32_t exploreEnergyCap = 0;
    int32_t batteryEnergy = 0;
    std::array<int32_t, 2> stepBombSteps{};
    std::vector<int32_t> refillBag;
    // Shells then honey pots put into the refill.
    std::vector<int32_t> extraRefillKinds;
    std::vector<int32_t> starScores;
    std::vector<Target> targets;
    // Play position -> area index; kNoArea for a free position.
    std::array<int32_t, LevelConfig::kMaxAreas> orderMap{};
    std::map<int32_t, Rows> areaCells;
    bool hard = false;
    bool treasureGoal = false;
    std::vector<Fall> falls;
    std::vector<LevelConfig::Egg> eggs;
    std::map<int32_t, int32_t> colourWeights;

private:
    CellInfo* cellAt(int area, int row, int column);
    void buildCells(const LevelConfig& config);
};
