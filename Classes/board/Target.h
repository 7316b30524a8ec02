#pragma once
// One goal of a level: a kind and how many of it are needed, and the rule by which a collected piece counts.

#include "Classes/board/CandyKind.h"

struct Target {
    Target() = default;
    Target(CandyAndTargetID k, int32_t n) : kind(k), needed(n) {}
    Target(CandyAndTargetID k, int32_t c, int32_t n) : kind(k), collected(c), needed(n) {}

    bool isComplete() const { return collected >= needed; }
    // Counts one collected piece of kind k; true when it counted. The score goal takes the level score instead.
    // Nothing once complete.
    bool accept(CandyAndTargetID k, int32_t levelScore);

    CandyAndTargetID kind = 0;
    int32_t collected = 0;
    int32_t needed = 0;
};
