#pragma once
// One goal of a level: a kind and how many of it are needed.

#include "Classes/board/CandyKind.h"

struct Target {
    Target() = default;
    Target(CandyAndTargetID k, int32_t n) : kind(k), needed(n) {}
    Target(CandyAndTargetID k, int32_t c, int32_t n) : kind(k), collected(c), needed(n) {}

    bool isComplete() const { return collected >= needed; }

    CandyAndTargetID kind = 0;
    int32_t collected = 0;
    int32_t needed = 0;
};
