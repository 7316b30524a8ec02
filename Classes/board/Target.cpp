/*
 * Decides whether a collected piece advances a goal. Complete goals refuse everything; otherwise
 * the goal's kind selects the test: level score, colour, a family of specials, or an exact match
 * for the listed kinds.
 */
#include "Classes/board/Target.h"

namespace {

// Goals counted by the kind itself.
bool countsOwnKind(CandyAndTargetID goal) {
    switch (goal) {
    case kind::GoldenFloor:
    case kind::Wood:
    case kind::Treasure:
    case kind::Ice:
    case kind::ColourBomb:
    case kind::Rock:
    case kind::Crown:
    case kind::HoneyFloor:
    case kind::DeskLamp:
    case kind::Shell:
    case kind::TimedShell:
    case kind::TimeShell:
    case kind::TimeShell + 1:
    case kind::TimeShellLast:
    case kind::ExploreGift: return true;
    default: return false;
    }
}

} // namespace

bool Target::accept(CandyAndTargetID k, int32_t levelScore) {
    if (isComplete())
        return false;
    if (kind == kind::ScoreGoal) {
        // The score replaces the old value instead of adding to it. With 5000 needed, 4800 is
        // stored, then 5200, and after that the goal stays at 5200.
        collected = levelScore;
        return true;
    }
    bool counts = false;
    // Compares colours, not kinds, so a special counts too if colourOf() gives it the goal's
    // colour.
    if (kind::isPlainColour(kind))
        counts = kind::colourOf(k) == static_cast<CandyColor>(kind);
    else if (kind == kind::AnyVerticalGoal)
        counts = kind::isVerticalStripe(k);
    else if (kind == kind::AnyHorizontalGoal)
        counts = kind::isHorizontalStripe(k);
    else if (kind == kind::AnyBombGoal)
        counts = kind::isBomb(k);
    else if (kind == kind::AnyElfGoal)
        counts = kind::isElf(k);
    else
        counts = countsOwnKind(kind) && k == kind;
    if (counts)
        ++collected;
    return counts;
}
