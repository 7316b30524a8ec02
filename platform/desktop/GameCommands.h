#pragma once
// The game's own console commands, beside the engine's and the sandbox host's:
//   forms          {"state":3,"main":["map"],"popups":["standby_b"],"tutorial":false}, the top pop-up last
//   tree FORM      every element of a form on screen, nested ones too, in build order:
//                  [{"name":"bt1","rect":[x,y,w,h],"visible":true,"button":true,"text":""},...]
//   open FORM      pops the form up by name; `done`
//   scene N        switches to game state N, with the battle type that belongs to it; `done`
//   teach N        runs tutorial N of "teachData.bin" over what is on screen; `done`
// and the element locator of the engine's `tap FORM/ELEMENT`. Rectangles and points are frame pixels from the top
// left.

#include "engine/console/EngineCommands.h"

namespace eng {
class Console;
}

namespace desktop {

void registerGameCommands(eng::Console& console);
// Finds the centre of an element of a form on screen, for `tap FORM/ELEMENT`.
eng::EngineCommands::ElementLocator gameElementLocator();

} // namespace desktop
