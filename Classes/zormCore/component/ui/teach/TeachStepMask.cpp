// Step kinds 2 to 4, which show nothing to tap: the mask waits for the game, or plays an action and goes on. All
// three eat every touch, so nothing reaches the game while they run.

#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "Classes/zormCore/component/ui/teach/TeachSteps.h"
#include "Classes/zormCore/component/ui/teach/UITeachLayerBase.h"

namespace zq::teach {

namespace {

namespace slot {
constexpr int kWaitMaskAction = 1;
// The timed step reads its first value both as the action it starts with and as the frame of its second action.
constexpr int kFirstAction = 0, kTimedFrame = 0, kLaterAction = 2;
} // namespace slot

const TeachDataManager& data() {
    return TeachDataManager::getInstance();
}

void lockAndSwallow(UITeachLayerBase* layer) {
    layer->setTouchCallBackLocked(true);
    layer->setSwallowTouches(true);
}

bool eatTouch(UITeachLayerBase*, eng::Touch*, eng::Event*, int, int) {
    return true;
}

void goNext() {
    TeachManager::getInstance().runNextTeachData();
}

// Runs `action` on the mask and then goes on; without either, goes on at once.
void maskActionThenNext(UITeachLayerBase* layer, int action) {
    eng::Node* mask = findMask(layer);
    if (mask && action >= 0)
        runStepAction(mask, action, goNext);
    else
        goNext();
}

} // namespace

TeachSourceTypeCallBackData waitStep() {
    TeachSourceTypeCallBackData callbacks;
    callbacks.enter = [](UITeachLayerBase* layer, int teach, int step) {
        lockAndSwallow(layer);
        const int action = data().getTeachActionDataBy(teach, step, slot::kWaitMaskAction);
        if (eng::Node* mask = findMask(layer); mask && action >= 0)
            runStepAction(mask, action);
    };
    callbacks.touchBegan = eatTouch;
    return callbacks;
}

TeachSourceTypeCallBackData maskThenNextStep() {
    TeachSourceTypeCallBackData callbacks;
    callbacks.enter = [](UITeachLayerBase* layer, int teach, int step) {
        lockAndSwallow(layer);
        eng::Node* mask = findOrCreateMask(layer, findMask(layer) ? findMask(layer)->getOpacity() : 0);
        runStepAction(mask, data().getTeachActionDataBy(teach, step, slot::kFirstAction), goNext);
    };
    callbacks.touchBegan = eatTouch;
    return callbacks;
}

TeachSourceTypeCallBackData timedMaskStep() {
    TeachSourceTypeCallBackData callbacks;
    callbacks.enter = [](UITeachLayerBase* layer, int teach, int step) {
        lockAndSwallow(layer);
        maskActionThenNext(layer, data().getTeachActionDataBy(teach, step, slot::kFirstAction));
    };
    callbacks.update = [](UITeachLayerBase* layer, int teach, int step, float) {
        if (layer->getStepFrames() == data().getTeachIntDataBy(teach, step, slot::kTimedFrame))
            maskActionThenNext(layer, data().getTeachActionDataBy(teach, step, slot::kLaterAction));
    };
    callbacks.touchBegan = eatTouch;
    return callbacks;
}

} // namespace zq::teach
