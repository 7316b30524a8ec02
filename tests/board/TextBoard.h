#pragma once
// Boards written as text, for tests that read "this board and this move give that board".
//
// One line per row, the top row first; cells separated by spaces. A grid smaller than 9 by 9 sits at the bottom
// left and the rest of the board is no-cells. A cell is a piece, then any number of "+" parts:
//
//   piece   .  real cell with no start piece        #  no-cell          ?  random colour (kind 0)
//           r o y g b p   plain colours 1-6
//           Vr Hr Br   vertical stripe, horizontal stripe, bomb of a colour (Vb = 54)      *  colour bomb (80)
//           any number: that kind (30 treasure, 11 a two-layer block, ...)
//   parts   +f<kind>  a floor (layer by kind)       +c<kind>  a cover (layer by kind)
//           +x        an exit cell                  +gL +gR +gU +gD  gravity (default down)
//           +s        a generator (new pieces enter here)
//
//   "r  y+f40  #\n"
//   "Vb .  30+x"     -> bottom row: blue vertical stripe, empty cell, treasure on an exit cell
//
// `render` writes a board's pieces back in the same words (covers and floors left out), so a test compares text.

#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/Level.h"
#include "Classes/board/LevelController.h"

#include "engine/core/MainQueue.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace boardtest {

inline constexpr const char* kColourLetters = "roygbp";

// The piece kind of a piece word; throws on a word it does not know, so a typo fails the test loudly.
inline CandyAndTargetID pieceKind(const std::string& word) {
    if (word == ".")
        return kind::EmptyStart;
    if (word == "?")
        return kind::RandomColour;
    if (word == "*")
        return kind::ColourBomb;
    auto colour = [&](char c) -> int {
        const char* at = std::strchr(kColourLetters, c);
        if (!at || !c)
            throw std::invalid_argument("no colour letter in cell '" + word + "'");
        return static_cast<int>(at - kColourLetters);
    };
    if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0])))
        return kind::Red + colour(word[0]);
    if (word.size() == 2 && (word[0] == 'V' || word[0] == 'H' || word[0] == 'B')) {
        CandyAndTargetID family = word[0] == 'V'   ? kind::VerticalStripe
                                  : word[0] == 'H' ? kind::HorizontalStripe
                                                   : kind::Bomb;
        return family + colour(word[1]);
    }
    std::size_t used = 0;
    int k = std::stoi(word, &used);
    if (used != word.size())
        throw std::invalid_argument("unknown cell '" + word + "'");
    return k;
}

// The word of a piece kind, as `pieceKind` reads it.
inline std::string pieceWord(CandyAndTargetID k) {
    if (kind::isPlainColour(k))
        return std::string(1, kColourLetters[k - kind::Red]);
    if (k == kind::ColourBomb)
        return "*";
    for (auto [letter, family] :
         {std::pair{'V', kind::VerticalStripe}, std::pair{'H', kind::HorizontalStripe}, std::pair{'B', kind::Bomb}})
        if (kind::inColours(k, family))
            return std::string{letter, kColourLetters[k - family]};
    return std::to_string(k);
}

inline std::vector<std::vector<std::string>> words(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream cells(line);
        std::vector<std::string> row;
        for (std::string w; cells >> w;)
            row.push_back(w);
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

// Fills one cell from its word: the piece, then the parts.
inline void fillCell(CellInfo& cell, int area, int row, int column, const std::string& word) {
    std::vector<std::string> parts;
    std::istringstream in(word);
    for (std::string p; std::getline(in, p, '+');)
        parts.push_back(p);
    bool noCell = parts[0] == "#";
    cell.initCellInfo(area, row, column, noCell, {}, {}, static_cast<int32_t>(Gravity::Down),
                      noCell ? kind::EmptyStart : pieceKind(parts[0]));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "x")
            cell.exit = true;
        else if (p == "s")
            cell.generator = true;
        else if (p[0] == 'f')
            cell.setBottomType(std::stoi(p.substr(1)), CellInfo::kAutoLayer);
        else if (p[0] == 'c')
            cell.setTopType(std::stoi(p.substr(1)), CellInfo::kAutoLayer);
        else if (p[0] == 'g') {
            static const std::map<char, Gravity> kGravity{
                {'L', Gravity::Left}, {'R', Gravity::Right}, {'U', Gravity::Up}, {'D', Gravity::Down}};
            cell.gravity = static_cast<int32_t>(kGravity.at(p.at(1)));
        } else
            throw std::invalid_argument("unknown part '" + p + "' in cell '" + word + "'");
    }
}

// Fills an area of the level from the text (the area's cells are made when missing).
inline void fillArea(Level& level, const std::string& text, int area = 0) {
    auto rows = words(text);
    if (rows.size() > Level::kBoardSize)
        throw std::invalid_argument("more than 9 rows");
    Level::Rows& cells = level.areaCells[area];
    int height = static_cast<int>(rows.size());
    for (int row = 0; row < Level::kBoardSize; ++row)
        for (int column = 0; column < Level::kBoardSize; ++column) {
            int line = height - 1 - row;
            bool written = line >= 0 && column < static_cast<int>(rows[line].size());
            fillCell(cells[row][column], area, row, column, written ? rows[line][column] : "#");
        }
}

struct LevelText {
    LevelText(std::string text, std::vector<Target> goals = {}) : board(std::move(text)), targets(std::move(goals)) {}

    std::string board;
    std::vector<Target> targets;
    // The refill bag (the colours a random piece draws from).
    std::vector<int32_t> colours{1, 2, 3, 4, 5, 6};
    int32_t moves = 20;
};

inline std::unique_ptr<Level> levelFromText(const LevelText& spec) {
    auto level = std::make_unique<Level>();
    fillArea(*level, spec.board);
    level->orderMap.fill(Level::kNoArea);
    level->orderMap[0] = 0;
    level->targets = spec.targets;
    level->refillBag = spec.colours;
    level->colourCount = static_cast<int32_t>(spec.colours.size());
    level->moves = spec.moves;
    return level;
}

// The pieces of a board in the words of the text, top row first, every row 9 cells.
inline std::string render(const Board& board) {
    std::string out;
    for (int row = Board::kSize - 1; row >= 0; --row) {
        for (int column = 0; column < Board::kSize; ++column) {
            const CellInfo* cell = board.getCellInfo(row, column);
            const BoxSprite* piece = board.getCandy(row, column, true);
            std::string w = !cell || cell->noCell ? "#" : piece ? pieceWord(piece->getType()) : ".";
            out += (column ? " " : "") + w;
        }
        out += "\n";
    }
    return out;
}

// A level of one board built from text, its controller and the board on a running scene, so actions tick.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().runWithScene(eng::Scene::create());
    }
    void TearDown() override {
        board_ = nullptr;
        controller_.reset();
        director().reset();
        while (eng::mainQueue::size())
            eng::mainQueue::drain();
        BoardHost::install(nullptr);
    }

    // Builds the level, its controller (seeded with seed) and board 0 from the text.
    Board& build(const LevelText& spec, int seed = 1) {
        if (board_)
            board_->removeFromParent();
        controller_ = std::make_unique<LevelController>(levelFromText(spec), seed);
        board_ = Board::create();
        controller_->addBoard(0, board_);
        board_->initBoard(controller_.get(), nullptr, controller_->getLevel().cellPointers(0));
        director().getRunningScene()->addChild(board_);
        return *board_;
    }
    Board& build(const std::string& text, int seed = 1) { return build(LevelText(text), seed); }

    static eng::Director& director() { return eng::Director::getInstance(); }
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            director().tick();
    }
    // Ticks for the given seconds of game time.
    static void run(float seconds) { tick(static_cast<int>(seconds / eng::Director::kTickSeconds + 0.5f)); }

    Board& board() { return *board_; }
    LevelController& controller() { return *controller_; }
    BoxSprite* at(int row, int column) { return board_->getCandy(row, column, false); }

    std::unique_ptr<LevelController> controller_;
    Board* board_ = nullptr;
};

} // namespace boardtest
