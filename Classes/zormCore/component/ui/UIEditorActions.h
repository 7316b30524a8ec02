#pragma once
// How elements run their editor actions (enter, out, press, click): through the editor-action manager, which runs
// record `id` on the node through the wrap, tagged. Built without it, an id runs nothing but the caller's wrap.
// Tests install runners of their own.

#include <functional>

namespace eng {
class Node;
class FiniteTimeAction;
} // namespace eng

namespace zq {

// Builds the action to run from the editor's one (null when there is none), e.g. to append a callback.
using UIActionWrap = std::function<eng::FiniteTimeAction*(eng::FiniteTimeAction*)>;
using UIEditorActionRunner = std::function<void(eng::Node*, int id, const UIActionWrap&, int tag)>;

// Runs editor action `id` on the node, through the wrap when one is given, under `tag` when it is not negative.
void runEditorAction(eng::Node* node, int id, const UIActionWrap& wrap, int tag);
// Replaces the runner (null restores the default).
void setEditorActionRunner(UIEditorActionRunner runner);

} // namespace zq
