#pragma once
// The names of the level's forms and of the elements the play screen binds, each named once. The HUD layout
// "battleui_b" holds the board, the moves, the score arc, the goals, the mascot, the booster bar, the pause and
// skip buttons and the victory banner; "goal" is the goal pop-up before the opening; "it_ls_b" is one goal of the
// HUD; "node_list" holds the event collectable marker; "option_2" is the pause form.

namespace battle {

// ---- forms
inline constexpr const char* kHudForm = "battleui_b";
inline constexpr const char* kGoalForm = "goal";
inline constexpr const char* kGoalItemForm = "it_ls_b";
inline constexpr const char* kNodeListForm = "node_list";
inline constexpr const char* kPauseForm = "option_2";
// Forms the level hands over to.
inline constexpr const char* kWinForm = "win_b";
inline constexpr const char* kReviveForm = "more_5_b";
inline constexpr const char* kFailForm = "retry_1";
inline constexpr const char* kLuckyShopForm = "lucky_shop";
inline constexpr const char* kUpNoticeForm = "up_notice";
inline constexpr const char* kTeamPointForm = "team_point";
inline constexpr const char* kQuitWarningForm = "tower_fail";
inline constexpr const char* kRetryWarningForm = "retry_tips";

// ---- the HUD "battleui_b"
inline constexpr const char* kBoardHolder = "tb1";
inline constexpr const char* kTitleBar = "or14";
inline constexpr const char* kScoreArcHolder = "or15";
inline constexpr const char* kScoreLabel = "tb5";
inline constexpr const char* kGoalsHolder = "tb6";
inline constexpr const char* kMovesLabel = "tb7";
inline constexpr const char* kMascot = "or65";
inline constexpr const char* kTitleRibbon = "or67";
inline constexpr const char* kStarMarker = "or70";
inline constexpr const char* kStarMarkerOff = "or7";
inline constexpr const char* kStarMarkerOn = "or10";
inline constexpr const char* kCollectMarker = "or35";
inline constexpr const char* kSkipHint = "or36";
inline constexpr const char* kSkipButton = "bt12";
inline constexpr const char* kPauseButton = "bt1";
inline constexpr const char* kGoalsPanel = "or3";
inline constexpr const char* kEventHolder = "or48";
// The dice event's counter built into the event holder (its points label and bar), and the die of a lucky move.
inline constexpr const char* kDiceCounter = "or43";
inline constexpr const char* kDicePoints = "tb25";
inline constexpr const char* kDiceLuckyMove = "or51";
inline constexpr const char* kVictoryBanner = "or53";
inline constexpr const char* kVictoryFireworks = "or55";
inline constexpr const char* kVictoryRays = "or52";
inline constexpr const char* kVictoryShade = "or54";
// Difficulty decorations: the badge by difficulty, the plain one hidden.
inline constexpr const char* kBadgeNormal = "or18";
inline constexpr const char* kBadgeHard = "or73";
inline constexpr const char* kBadgeSuperHard = "or74";
inline constexpr const char* kBadgePlain = "or23";
// The level number and its plate by difficulty (normal, hard, super hard).
inline constexpr const char* kLevelLabels[] = {"tb3", "tb30", "tb33"};
inline constexpr const char* kLevelPlates[] = {"or5", "or61", "or62"};
// The booster bar: one slot each for the boosters 0, 1, 2, 4, 5.
inline constexpr const char* kBoosterSlots[] = {"or24", "or25", "or26", "or27", "or28"};

// ---- a goal item ("it_ls_b", and "or7" of "goal")
inline constexpr const char* kGoalItemIconHolder = "tb1";
inline constexpr const char* kGoalItemCount = "tb2";
inline constexpr const char* kGoalItemCheck = "or3";
// ---- the goal pop-up
inline constexpr const char* kGoalPopupItem = "or7";
inline constexpr const char* kGoalPopupIconHolder = "or8";
inline constexpr const char* kGoalPopupItems = "tb1";
inline constexpr const char* kGoalPopupOneRow = "or3";
inline constexpr const char* kGoalPopupTwoGoals = "or4";

} // namespace battle
