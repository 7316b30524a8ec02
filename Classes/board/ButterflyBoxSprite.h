#pragma once
// A butterfly (kinds 420-425, one per colour): a colour piece that, when removed, takes off from its cell, flies
// along a curve to a cell the board chooses for it, and acts there. It removes what it lands on, or, when a swap with
// a stripe or a bomb gave it a mode, fires a line or a bomb of its colour there. While it flies, the piece it aims
// at is held in the removing state, which keeps the board busy until the butterfly lands; the cells it flies from
// and to stay locked so that no second butterfly takes them.
//
// The flight's shape and speed are visual choices and draw from the process-wide lrand48; the target is a rule and
// draws from the level's generator.

#include "Classes/board/ColorBoxSprite.h"
#include "Classes/board/DeleteOptions.h"

#include <vector>

class ButterflyBoxSprite : public ColorBoxSprite {
public:
    // How it acts where it lands.
    enum Mode : int32_t { Ordinary = 0, Row = 1, Column = 2, Blast = 3, OneOfThree = 4 };
    static constexpr float kFlightUnit = 0.5f;
    static constexpr float kMinCurvedFlight = 1.4f;
    static constexpr float kCellSpan = 76.0f;
    static constexpr const char* kTrail = "hdtuowei";
    static constexpr const char* kFlightSound = "sounds/battle_butterfly_die.mp3";

    static ButterflyBoxSprite* create() { return eng::createAutoreleased<ButterflyBoxSprite>(); }

    bool isMovable() const override { return true; }
    // On a charger, after the level has finished, or when it does not count, it goes as a colour piece; otherwise
    // the first call takes off and later calls do nothing.
    void destroy() override;
    void setButterflyMode(int mode) override { mode_ = mode; }
    int getButterflyMode() const { return mode_; }

    // Locks its own cell and asks the board for a target, never on a spared cell.
    void findTarget(const CellSet& spared);
    bool isHaveTarget() const { return targetRow_ != -1 && targetColumn_ != -1; }
    int getTargetRow() const { return targetRow_; }
    int getTargetColumn() const { return targetColumn_; }
    bool isTakingOff() const { return takingOff_; }
    int getTrack() const { return track_; }

    void attack();
    void changeLayerAndCreateFlyingAni();
    void initFlyTrack();
    void fly();
    void curveLineFly();
    void curveWithPointsFly();
    void flyComplete();

    // The track for a heading (degrees clockwise from straight up) from a column; bit picks between the two tracks
    // of a band in the inner columns.
    static int trackFor(float heading, int column, bool belowTarget, bool bit);

private:
    static float headingTo(eng::Vec2 from, eng::Vec2 to);
    void rotateToTarget(eng::Vec2 point);
    void faceToTargetPoint(float dt);
    void faceToNextPoint(float dt);
    void refreshTargetPoint(float dt);
    void releaseLocks();
    void hitTarget(BoxSprite* piece, const CellInfo* cell);
    void hitCellWithoutPiece();

    float flightUnit_ = kFlightUnit;
    bool takingOff_ = false;
    bool golden_ = false;
    eng::Vec2 targetPoint_;
    int targetRow_ = -1;
    int targetColumn_ = -1;
    int nextPointIndex_ = 0;
    eng::Vec2 nextPoint_;
    std::vector<eng::Vec2> curvePoints_;
    int mode_ = Ordinary;
    int track_ = 0;
};
