#include "Classes/zormCore/component/ui/UIEditorActions.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

// The editor actions live in their own folder; where they are built in, elements run their records.
#if __has_include("Classes/zormCore/component/action/PlimoActionDataManager.h")
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#define QB_UI_HAS_EDITOR_ACTIONS 1
#endif

namespace zq {

namespace {

void runDefault(eng::Node* node, int id, const UIActionWrap& wrap, int tag) {
#ifdef QB_UI_HAS_EDITOR_ACTIONS
    PlimoActionDataManager::getInstance().runActionByNodeBy(node, id, wrap, tag);
#else
    // Without editor actions the wrap still runs, on nothing, so a completion it appends still fires.
    if (!node || !wrap)
        return;
    eng::FiniteTimeAction* action = wrap(nullptr);
    if (!action)
        return;
    if (tag >= 0)
        action->setTag(tag);
    node->runAction(action);
#endif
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
        runDefault(node, id, wrap, tag);
}

void setEditorActionRunner(UIEditorActionRunner r) {
    runner() = std::move(r);
}

} // namespace zq
