#pragma once
// The play record's side of the board's host: what the level controller and the interactions tell the record (the
// start of a level, each accepted swap, each booster on the board) and what they ask of it (whether a stored record
// is being replayed, and the seed and moves it supplies). The play screen derives its host from this one, so the
// record is kept whichever screen runs the level; a test installs it alone.

#include "Classes/board/BoardHost.h"

class PlayRecordHost : public BoardHost {
public:
    void beginRecord(int levelId, int seed, int moves) override;
    void recordSwap(const game::Location& first, const game::Location& second) override;
    void recordBooster(GamePropsType kind, const std::vector<game::Location>& cells) override;
    bool isRestoringRecord() const override;
    int playRecordState() const override;
    int recordedSeed() const override;
    int recordedMoves() const override;
    bool nextRecordedStep() override;
};
