#pragma once
// The fixture of the swap, touch and combination tests: a text board with the level's interaction controller wired
// in, pieces of kinds the factory does not make yet placed by hand, and a host that keeps the play record.

#include "TextBoard.h"

#include "Classes/board/ColorBoxSprite.h"
#include "Classes/board/InteractionController.h"

#include <memory>
#include <string>
#include <vector>

namespace boardtest {

// Keeps what the board writes into the play record.
class RecordingHost : public BoardHost {
public:
    struct Booster {
        GamePropsType type;
        std::vector<game::Location> cells;
    };
    void recordSwap(const game::Location& a, const game::Location& b) override { swaps.push_back({a, b}); }
    void recordBooster(GamePropsType type, const std::vector<game::Location>& cells) override {
        boosters.push_back({type, cells});
    }
    bool isRestoringRecord() const override { return restoring; }

    std::vector<std::pair<game::Location, game::Location>> swaps;
    std::vector<Booster> boosters;
    bool restoring = false;
};

class SwapTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        BoardHost::install(&host);
    }
    void TearDown() override {
        interaction_.reset();
        BoardTest::TearDown();
    }

    // The level, its controller, its interaction controller (normal swap current) and board 0.
    Board& build(const LevelText& spec, int seed = 1) {
        if (board_)
            board_->removeFromParent();
        interaction_.reset();
        controller_ = std::make_unique<LevelController>(levelFromText(spec), seed);
        // A combination restarts the frame update when its effects end; these tests look at the board the move
        // left, so the update's falls and scans stay out (the skip flag makes every frame a busy exit).
        controller_->bonusSkipped = true;
        interaction_ = InteractionController::create(controller_.get());
        interaction_->init();
        board_ = Board::create();
        controller_->addBoard(0, board_);
        board_->initBoard(controller_.get(), interaction_.get(), controller_->getLevel().cellPointers(0));
        director().getRunningScene()->addChild(board_);
        return *board_;
    }
    Board& build(const std::string& text, int seed = 1) { return build(LevelText(text), seed); }

    // A colour-matching piece of any kind on an empty cell, for kinds whose own family is not built here.
    BoxSprite* place(CandyAndTargetID k, int row, int column) {
        if (k == kind::Treasure || kind::isPlainColour(k) || kind::isSpecial(k)) {
            BoxSprite* made = board_->createBoxSprite(k);
            made->setPos(row, column);
            return made;
        }
        ColorBoxSprite* piece = ColorBoxSprite::create();
        piece->initWithType(k);
        piece->setBoard(board_);
        board_->pieces.emplace_back(piece);
        board_->getLayer(Board::ZOrder::Pieces)->addChild(piece);
        piece->setPos(row, column);
        return piece;
    }

    InteractionController& interaction() { return *interaction_; }

    // The pieces of the bottom-left rows x columns of the board, top row first, in the words of the text.
    std::string grid(int rows, int columns) {
        std::string out;
        for (int row = rows - 1; row >= 0; --row) {
            for (int column = 0; column < columns; ++column) {
                const BoxSprite* p = board_->getCandy(row, column, true);
                out += (column ? " " : "") + (p ? pieceWord(p->getType()) : std::string("."));
            }
            out += "\n";
        }
        return out;
    }

    RecordingHost host;
    std::unique_ptr<InteractionController> interaction_;
};

} // namespace boardtest
