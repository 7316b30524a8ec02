#pragma once
// "Play this, then go on": the one way a form waits for an animation or an action before its next step.
//
// Content can be wrong: an animation file missing, an action index past the end, an editor action that does not
// exist, an event name the animation never sends. None of these may leave a form waiting with its touch off, so every
// helper here goes on regardless: a missing animation or action goes on at the next tick, and an awaited event that
// never came is fired just before the animation's end goes on. Each callback runs at most once.
//
// With a form given, its touch is off while the wait lasts and comes back just before the next step runs.

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIBase.h"

#include <functional>
#include <string>

namespace eng {
class FiniteTimeAction;
}

namespace zorm {

using Step = std::function<void()>;

// Plays `action` of the player once and then runs next.
void playOnceThen(zq::AniPlayer* player, int action, Step next, zq::UIBase* lockedForm = nullptr);
// The same, also waiting for the named event inside the animation: onEvent runs when it comes, or, when the
// animation ends (or is missing) without it, just before next.
void playOnceThen(zq::AniPlayer* player, int action, const std::string& event, Step onEvent, Step next,
                  zq::UIBase* lockedForm = nullptr);
// Runs the action on node, then next. A null node or action goes on at the next tick.
void runThen(eng::Node* node, eng::FiniteTimeAction* action, Step next, zq::UIBase* lockedForm = nullptr);
// Runs the editor action of that id on node, then next; an id with no action goes on at the next tick.
void runGameActionThen(eng::Node* node, int actionId, Step next, zq::UIBase* lockedForm = nullptr);

} // namespace zorm
