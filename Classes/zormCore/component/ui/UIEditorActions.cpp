#include "Classes/zormCore/component/ui/UIEditorActions.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace zq {

namespace {

// Without editor actions the wrap still runs, on nothing, so a completion it appends still fires.
void runWrapOnly(eng::Node* node, int, const UIActionWrap& wrap, int tag) {
    if (!node || !wrap)
        return;
    eng::FiniteTimeAction* action = wrap(nullptr);
    if (!action)
        return;
    if (tag >= 0)
        action->setTag(tag);
    node->runAction(action);
}

UIEditorActionRunner& runner() {
    static UIEditorActionRunner current;
    return current;
}

} // namespace

void runEditorAction(eng::Node* node, int id, const UIActionWrap& wrap, int tag) {
    if (runner())
        runner()(node, id, wrap, tag);
    else
        runWrapOnly(node, id, wrap, tag);
}

void setEditorActionRunner(UIEditorActionRunner r) {
    runner() = std::move(r);
}

} // namespace zq
