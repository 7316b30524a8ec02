// The three in-level step kinds. Highlight steps (6: a form's element, 7: board cells) gate touches on their
// target and finish on a tap there; the swap step (8) waits for the demonstrated drag and hands it to the HUD.

#include "Classes/play/InLevelTeachBuilder.h"
#include "Classes/zormCore/component/ui/teach/TeachSteps.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace zorm {

namespace {

using inlevel::Cell;
using inlevel::Step;
namespace slots = teachslot;

// The drag's state lives on the layer under these names, because the swap callbacks capture
// nothing and rebuild their Step on every call.
constexpr auto kFlag = "flag";
constexpr auto kStartX = "pos_x";
constexpr auto kStartY = "pos_y";
// The flag tells which cell of the pair the drag began on. No drag has to stay negative, since
// touchMoved tests for a flag below zero.
constexpr float kNoDrag = -1, kFromFirst = 1, kFromSecond = 2;
constexpr int64_t kInjectedId = eng::EventDispatcher::kInjectedTouchId - 1;
constexpr float kFingerReturnSeconds = 0.01f;

// --- what a highlight step points at

struct Target {
    std::vector<eng::Rect> holes; // also the touch areas
    eng::Vec2 point;              // where the finger points and an injected tap lands
};

// Worked out afresh in every callback, so the touch areas follow the element's current position. A
// missing element or an empty cell list gives no holes, and then only the any-touch switch can
// make a touch count. Cells "3_4,5_4" give two holes, with the finger on 3_4.
Target targetOf(const Step& s, InLevelTeachType type) {
    Target t;
    if (type == InLevelTeachType::Element) {
        if (zq::UIBase* element = inlevel::findElement(s)) {
            const eng::Rect rect = inlevel::elementRect(element);
            t.holes.push_back(rect);
            t.point = element->getWorldPosition();
        }
        return t;
    }
    const std::vector<Cell> cells = inlevel::parseCells(s.text(s.slots.target));
    for (const Cell& cell : cells)
        t.holes.push_back(inlevel::squareAround(inlevel::cellPosition(cell)));
    if (!cells.empty())
        t.point = inlevel::cellPosition(cells.front());
    return t;
}

bool onTarget(const Step& s, const Target& t, eng::Vec2 at) {
    if (s.on(s.slots.anyTouch))
        return true;
    for (const eng::Rect& r : t.holes) {
        if (r.containsPoint(at))
            return true;
    }
    return false;
}

// Touches go on to the game only when pass-through is on and any-touch is off; every other
// combination swallows them.
void swallowOnTarget(const Step& s) {
    s.layer->setSwallowTouches(!s.on(s.slots.passThrough) || s.on(s.slots.anyTouch));
}

// The lock marks a press as refused: touchEnded reads it, so sliding onto the target afterwards
// does not finish the step.
void lockAndSwallow(zq::UITeachLayerBase* layer) {
    layer->setTouchCallBackLocked(true);
    layer->setSwallowTouches(true);
}

// --- types 6 and 7

zq::TeachSourceTypeCallBackData highlight(InLevelTeachType type) {
    zq::TeachSourceTypeCallBackData c;
    c.enter = [type](zq::UITeachLayerBase* layer, int teach, int step) {
        const Step s{layer, teach, step, slots::kHighlight};
        const Target t = targetOf(s, type);
        inlevel::build(s, t.holes, t.point);
    };
    c.update = [type](zq::UITeachLayerBase* layer, int teach, int step, float) {
        const Step s{layer, teach, step, slots::kHighlight};
        const int autoFrame = s.integer(s.slots.autoFrame);
        // Below 1 the automatic finish is off. The comparison is for equality, so later frames do
        // not trigger it again.
        if (autoFrame < 1 || layer->getStepFrames() != autoFrame)
            return;
        // Without pass-through there is no tap to hand to the game, so the step is simply
        // dismissed.
        if (!s.on(s.slots.passThrough)) {
            inlevel::dismissStep(s, false);
            return;
        }
        const Target t = targetOf(s, type);
        const eng::Vec2 at = type == InLevelTeachType::Element && !t.holes.empty() ? t.holes.front().origin : t.point;
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.injectTouch(eng::EventTouch::Phase::Began, kInjectedId, at);
        // The release is posted to the main queue instead of following the press directly, so the
        // press is handled first. The point is captured by value, because nothing of this call is
        // left by then.
        eng::mainQueue::post([at] {
            eng::Director::getInstance().getEventDispatcher().injectTouch(eng::EventTouch::Phase::Ended, kInjectedId,
                                                                          at);
        });
    };
    c.touchBegan = [type](zq::UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach, int step) {
        // With 20 guard frames, a press at frame 20 is still refused and one at frame 21 is the
        // first to be looked at.
        if (layer->getStepFrames() <= inlevel::kGuardFrames) {
            event->stopPropagation();
            return false;
        }
        const Step s{layer, teach, step, slots::kHighlight};
        if (onTarget(s, targetOf(s, type), touch->getLocation())) {
            layer->setTouchCallBackLocked(false);
            swallowOnTarget(s);
        } else {
            lockAndSwallow(layer);
        }
        return true;
    };
    if (type == InLevelTeachType::Cells)
        c.touchMoved = [](zq::UITeachLayerBase* layer, eng::Touch*, eng::Event*, int, int) {
            // Once the finger moves, the touch is swallowed even if touchBegan let it through, so
            // a highlighted cell can be tapped but not dragged.
            layer->setSwallowTouches(true);
        };
    c.touchEnded = [type](zq::UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach, int step) {
        const Step s{layer, teach, step, slots::kHighlight};
        const eng::Vec2 at = touch->getLocation();
        // Tested before the target: with any-touch on, a tap on the skip button would otherwise
        // count as an ordinary tap and only finish this step.
        if (inlevel::skipIfHit(s, at))
            return;
        const bool any = s.on(s.slots.anyTouch);
        const bool hit = onTarget(s, targetOf(s, type), at);
        // Without any-touch, both ends of the tap must lie on the target: a press outside leaves
        // the lock set, and a release inside is then refused.
        if ((hit && (any || !layer->isTouchCallBackLocked())) || (!hit && any)) {
            layer->setTouchCallBackLocked(false);
            swallowOnTarget(s);
            // A tap that comes too early still gets its swallow setting but leaves the step
            // standing: with a minimum of 60 frames, a tap at frame 45 does not dismiss it.
            if (layer->getStepFrames() >= s.integer(s.slots.minFrames))
                inlevel::dismissStep(s, type == InLevelTeachType::Cells);
            return;
        }
        lockAndSwallow(layer);
    };
    return c;
}

// --- type 8

struct Swap {
    std::vector<Cell> shown;
    Cell from{-1, -1}, to{-1, -1};
    bool valid = false;
};

// A swap needs two cells to show; with fewer the step shows its tip and waits for the skip button.
Swap swapOf(const Step& s) {
    Swap w;
    w.shown = inlevel::parseCells(s.text(s.slots.target));
    const std::vector<Cell> pair = inlevel::parseCells(s.text(s.slots.swapCells));
    // Cells after the second are ignored; with fewer than two, the pair keeps its -1 placeholders
    // and valid stays false.
    if (pair.size() >= 2) {
        w.from = pair[0];
        w.to = pair[1];
        w.valid = true;
    }
    return w;
}

zq::TeachSourceTypeCallBackData swap() {
    zq::TeachSourceTypeCallBackData c;
    c.enter = [](zq::UITeachLayerBase* layer, int teach, int step) {
        const Step s{layer, teach, step, slots::kSwap};
        const Swap w = swapOf(s);
        std::vector<eng::Rect> holes;
        for (const Cell& cell : w.shown)
            holes.push_back(inlevel::squareAround(inlevel::cellPosition(cell)));
        const eng::Vec2 from = inlevel::cellPosition(w.from), to = inlevel::cellPosition(w.to);
        eng::Node* finger = inlevel::build(s, holes, from);
        if (finger && w.valid && s.on(s.slots.fingerMoves)) {
            const eng::Vec2 offset = s.vec2(s.slots.fingerOffset);
            // The finger glides to the second cell and is back at the first within 0.01 seconds,
            // so the loop shows the drag in one direction. MoveTo takes absolute positions, hence
            // the offset on both ends.
            finger->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::MoveTo::create(s.decimal(s.slots.moveSeconds), to + offset),
                                       eng::MoveTo::create(kFingerReturnSeconds, from + offset)})));
        }
    };
    c.touchBegan = [](zq::UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach, int step) {
        const Step s{layer, teach, step, slots::kSwap};
        // Cleared first, since the layer still holds the value of the previous touch.
        layer->setDataValueByName(kFlag, kNoDrag);
        const Swap w = swapOf(s);
        const Cell under = inlevel::cellAt(touch->getLocation());
        // The drag may start from either cell of the pair; the flag remembers which, so that
        // touchMoved knows the cell to wait for.
        if (w.valid && layer->getStepFrames() >= s.integer(s.slots.minFrames) && (under == w.from || under == w.to)) {
            layer->setDataValueByName(kFlag, under == w.from ? kFromFirst : kFromSecond);
            layer->setDataValueByName(kStartX, touch->getLocation().x);
            layer->setDataValueByName(kStartY, touch->getLocation().y);
            layer->setSwallowTouches(true);
            layer->setTouchCallBackLocked(false);
            return true;
        }
        lockAndSwallow(layer);
        // A refused press is still claimed, so that touchEnded gets its release and can test the
        // skip button.
        return true;
    };
    c.touchMoved = [](zq::UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach, int step) {
        const Step s{layer, teach, step, slots::kSwap};
        const float flag = layer->getDataValueByName(kFlag);
        if (flag < 0 || layer->getStepFrames() < s.integer(s.slots.minFrames)) {
            layer->setSwallowTouches(true);
            return;
        }
        const Swap w = swapOf(s);
        const Cell under = inlevel::cellAt(touch->getLocation());
        // The swap completes as soon as the finger is over the opposite cell, without waiting for
        // the release. For the pair 3_4 and 4_4, a press on 4_4 sets flag 2 and completes over
        // 3_4.
        const bool across = (flag == kFromFirst && under == w.to) || (flag == kFromSecond && under == w.from);
        if (!across || layer->isTouchCallBackLocked())
            return;
        // The layer swallowed the real touch, so the drag is replayed through the hooks: first the
        // press at the stored start, then the move to the present point. A hook that is not set is
        // passed over.
        const auto& hooks = boardTeachHooks();
        if (hooks.touchBegin)
            hooks.touchBegin({layer->getDataValueByName(kStartX), layer->getDataValueByName(kStartY)});
        if (hooks.touchMove)
            hooks.touchMove(touch->getLocation());
        // Locked so that further moves of the same touch return above and neither replay the drag
        // nor dismiss the step again.
        layer->setTouchCallBackLocked(true);
        inlevel::dismissStep(s, true);
    };
    c.touchEnded = [](zq::UITeachLayerBase* layer, eng::Touch* touch, eng::Event*, int teach, int step) {
        // A release never finishes the swap; it only matters on the skip button.
        inlevel::skipIfHit(Step{layer, teach, step, slots::kSwap}, touch->getLocation());
    };
    return c;
}

} // namespace

zq::TeachSourceTypeCallBackData elementTeachStep() {
    return highlight(InLevelTeachType::Element);
}

zq::TeachSourceTypeCallBackData cellsTeachStep() {
    return highlight(InLevelTeachType::Cells);
}

zq::TeachSourceTypeCallBackData swapTeachStep() {
    return swap();
}

} // namespace zorm
