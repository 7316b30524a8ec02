#pragma once
// The eleven ways one removal can differ, as one record, so that callers name what they change and keep the rest.
// The defaults are the plain match removal: score by the current step, fire specials, no target cell, death
// effect, applied, no die sound, not golden, no group, ordinary mode, nothing spared.

#include <array>
#include <cstdint>
#include <set>

// Cells as (row, column) pairs: the cells an effect must spare, the cells a group has already hit.
using CellSet = std::set<std::array<int, 2>>;

struct DeleteOptions {
    // The score the piece adds when it is cleaned up; kStepScore takes the controller's piece score step.
    static constexpr int kStepScore = -1;
    static constexpr int kNoTarget = -1;

    int score = kStepScore;
    // A removed stripe, bomb or colour bomb fires its own effect.
    bool fire = true;
    // row * 9 + column of a cell the piece slides into before it goes, or kNoTarget.
    int target = kNoTarget;
    bool deadEffect = true;
    // False: the piece stays; it is marked with the dead effect, the wood and ice under it are hit, and it goes
    // back to idle.
    bool apply = true;
    // "sounds/battle_normal_die.mp3" when the removal callback runs.
    bool dieSound = false;
    // Passed to the effect of a fired special.
    bool golden = false;
    // Neighbour group given to a piece that slides into the target.
    uint32_t groupId = 0;
    // Butterfly removal: 0 ordinary, 1 or more flies away, 2 or more also counts a destruction delay.
    int mode = 0;
    // Cells a fired effect or a butterfly must not take.
    CellSet spared;
};
