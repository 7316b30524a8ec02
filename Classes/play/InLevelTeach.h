#pragma once
// The game's own tutorial step kinds, which run inside the level: 6 highlights an element of a form, 7 highlights
// board cells, 8 shows a swap that the player must then drag. All three share one builder: mask with holes, a tip
// box with rich text (and maybe a skip button), and an animated finger.
//
// Board cells reach the step through `BoardTeachHooks`, which the level's HUD form installs while it is shown: the
// cell's screen position, the cell under a point, the board's scale, and the HUD's own touch handling that turns a
// drag into a swap. Without a HUD, cell steps find no cells and show only their tip.

#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "engine/core/Types.h"

#include <functional>
#include <utility>

namespace zorm {

enum class InLevelTeachType : int { Element = 6, Cells = 7, Swap = 8 };

struct BoardTeachHooks {
    std::function<eng::Vec2(int x, int y)> cellPosition;
    // The cell under a point; (-1, -1) when the point is off the board.
    std::function<std::pair<int, int>(eng::Vec2)> cellAt;
    std::function<float()> boardScale;
    // The HUD's own touch handling, as if the player touched there and moved on.
    std::function<void(eng::Vec2)> touchBegin;
    std::function<void(eng::Vec2)> touchMove;
};
BoardTeachHooks& boardTeachHooks();

zq::TeachSourceTypeCallBackData elementTeachStep();
zq::TeachSourceTypeCallBackData cellsTeachStep();
zq::TeachSourceTypeCallBackData swapTeachStep();

} // namespace zorm
