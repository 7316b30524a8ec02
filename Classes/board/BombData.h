#pragma once
// What one match group leaves: the pieces it removes (with their score and the cell they slide into) and the
// special pieces it creates. The match scan builds every group's record first and applies them afterwards, so
// that all the groups of one scan are decided on the same board.

#include "Classes/board/CandyKind.h"
#include "Classes/board/DeleteOptions.h"

#include <cstdint>
#include <vector>

struct BombData {
    struct Candy {
        // The score the removal gives: kStepScore takes the controller's piece score step, 0 gives none.
        static constexpr int kStepScore = DeleteOptions::kStepScore;
        static constexpr int kNoTarget = DeleteOptions::kNoTarget;

        CandyAndTargetID kind = 0;
        int row = 0;
        int column = 0;
        int score = 0;
        // row * 9 + column of the cell the piece slides into before it goes, or kNoTarget.
        int target = kNoTarget;
        uint32_t groupId = 0;
    };

    // The group stood on a golden floor; its removals and fired specials spread it.
    bool golden = false;
    std::vector<Candy> removals;
    std::vector<Candy> creations;

    // The cells of the created pieces; effects fired by this group spare them.
    CellSet newspos() const {
        CellSet out;
        for (const Candy& c : creations)
            out.insert({c.row, c.column});
        return out;
    }
};
