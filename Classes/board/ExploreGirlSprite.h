#pragma once
// The explore character (440): energy pieces collected make her walk her road toward the gift.
//
// The road is a trail of second-floor tiles (460-471, 480-489); the tile under her gives the step out of her cell.
// A walk of n steps takes her n cells along it: she trades places with the piece on the next cell, or bumps into
// a block, a treasure, a rock or any cover there, which hits it and spends the step without moving her. Reaching
// the gift ends the walk at once, whatever steps remain, and the gift goes to its goal. While she walks the board
// keeps a running marker raised, so nothing falls or matches around her.
//
// Her look is a skeleton whose clips come in left and right ("_zuo", "_you") versions; which one plays follows her
// facing, read from the road around her (`getTurn`). Every clip the walk waits on may be missing: the walk then
// goes on at once, so a board never hangs on art.

#include "Classes/board/BoxSprite.h"

#include <array>
#include <functional>
#include <string>

class ExploreGirlSprite : public BoxSprite {
public:
    static constexpr float kSkeletonScale = 0.55f;
    // Seconds of standing still before she fidgets.
    static constexpr float kYieldSeconds = 9.0f;
    static constexpr float kPieceTradeTime = 0.5f;
    static constexpr float kStepTime = 0.4f;
    static constexpr float kStepPause = 0.1f;

    // Facing, as getTurn answers it.
    static constexpr int kLeft = -1;
    static constexpr int kNone = 0;
    static constexpr int kRight = 1;

    static ExploreGirlSprite* create() { return eng::createAutoreleased<ExploreGirlSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void setPos(int row, int column) override;
    bool isDropable() const override { return false; }

    // Her idle timer, once a frame from the board.
    virtual void doYield(float dt);
    // Walks up to `steps` cells; `done` gets the steps the walk spent (all it was given: a bump spends a step, a
    // dead end or the gift spends the rest). Ignored while walking, once the gift is reached, or with steps < 1.
    virtual void run(int steps, std::function<void(int)> done);

    // The (row, column) step out of a road tile; {0, 0} for the ends and for anything that is not road.
    static std::array<int, 2> roadStep(CandyAndTargetID roadKind);
    // The road tile on a cell of her board, 0 when none (or no cell).
    CandyAndTargetID roadAt(int row, int column) const;
    // kLeft, kRight or kNone: which way she faces on the cell, from the road ahead, else the road behind.
    int getTurn(int row, int column) const;
    // The next cell along the road; her own cell at a dead end.
    std::array<int, 2> nextPos() const;
    // Whether she may step onto the cell; an obstacle or cover there is armed for the hit of her bump, and the gift
    // on the next cell marks it reached.
    bool isMove(int row, int column);

    // Reactions: the idle pose, the fidget, and the look when an energy piece sets off toward her.
    void turn2_3();
    void turn4_5();
    void trun6_7();

    bool isRunning() const { return running_; }
    bool isBusy() const { return busy_; }
    bool hasReached() const { return reached_; }
    int stepsLeft() const { return stepsLeft_; }

private:
    // The left or right version of a clip, by her facing.
    std::string sided(const std::string& clip) const;
    // Faces left for kLeft, else right.
    void face(int facing);
    void playOnce(const std::string& clip, std::function<void()> done);
    void playSound(const std::string& path) const;

    void _run_readied();
    void _run();
    void _run_turn(std::array<int, 2> step, std::function<void()> then);
    void _run_moved(std::array<int, 2> step);
    void _run_strike(std::array<int, 2> step);
    void _run_unturn();
    void _run_stopped();
    void _run_success();
    void stepDone(int row, int column);

    int nextRow_ = 0;
    int nextColumn_ = 0;
    bool busy_ = false;
    bool running_ = false;
    bool reached_ = false;
    float yieldTimer_ = kYieldSeconds;
    int stepsLeft_ = 0;
    int stepsGiven_ = 0;
    std::function<void(int)> done_;
    int facing_ = kRight;
    bool faced_ = false;
    // The last step taken: which turn-back clip ends the walk.
    std::array<int, 2> lastStep_{0, 0};
};
