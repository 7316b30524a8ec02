// Step kind 0: the player taps a highlighted rectangle. The mask darkens the rest of the screen, a hand points at
// the hole and a bubble says why. Touches outside the hole are eaten; inside, they reach the game only when the
// step lets them through.

#include "Classes/zormCore/component/clipping/ClippingNode.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "Classes/zormCore/component/ui/teach/TeachSteps.h"
#include "Classes/zormCore/component/ui/teach/UITeachLayerBase.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace zq::teach {

namespace {

// Value positions of a tap step.
namespace slot {
constexpr int kRect = 0, kShowMask = 1, kOpacity = 2, kHole = 3, kThreshold = 4, kHoleShow = 5, kHoleHide = 6,
              kHand = 7, kHandOffset = 8, kHandShow = 9, kHandHide = 10, kMinFrames = 11, kAutoFrame = 12,
              kShowTip = 13, kTip = 14, kTipRect = 15, kBubble = 16, kInsetOrigin = 17, kInsetSize = 18, kPadding = 19,
              kTipSize = 20, kTipShow = 21, kTipHide = 22, kPassThrough = 23;
}

struct Tap {
    int teach, step;
    const TeachDataManager& data = TeachDataManager::getInstance();
    int integer(int s) const { return data.getTeachIntDataBy(teach, step, s); }
    int action(int s) const { return data.getTeachActionDataBy(teach, step, s); }
    eng::Rect hole() const { return screenRect(data.getTeachRectDataBy(teach, step, slot::kRect)); }
    bool passThrough() const { return integer(slot::kPassThrough) == 1; }
};

void enter(UITeachLayerBase* layer, int teach, int step) {
    const Tap t{teach, step};
    const auto& data = t.data;
    layer->setTouchCallBackLocked(true);
    // Lists under the tutorial must not scroll the highlighted element away.
    UIManager::getInstance().setIgnoreScrollCheck(true);
    layer->getClippingNode()->setAlphaThreshold(data.getTeachFloatDataBy(teach, step, slot::kThreshold));
    const eng::Rect hole = t.hole();
    if (t.integer(slot::kShowMask) == 1) {
        findOrCreateMask(layer, t.integer(slot::kOpacity));
        eng::Node* shape = addHole(layer, data.getTeachStringDataBy(teach, step, slot::kHole), hole, kHoleTag);
        runStepAction(shape, t.action(slot::kHoleShow));
    }
    if (t.integer(slot::kShowTip) == 1) {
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
        runStepAction(addTip(layer, tip), t.action(slot::kTipShow));
    }
    const eng::Vec2 at = hole.center() + data.getTeachVec2DataBy(teach, step, slot::kHandOffset);
    runStepAction(addHand(layer, data.getTeachAniDataBy(teach, step, slot::kHand), at), t.action(slot::kHandShow));
}

// Takes the hole, the bubble and the hand away and goes on.
void finish(UITeachLayerBase* layer, const Tap& t) {
    dismissByTag(layer->getStencilNode(), kHoleTag, t.action(slot::kHoleHide));
    dismissByTag(layer, kTipTag, t.action(slot::kTipHide));
    dismissByTag(layer, kHandTag, t.action(slot::kHandHide));
    postNextStep();
}

bool touchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach, int step) {
    if (layer->getStepFrames() < kTapGuardFrames) {
        event->stopPropagation();
        return false;
    }
    const Tap t{teach, step};
    const bool inside = t.hole().containsPoint(touch->getLocation());
    layer->setTouchCallBackLocked(!inside);
    layer->setSwallowTouches(!inside || !t.passThrough());
    return true;
}

void touchEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach, int step) {
    const Tap t{teach, step};
    if (!t.hole().containsPoint(touch->getLocation()) || layer->isTouchCallBackLocked()) {
        layer->setTouchCallBackLocked(true);
        layer->setSwallowTouches(true);
        return;
    }
    layer->setTouchCallBackLocked(false);
    layer->setSwallowTouches(!t.passThrough());
    if (layer->getStepFrames() >= t.integer(slot::kMinFrames))
        finish(layer, t);
}

void update(UITeachLayerBase* layer, int teach, int step, float) {
    const Tap t{teach, step};
    const int autoFrame = t.integer(slot::kAutoFrame);
    if (autoFrame <= 0 || layer->getStepFrames() != autoFrame)
        return;
    if (t.passThrough()) {
        // A real tap, so that the control under the hole reacts as to the player's own; the layer judges it too.
        eng::Director::getInstance().getEventDispatcher().injectTap(t.hole().origin);
        return;
    }
    finish(layer, t);
}

} // namespace

TeachSourceTypeCallBackData tapStep() {
    TeachSourceTypeCallBackData callbacks;
    callbacks.enter = enter;
    callbacks.touchBegan = touchBegan;
    callbacks.touchEnded = touchEnded;
    callbacks.update = update;
    return callbacks;
}

} // namespace zq::teach
