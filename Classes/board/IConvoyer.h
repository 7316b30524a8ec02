#pragma once
// A conveyor belt cell (290-297, 2900-2903): a floor that, once a move, carries everything standing on its cell
// (the piece, the first floor and both covers) one cell along the belt. Each kind has a side the load comes in from
// and a side it leaves toward (the table in IConvoyer.cpp); a belt cell that holds a portal entrance sends its load
// to the portal's exit instead, where it slides into the exit's belt from that belt's upstream side.
//
// Every belt gathers its load when the phase calls `run`, before any carry starts, so each belt moves only what
// stood on its own cell at the start and a closed loop turns its content by one cell a move. Two running markers
// keep the board busy: "Conveyor1" for the belt's whole turn, "Conveyor2" for each object in motion. The twelve
// kinds differ only in their directions (ConvoyerBoxSprites.h). A belt is never broken and never moves.

#include "Classes/board/Board.h"

class IConvoyer : public BoxSprite {
public:
    static constexpr const char* kRunTurn = "Conveyor1";
    static constexpr const char* kRunCarry = "Conveyor2";
    static constexpr float kMoveTime = 0.6f;
    static constexpr float kStartDelay = 0.35f;
    static constexpr int kRunEffectZ = 20;

    // One neighbour of a cell, as a row and column step.
    struct Side {
        int dRow;
        int dColumn;
    };
    // A kind's directions and the rotations of a portal mark standing on it.
    struct Way {
        Side from;
        Side to;
        float portalEnter;
        float portalExit;
    };
    // The way of a belt kind; null for any other kind.
    static const Way* wayOf(CandyAndTargetID kind);
    // The rotation of a portal entrance (or exit) mark standing on a belt of the kind; 0 for other kinds.
    static float rotationForPortalEnter(CandyAndTargetID kind);
    static float rotationForPortalExit(CandyAndTargetID kind);

    bool initWithType(CandyAndTargetID kind) override;
    virtual bool initWithType(CandyAndTargetID kind, bool);
    bool isBreakable() const override { return false; }
    void destroy() override {}

    // Carries this belt's load to its next cell.
    virtual void run();
    // The cell the load goes to, as (row, column): the next cell along the belt, or a portal's exit.
    virtual IntPos nextLocation();
    // The cell a carried object starts from: the belt's own, or beside the portal exit it comes out of.
    IntPos pathFrom() {
        nextLocation();
        return from_;
    }
    // The arrow's rotation when the belt leads into a portal.
    virtual float rotationForPortalEnter() const { return rotationForPortalEnter(getType()); }
    float rotationForPortalExit() const { return rotationForPortalExit(getType()); }

    // Gathers the cell's load and works out the path.
    void disposeData();
    // Moves one object along the path and runs done when it is there; a null object runs done at once.
    void runMoveAction(BoxSprite* object, std::function<void()> done);

private:
    void carry();
    void showRunEffect();
    bool pathOnBoard() const;

    eng::Ptr<BoxSprite> piece_;
    std::array<eng::Ptr<BoxSprite>, 2> tops_;
    eng::Ptr<BoxSprite> bottom_;
    float moveTime_ = kMoveTime;
    float startDelay_ = kStartDelay;
    bool hasPath_ = false;
    IntPos from_{-1, -1};
    IntPos to_{-1, -1};
};
