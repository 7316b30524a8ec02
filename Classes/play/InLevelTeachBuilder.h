#pragma once
// The builder shared by the in-level step kinds: reads a step's values through its slot layout, finds its target,
// and makes and dismisses the mask's holes, the tip box and the finger.

#include "Classes/play/InLevelTeach.h"
#include "Classes/play/InLevelTeachSlots.h"
#include "Classes/zormCore/component/ui/teach/UITeachLayerBase.h"

#include <string>
#include <utility>
#include <vector>

namespace zorm::inlevel {

using Cell = std::pair<int, int>;

// A cell on the board measures this many units before the board's scale.
inline constexpr float kCellUnits = 76.0f;
// Touches of the first frames of a highlight step never reach the game.
inline constexpr int kGuardFrames = 20;
inline constexpr const char* kSkipName = "skip";
inline constexpr const char* kHudFormAlias = "battleui";

struct Step {
    zq::UITeachLayerBase* layer;
    int teach, step;
    const teachslot::Layout& slots;

    int integer(int slot) const;
    int action(int slot) const;
    float decimal(int slot) const;
    std::string text(int slot) const;
    eng::Rect rect(int slot) const;
    eng::Vec2 vec2(int slot) const;
    std::vector<int> animation(int slot) const;
    // A switch is a list whose first value is 1.
    bool on(int slot) const;
};

// "3_4,5_4" as cells; a part that is not a number reads 0.
std::vector<Cell> parseCells(const std::string& text);
// The side of a cell's hole and touch square on screen.
float cellSide();
eng::Vec2 cellPosition(const Cell& cell);
Cell cellAt(eng::Vec2 point);
eng::Rect squareAround(eng::Vec2 centre);

// The element a type 6 step points at, or null.
zq::UIBase* findElement(const Step& s);
// The element's layout size centred on its origin in world coordinates.
eng::Rect elementRect(zq::UIBase* element);

// Builds, in this order: lock and threshold, mask and holes, tip box, finger; returns the finger (or null).
eng::Node* build(const Step& s, const std::vector<eng::Rect>& holes, eng::Vec2 fingerAt);
// Dismisses holes, tip and finger and posts the next step; holes without an action go at once when asked.
void dismissStep(const Step& s, bool holesAtOnce);
// True when the touch lies on the tip's skip button; then ends the tutorial (with its analytics event unless the
// step is the last).
bool skipIfHit(const Step& s, eng::Vec2 point);

} // namespace zorm::inlevel
