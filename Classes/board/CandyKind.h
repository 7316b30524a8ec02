#pragma once
// Every board object is named by one integer kind, `CandyAndTargetID`; the same numbers name a level's goals. Level
// files and goals store these numbers, so they are fixed. This file gives them names, the families they form, and
// the one place that says which kinds carry a colour and which colour that is.
//
// A family is written as its first kind; the colour-bearing families run over the six colours in order (red first):
// VerticalStripe + 2 is the yellow vertical stripe.

#include <cstdint>
#include <initializer_list>

using CandyAndTargetID = int32_t;

// The six piece colours, in the order the kinds of every colour family follow.
enum class CandyColor : int32_t { None = 0, Red = 1, Orange = 2, Yellow = 3, Green = 4, Blue = 5, Purple = 6 };

namespace kind {

inline constexpr int32_t kColourCount = 6;

// A level's start cell: "Candy" -1 leaves the cell empty, 0 asks for a random colour.
inline constexpr CandyAndTargetID EmptyStart = -1;
inline constexpr CandyAndTargetID RandomColour = 0;

inline constexpr CandyAndTargetID Red = 1;
inline constexpr CandyAndTargetID Orange = 2;
inline constexpr CandyAndTargetID Yellow = 3;
inline constexpr CandyAndTargetID Green = 4;
inline constexpr CandyAndTargetID Blue = 5;
inline constexpr CandyAndTargetID Purple = 6;

inline constexpr CandyAndTargetID Block = 10;            // 10-13: one to four layers
inline constexpr CandyAndTargetID Wood = 20;             // 20-22: wooden floor of one to three layers
inline constexpr CandyAndTargetID Treasure = 30;         // collected on an exit cell
inline constexpr CandyAndTargetID Ice = 40;              // floor
inline constexpr CandyAndTargetID VerticalStripe = 50;   // 50-55: clears its column
inline constexpr CandyAndTargetID HorizontalStripe = 60; // 60-65: clears its row
inline constexpr CandyAndTargetID Bomb = 70;             // 70-75: clears a 3 x 3 square
inline constexpr CandyAndTargetID ColourBomb = 80;
inline constexpr CandyAndTargetID Rock = 90;
inline constexpr CandyAndTargetID ExtraMoves = 92;
inline constexpr CandyAndTargetID Crown = 100;
inline constexpr CandyAndTargetID TreasureBox = 110; // 110-113: cover of one to four layers holding a piece
inline constexpr CandyAndTargetID Mask = 120;        // one-hit cover
inline constexpr CandyAndTargetID GoldenFloor = 130; // the floor object, and the paving goal
// As a goal: the score. As a floor value: the marker from which a golden floor grows.
inline constexpr CandyAndTargetID ScoreGoal = 131;
inline constexpr CandyAndTargetID GoldenMarker = 131;
inline constexpr CandyAndTargetID AnyVerticalGoal = 132;
inline constexpr CandyAndTargetID AnyHorizontalGoal = 133;
inline constexpr CandyAndTargetID AnyBombGoal = 134;
inline constexpr CandyAndTargetID HoneyPot = 150;
inline constexpr CandyAndTargetID HoneyFloor = 151;
inline constexpr CandyAndTargetID DyeingFloor = 160;      // 160-165
inline constexpr CandyAndTargetID CollectFloor = 170;     // 170-175
inline constexpr CandyAndTargetID Battery = 180;          // 180-185
inline constexpr CandyAndTargetID ChangeColourBall = 190; // 190-195
inline constexpr CandyAndTargetID Border = 200;           // 200-214: no-exchange sticks on cell sides
inline constexpr CandyAndTargetID BorderLast = 214;
inline constexpr CandyAndTargetID StepBomb = 220;  // 220-225
inline constexpr CandyAndTargetID EasterEgg = 240; // 240-245
inline constexpr CandyAndTargetID DeskLamp = 250;
inline constexpr CandyAndTargetID Infection = 280;
inline constexpr CandyAndTargetID Conveyor = 290; // 290-297
inline constexpr CandyAndTargetID ConveyorLast = 297;
inline constexpr CandyAndTargetID Elf = 300; // 300-305
inline constexpr CandyAndTargetID AnyElfGoal = 306;
inline constexpr CandyAndTargetID Shell = 410;
inline constexpr CandyAndTargetID TimedShell = 415; // the timed level's goal
inline constexpr CandyAndTargetID TimeShell = 416;  // 416-418 add play time
inline constexpr CandyAndTargetID TimeShellLast = 418;
inline constexpr CandyAndTargetID Butterfly = 420; // 420-425
inline constexpr CandyAndTargetID Charger = 430;
inline constexpr CandyAndTargetID ExploreGirl = 440;
inline constexpr CandyAndTargetID ExploreGift = 441;
inline constexpr CandyAndTargetID ExploreEnergy = 450; // 450-455
inline constexpr CandyAndTargetID ExploreRoad = 460;   // 460-471
inline constexpr CandyAndTargetID ExploreRoadLast = 471;
inline constexpr CandyAndTargetID ExploreRoad2 = 480; // 480-489
inline constexpr CandyAndTargetID ExploreRoad2Last = 489;
inline constexpr CandyAndTargetID FlipFloorDown = 490;
inline constexpr CandyAndTargetID FlipFloorUp = 491;
inline constexpr CandyAndTargetID PortalIn = 500;
inline constexpr CandyAndTargetID PortalOut = 501;
inline constexpr CandyAndTargetID ConveyorAgainst = 2900; // 2900-2903
inline constexpr CandyAndTargetID ConveyorAgainstLast = 2903;

// Goal numbers of older level files and the goals they stand for.
inline constexpr CandyAndTargetID LegacyScoreGoal = 10;
inline constexpr CandyAndTargetID LegacyVerticalGoal = 50;
inline constexpr CandyAndTargetID LegacyHorizontalGoal = 51;
inline constexpr CandyAndTargetID LegacyBombGoal = 52;
inline constexpr CandyAndTargetID LegacyColourBombGoal = 53;

constexpr bool in(CandyAndTargetID k, CandyAndTargetID first, CandyAndTargetID last) {
    return first <= k && k <= last;
}
// A family of six: first .. first + 5.
constexpr bool inColours(CandyAndTargetID k, CandyAndTargetID first) {
    return in(k, first, first + kColourCount - 1);
}

constexpr bool isPlainColour(CandyAndTargetID k) {
    return inColours(k, Red);
}
constexpr bool isVerticalStripe(CandyAndTargetID k) {
    return inColours(k, VerticalStripe);
}
constexpr bool isHorizontalStripe(CandyAndTargetID k) {
    return inColours(k, HorizontalStripe);
}
constexpr bool isStripe(CandyAndTargetID k) {
    return isVerticalStripe(k) || isHorizontalStripe(k);
}
constexpr bool isBomb(CandyAndTargetID k) {
    return inColours(k, Bomb);
}
// Fired when removed: stripes, bombs and the colour bomb.
constexpr bool isSpecial(CandyAndTargetID k) {
    return isStripe(k) || isBomb(k) || k == ColourBomb;
}
constexpr bool isBlock(CandyAndTargetID k) {
    return in(k, Block, Block + 3);
}
constexpr bool isWood(CandyAndTargetID k) {
    return in(k, Wood, Wood + 2);
}
constexpr bool isTreasureBox(CandyAndTargetID k) {
    return in(k, TreasureBox, TreasureBox + 3);
}
constexpr bool isBorder(CandyAndTargetID k) {
    return in(k, Border, BorderLast);
}
constexpr bool isConveyor(CandyAndTargetID k) {
    return in(k, Conveyor, ConveyorLast) || in(k, ConveyorAgainst, ConveyorAgainstLast);
}
constexpr bool isDyeingFloor(CandyAndTargetID k) {
    return inColours(k, DyeingFloor);
}
constexpr bool isCollectFloor(CandyAndTargetID k) {
    return inColours(k, CollectFloor);
}
constexpr bool isBattery(CandyAndTargetID k) {
    return inColours(k, Battery);
}
constexpr bool isElf(CandyAndTargetID k) {
    return inColours(k, Elf);
}
constexpr bool isShell(CandyAndTargetID k) {
    return k == Shell || in(k, TimedShell, TimeShellLast);
}
constexpr bool isFlipFloor(CandyAndTargetID k) {
    return k == FlipFloorDown || k == FlipFloorUp;
}
// Floors that live in the first floor layer; every other floor lives in the second.
constexpr bool isFloorLayer1(CandyAndTargetID k) {
    return isWood(k) || k == HoneyFloor;
}

// Kinds that take part in runs and carry a colour.
constexpr bool isColourBearing(CandyAndTargetID k) {
    return isPlainColour(k) || isStripe(k) || isBomb(k) || inColours(k, ChangeColourBall) || inColours(k, StepBomb) ||
           inColours(k, EasterEgg) || isElf(k) || inColours(k, Butterfly) || inColours(k, ExploreEnergy);
}

// The colour of a colour-bearing kind: the kind itself for 1-6, kind mod 10 + 1 for the families; None otherwise.
constexpr CandyColor colourOf(CandyAndTargetID k) {
    if (isPlainColour(k))
        return static_cast<CandyColor>(k);
    if (isColourBearing(k))
        return static_cast<CandyColor>(k % 10 + 1);
    return CandyColor::None;
}
// The colour a battery, dyeing floor or collect floor stands for; None for other kinds.
constexpr CandyColor standsForColour(CandyAndTargetID k) {
    for (CandyAndTargetID first : {Battery, DyeingFloor, CollectFloor})
        if (inColours(k, first))
            return static_cast<CandyColor>(k - first + 1);
    return CandyColor::None;
}
// The kind of a family in a colour: ofColour(Bomb, CandyColor::Blue) is the blue bomb.
constexpr CandyAndTargetID ofColour(CandyAndTargetID familyFirst, CandyColor c) {
    return familyFirst + static_cast<int32_t>(c) - 1;
}

// A goal as a level file writes it, to the goal the game counts.
constexpr CandyAndTargetID remapLegacyGoal(CandyAndTargetID k) {
    switch (k) {
    case LegacyScoreGoal: return ScoreGoal;
    case LegacyVerticalGoal: return AnyVerticalGoal;
    case LegacyHorizontalGoal: return AnyHorizontalGoal;
    case LegacyBombGoal: return AnyBombGoal;
    case LegacyColourBombGoal: return ColourBomb;
    default: return k;
    }
}

} // namespace kind

namespace kind {

// ---- the kind sets several rules test

inline constexpr CandyAndTargetID Block4 = Block + 3;
inline constexpr CandyAndTargetID Portal = PortalIn;

constexpr bool isChangeColourBall(CandyAndTargetID k) {
    return inColours(k, ChangeColourBall);
}
constexpr bool isStepBomb(CandyAndTargetID k) {
    return inColours(k, StepBomb);
}
constexpr bool isEasterEgg(CandyAndTargetID k) {
    return inColours(k, EasterEgg);
}
constexpr bool isButterfly(CandyAndTargetID k) {
    return inColours(k, Butterfly);
}
constexpr bool isExploreEnergy(CandyAndTargetID k) {
    return inColours(k, ExploreEnergy);
}
constexpr bool isExploreRoad(CandyAndTargetID k) {
    return in(k, ExploreRoad, ExploreRoadLast) || in(k, ExploreRoad2, ExploreRoad2Last);
}
constexpr bool isPortal(CandyAndTargetID k) {
    return k == PortalIn || k == PortalOut;
}
// Kinds that react to a hit only when the board has just armed them.
constexpr bool reactsOnlyWhenArmed(CandyAndTargetID k) {
    return isBlock(k) || k == Rock || isTreasureBox(k) || k == HoneyPot || k == DeskLamp || isShell(k);
}
// Kinds whose removal tells the falling rules that an obstacle went, so the fall sources are rebuilt. The crown
// and the extra-moves piece are in the set: without them their cell would keep no fall source and stay a hole.
constexpr bool marksObstacle(CandyAndTargetID k) {
    return isBlock(k) || k == Rock || k == ExtraMoves || k == Crown || isTreasureBox(k) || k == Mask || k == DeskLamp;
}
// Kinds that name goals only and are never made as objects.
constexpr bool isGoalOnly(CandyAndTargetID k) {
    return k == ScoreGoal || k == AnyVerticalGoal || k == AnyHorizontalGoal || k == AnyBombGoal || k == AnyElfGoal;
}
// The colour a collect floor compares with: plain colours as they are, stripes and bombs as their colour; None
// for anything else.
constexpr CandyColor collectColourOf(CandyAndTargetID k) {
    if (isPlainColour(k) || isStripe(k) || isBomb(k))
        return colourOf(k);
    return CandyColor::None;
}

} // namespace kind
