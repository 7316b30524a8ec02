// Step kind 1: the player drags from one highlighted rectangle to another. The hand can show the way again and
// again. The drag itself reaches the game, which does what the drag means; the step only watches where it ends.

#include "Classes/zormCore/component/clipping/ClippingNode.h"
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "Classes/zormCore/component/ui/teach/TeachSteps.h"
#include "Classes/zormCore/component/ui/teach/UITeachLayerBase.h"
#include "engine/action/Actions.h"

namespace zq::teach {

namespace {

// Value positions of a drag step. Position 20 is carried by the file and unused.
namespace slot {
constexpr int kKeepOnEnd = 0, kLockOutside = 1, kFrom = 2, kTo = 3, kShowMask = 4, kOpacity = 5, kThreshold = 6,
              kFromHole = 7, kFromShow = 8, kFromHide = 9, kToHole = 10, kToShow = 11, kToHide = 12, kHand = 13,
              kHandMoves = 14, kMoveSeconds = 15, kHandOffset = 16, kHandShow = 17, kHandHide = 18, kMinFrames = 19,
              kShowTip = 21, kTip = 22, kTipRect = 23, kBubble = 24, kInsetOrigin = 25, kInsetSize = 26, kPadding = 27,
              kTipSize = 28, kTipShow = 29, kTipHide = 30;
}
// The hand's jump back to the start, short enough to look like a new stroke.
constexpr float kHandReturnSeconds = 0.01f;

// Built anew in each callback from the teach and step ids, so it keeps nothing between touches.
// Both rectangles are converted to screen space on each call, which lets them be tested directly
// against touch locations.
struct Drag {
    int teach, step;
    const TeachDataManager& data = TeachDataManager::getInstance();
    int integer(int s) const { return data.getTeachIntDataBy(teach, step, s); }
    int action(int s) const { return data.getTeachActionDataBy(teach, step, s); }
    eng::Rect from() const { return screenRect(data.getTeachRectDataBy(teach, step, slot::kFrom)); }
    eng::Rect to() const { return screenRect(data.getTeachRectDataBy(teach, step, slot::kTo)); }
};

void enter(UITeachLayerBase* layer, int teach, int step) {
    const Drag d{teach, step};
    const auto& data = d.data;
    // Stays locked until touchBegan accepts a touch inside the start rectangle; touchMovedOrEnded
    // does not finish the step while the lock is set.
    layer->setTouchCallBackLocked(true);
    layer->getClippingNode()->setAlphaThreshold(data.getTeachFloatDataBy(teach, step, slot::kThreshold));
    if (d.integer(slot::kShowMask) == 1) {
        findOrCreateMask(layer, d.integer(slot::kOpacity));
        // The two holes share the stencil as parent, so they need different tags for each to be
        // dismissed with its own action.
        runStepAction(addHole(layer, data.getTeachStringDataBy(teach, step, slot::kFromHole), d.from(), kHoleTag),
                      d.action(slot::kFromShow));
        runStepAction(addHole(layer, data.getTeachStringDataBy(teach, step, slot::kToHole), d.to(), kSecondHoleTag),
                      d.action(slot::kToShow));
    }
    if (d.integer(slot::kShowTip) == 1) {
        TipBubble tip;
        tip.text = data.getTeachStringDataBy(teach, step, slot::kTip);
        const eng::Rect place = data.getTeachRectDataBy(teach, step, slot::kTipRect);
        tip.centre = screenCentre(place);
        tip.wrapWidth = place.size.width;
        tip.background = data.getTeachStringDataBy(teach, step, slot::kBubble);
        tip.insetOrigin = data.getTeachVec2DataBy(teach, step, slot::kInsetOrigin);
        tip.insetSize = data.getTeachVec2DataBy(teach, step, slot::kInsetSize);
        tip.padding = data.getTeachVec2DataBy(teach, step, slot::kPadding);
        tip.textSize = data.getTeachFloatDataBy(teach, step, slot::kTipSize);
        runStepAction(addTip(layer, tip), d.action(slot::kTipShow));
    }
    // Added after the rectangles are converted, so the offset counts in screen space, and it is
    // the same at both ends of the stroke.
    const eng::Vec2 offset = data.getTeachVec2DataBy(teach, step, slot::kHandOffset);
    eng::Node* hand = addHand(layer, data.getTeachAniDataBy(teach, step, slot::kHand), d.from().center() + offset);
    runStepAction(hand, d.action(slot::kHandShow));
    // addHand gives null for a missing or negative animation id. runStepAction copes with that,
    // but the runAction call below would not.
    if (hand && d.integer(slot::kHandMoves) == 1) {
        const float seconds = data.getTeachFloatDataBy(teach, step, slot::kMoveSeconds);
        // With centres (100, 900) and (400, 500) and an offset of (20, -30), the hand glides from
        // (120, 870) to (420, 470), then jumps back for the next round.
        hand->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveTo::create(seconds, d.to().center() + offset),
                                   eng::MoveTo::create(kHandReturnSeconds, d.from().center() + offset)})));
    }
}

bool touchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach, int step) {
    const Drag d{teach, step};
    // A touch that comes too early is refused even inside the start rectangle: with kMinFrames at
    // 30, one at step frame 12 is locked and swallowed. Waiting with the finger down does not
    // help, as the lock opens only in a new touchBegan.
    const bool starts =
        layer->getStepFrames() >= d.integer(slot::kMinFrames) && d.from().containsPoint(touch->getLocation());
    layer->setTouchCallBackLocked(!starts);
    layer->setSwallowTouches(!starts);
    return true;
}

// Serves both moves and the end of a touch, so the step finishes as soon as the finger enters the
// target, without waiting for it to lift.
void touchMovedOrEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach, int step) {
    const Drag d{teach, step};
    if (layer->getStepFrames() < d.integer(slot::kMinFrames)) {
        layer->setSwallowTouches(true);
        event->stopPropagation();
        return;
    }
    const eng::Vec2 at = touch->getLocation();
    // With kLockOutside at 1, a single event outside both rectangles spoils the drag: reaching the
    // target afterwards no longer counts, and the player must start again.
    if (d.integer(slot::kLockOutside) == 1 && !d.from().containsPoint(at) && !d.to().containsPoint(at)) {
        layer->setTouchCallBackLocked(true);
        layer->setSwallowTouches(true);
        return;
    }
    // With kKeepOnEnd at 1, reaching the target neither removes the nodes nor goes on, so the step
    // has to be ended from elsewhere.
    if (d.integer(slot::kKeepOnEnd) != 1 && d.to().containsPoint(at) && !layer->isTouchCallBackLocked()) {
        // Holes live in the stencil, the tip and the hand in the layer itself, hence the different
        // parents. The mask is left in place, where a following step finds it by its tag.
        dismissByTag(layer->getStencilNode(), kHoleTag, d.action(slot::kFromHide));
        dismissByTag(layer->getStencilNode(), kSecondHoleTag, d.action(slot::kToHide));
        dismissByTag(layer, kTipTag, d.action(slot::kTipHide));
        dismissByTag(layer, kHandTag, d.action(slot::kHandHide));
        // More moves and the end of this same touch may still arrive before the posted step change
        // runs; the lock keeps them from posting a second one and skipping a step.
        layer->setTouchCallBackLocked(true);
        postNextStep();
    }
    // The game sees the real drag.
    layer->setSwallowTouches(false);
}

} // namespace

TeachSourceTypeCallBackData dragStep() {
    TeachSourceTypeCallBackData callbacks;
    callbacks.enter = enter;
    callbacks.touchBegan = touchBegan;
    callbacks.touchMoved = touchMovedOrEnded;
    callbacks.touchEnded = touchMovedOrEnded;
    return callbacks;
}

} // namespace zq::teach
