#pragma once
// One level's definition as the level tables hold it: a JSON object, read into plain fields.
//
// Every member is optional: a missing or mistyped member keeps its default (0, empty, "Order" -1). Grids are written
// top row first and are flipped only when the run-time `Level` is built; the coordinate lists are already in board
// coordinates (x the column, y the row from the bottom). Reading also balances the spawn probabilities, shows a
// message box when a table cannot be balanced, and fills in the count of paving and wood goals given as 0.

#include "Classes/board/Location.h"
#include "Classes/data/JsonUtils.h"

#include <array>
#include <string>
#include <vector>

class LevelConfig : public rapidjson::Utils::Serialize {
public:
    static constexpr int kBoardSize = 9;
    static constexpr int kMaxAreas = 6;
    static constexpr int kPercent = 100;
    using Grid = std::vector<std::vector<int32_t>>;

    class Area : public rapidjson::Utils::Serialize {
    public:
        bool read(const rapidjson::Value& value) override;
        // A grid with exactly 9 values in each of at least 9 rows; extra rows are kept.
        static void assign(Grid& grid);
        // Floors of the first layer: wood and honey floor.
        static bool isBottom1(int32_t k);
        // Covers of the first layer: everything but the borders.
        static bool isTop1(int32_t k);

        std::vector<std::vector<int32_t>> boxes;    // "Area_Block_Box_Total": exit cells [x, y]
        std::vector<std::vector<int32_t>> connects; // "Area_Block_Connect_Total": [order1, x1, y1, order2, x2, y2]
        std::vector<std::vector<int32_t>> creates;  // "Area_Block_Create_Total": generator cells [x, y]
        Grid board;                                 // "Board", or built from "NewBoard"
        Grid bottom, candy, gravity, top, top2, bottom2;
        int32_t order = -1;
    };

    struct Portal : public rapidjson::Utils::Serialize {
        bool read(const rapidjson::Value& value) override;
        int32_t id = 0;
        game::Location p1, p2;
    };

    struct Fall : public rapidjson::Utils::Serialize {
        bool read(const rapidjson::Value& value) override;
        int32_t id = 0; // kind, or a colour family's first kind
        int32_t p = 0;  // percent
        int32_t t = 0;  // spawns left in the level
        int32_t i = 0;  // window length in moves
        int32_t c = 0;  // most of the family on the board at once
        int32_t r = 0;  // most spawns within the window
    };

    struct Egg : public rapidjson::Utils::Serialize {
        bool read(const rapidjson::Value& value) override;
        int32_t id = 0;
        int32_t p = 0;
    };

    struct Generate : public rapidjson::Utils::Serialize {
        bool read(const rapidjson::Value& value) override;
        // Shares out what is left of 100 percent among the entries given as 0; the error text, empty when fine.
        std::string allocateProbability();
        std::vector<Fall> falls;
        std::vector<Egg> eggs;
    };

    struct StepBomb : public rapidjson::Utils::Serialize {
        bool read(const rapidjson::Value& value) override;
        // The count at the start and after a revive.
        std::array<int32_t, 2> steps{};
    };

    // Parses the text; a text that is not JSON leaves every default.
    bool fromString(const std::string& text);
    bool fromJson(const rapidjson::Value& value);
    bool read(const rapidjson::Value& value) override { return fromJson(value); }
    // Empties the lists; the numbers, spawn tables and step-bomb counts stay.
    void clear();

    int32_t levelId = 0;
    int32_t colourCount = 0;                   // "Block_Kind_Count"
    int32_t seed = 0;                          // "randsand": 0 for none
    int32_t moves = 0;                         // "Move_Count"
    int32_t changeColourPercent = 0;           // "mul_color"
    int32_t shellCount = 0;                    // "stickbound"
    int32_t butterflyCap = 0;                  // "butterfly"
    int32_t chargerEnergy = 0;                 // "energy"
    int32_t honeyCount = 0;                    // "honey"
    int32_t exploreEnergyPercent = 0;          // "exploreEnergy"
    int32_t exploreEnergyCap = 0;              // "exploreEnergyMaxCountAtSameTime"
    int32_t batteryEnergy = 0;                 // "batteryEnergy"
    std::vector<int32_t> rankScores;           // "Rank_Score"
    std::vector<std::vector<int32_t>> targets; // "Target": [kind, count]
    std::vector<int32_t> colours;              // "mColor"
    std::vector<int32_t> colourWeights;        // "mTypeColor"
    std::vector<Area> areas;                   // "Area_Total", without the dropped ones
    std::vector<Portal> portals;
    Generate generate;
    StepBomb stepBomb;

private:
    void countOpenTargets();
};
