#pragma once
// One leg of a piece's fall path, as the falling rules hand it to the piece. Three kinds of leg are built: a wait
// (only a delay), a portal jump (the jump cell is the receiving cell, the portal flag set, delay -1) and a move (the
// target cell is the receiving cell, delay -1). The three reserved numbers are carried along and never read.

#include <cstdint>

struct PathPos {
    static constexpr float kNoDelay = -1.0f;

    int32_t jumpRow = 0, jumpColumn = 0, jumpBoard = 0;
    int32_t row = 0, column = 0, board = 0;
    int32_t reserved1 = 0, reserved2 = 0, reserved3 = 0;
    bool portal = false;
    // Seconds to wait before the leg; negative: no wait.
    float delay = kNoDelay;

    bool hasDelay() const { return delay > 0.0f; }
    bool sameTarget(const PathPos& o) const {
        return row == o.row && column == o.column && board == o.board && portal == o.portal;
    }

    static PathPos wait(float seconds) {
        PathPos p;
        p.delay = seconds;
        return p;
    }
    static PathPos move(int32_t row, int32_t column, int32_t board) {
        PathPos p;
        p.row = row, p.column = column, p.board = board;
        return p;
    }
    static PathPos jump(int32_t row, int32_t column, int32_t board) {
        PathPos p = move(row, column, board);
        p.jumpRow = row, p.jumpColumn = column, p.jumpBoard = board;
        p.portal = true;
        return p;
    }
};
