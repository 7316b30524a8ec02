#pragma once
// An elf (300-305): a colour piece that climbs against gravity one cell a move and loses the level when it
// escapes over the board's edge; a removed elf comes back as a new elf on the cell it was first placed on.
//
// A climb trades places: the elf moves up one cell and the piece it passes goes down behind it, past any elves
// climbing right behind (so a stack of elves climbs together). A block or a rock in front, a cover or an unmovable
// cell on the way up, or a no-cell with something beyond it, holds the elf where it is. The first elf to escape
// ends the level: it is marked finished, touch goes off and the one failure form opens.

#include "Classes/board/Board.h"
#include "Classes/board/ColorBoxSprite.h"

class ElfBoxSprite : public ColorBoxSprite {
public:
    static constexpr float kMoveTime = 0.3f;
    static constexpr int kClimbAction = 1;
    static constexpr int kRestAction = 2;
    static constexpr const char* kRetryForm = "retry_1";
    static constexpr const char* kEventRetryForm = "event_ret";

    static ElfBoxSprite* create() { return eng::createAutoreleased<ElfBoxSprite>(); }

    bool isMovable() const override { return true; }
    // Its first placement is its creation cell, whether or not the board asked for it yet.
    void setPos(int row, int column) override;
    // Under a charger the charger takes the hit; else it asks the board for a new elf on its creation cell.
    void destroy() override;
    // The first call records the current cell as the creation cell.
    virtual void initCreateCellData();
    // One climb step.
    virtual void run();

    // The way up from its cell is open to the board's edge.
    bool isMoveToTopEnable() const;
    // The no-cell in front, at (row, column), leads out of the board with nothing beyond it.
    bool isBoundaryByEmptyCell(int row, int column) const;
    // Leaves over the edge, then the level is lost.
    void moveEndAndShowFail();
    void showFail();

    bool hasCreationCell() const { return creationSet_; }
    IntPos creationCell() const { return {creationRow_, creationColumn_}; }
    // The (row, column) step of a climb from a cell of the gravity.
    static IntPos climbStep(int32_t gravity);

private:
    void playAction(int action);
    void climbTo(int row, int column);
    // The piece the elf passes goes to the first cell behind the elf's old one that holds no elf.
    void sendBack(BoxSprite* piece, int fromRow, int fromColumn, IntPos step);
    bool holdsElf(int row, int column) const;

    float moveTime_ = kMoveTime;
    int creationRow_ = 0;
    int creationColumn_ = 0;
    bool creationSet_ = false;
    int32_t climbGravity_ = static_cast<int32_t>(Gravity::Down);
};
