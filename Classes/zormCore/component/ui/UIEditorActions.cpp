/*
 * Sends editor actions to a replaceable runner, or to PlimoActionDataManager when none is set; the
 * choice is made on each call, so a change of runner applies from the next action.
 */
#include "Classes/zormCore/component/ui/UIEditorActions.h"

#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace zq {

namespace {

void runDefault(eng::Node* node, int id, const UIActionWrap& wrap, int tag) {
    PlimoActionDataManager::getInstance().runActionByNodeBy(node, id, wrap, tag);
}

UIEditorActionRunner& runner() {
    // Built on first use, so a runner can be installed even during static initialisation.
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
