/*
 * Takes a layered cover apart one hit at a time. destroy() filters the hit, then sends it to
 * loseLayer() while the kind is above TreasureBox, or to openLastLayer() at TreasureBox itself. A
 * lost layer changes the kind at once, while the picture catches up in doDying() when the clip
 * ends or the next hit arrives. The last layer raises the board's running marker, and letGo()
 * lowers it as the held piece is released. Because clip events, clip completion and the fallback
 * paths can overlap, layerPending_, released_ and removed_ make each of those steps happen once.
 */
#include "Classes/board/TBoxBoxSprite.h"

#include "Classes/board/ObstacleHit.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataRecords.h"

#include "Classes/zormCore/component/animation/Spine.h"

#include <algorithm>

namespace {

constexpr int kCoverLayer1 = 1;

} // namespace

bool TBoxBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = false;
    breakable_ = true;
    usesSkeletonNode_ = true;
    bool looked = BoxSprite::initWithType(kind);
    // The skeleton is the whole look; the still frame under it would show through its opening.
    if (getSkeletonNode()) {
        setTextureRect(eng::Rect{});
        setContentSize({kFrameSize, kFrameSize});
        getSkeletonNode()->setAnimation(0, *PlayEffectLogic::animationOf(getElement()->anim1), true);
    }
    // The kind encodes the layers: 110 gives 1, 112 gives 3.
    updateLevelLabel(kind - kind::TreasureBox + 1);
    return looked;
}

void TBoxBoxSprite::destroy() {
    Board* board = getBoard();
    CellInfo* cell = board ? board->getCellInfo(getRow(), getCol()) : nullptr;
    if (!cell || dying)
        return;
    // canBeTriggered is cleared by each hit that gets through, so until it is set again further
    // hits end here and cost no layer.
    if (!canBeTriggered) {
        setState(State::Idle);
        return;
    }
    // A charger on the same cell absorbs the hit. The box is disarmed as well, so it loses nothing
    // until it is armed again.
    if (BoxSprite* charger = board->getTop(getRow(), getCol()).second; charger && charger->getType() == kind::Charger) {
        canBeTriggered = false;
        charger->destroy();
        return;
    }
    // This return comes before the disarming, so a hit ignored because of the floor leaves the box
    // armed.
    if (cell->floors[1] == kind::FlipFloorDown)
        return;
    canBeTriggered = false;
    CandyAndTargetID k = getType();
    if (k > kind::TreasureBox)
        loseLayer(k);
    else
        openLastLayer();
}

void TBoxBoxSprite::loseLayer(CandyAndTargetID k) {
    Board* board = getBoard();
    // The cell's record drops to the next kind before any animation, so the board's data does not
    // wait for the clip.
    board->getCellInfo(getRow(), getCol())->setTopType(k - 1, kCoverLayer1);
    zq::Spine* spine = getSkeletonNode();
    if (!spine) {
        // For kind 112 this shows 2, the layer count of 111, which the box becomes below.
        updateLevelLabel(k - kind::TreasureBox);
        showDeadEffect(nullptr);
        initWithType(k - 1);
        return;
    }
    // A previous layer's clip may still be playing; its change is completed first so that
    // layerPending_ describes only this one.
    doDying();
    // Must be read before retype(): the clip to play belongs to the layer being lost, while
    // doDying() later takes the look of the new kind.
    const zorm::Element* opening = getElement();
    retype(k - 1);
    layerPending_ = true;
    setState(State::Idle);
    auto death = opening ? PlayEffectLogic::animationOf(opening->anim2) : std::nullopt;
    if (!death) {
        doDying();
        return;
    }
    eng::Weak<TBoxBoxSprite> self(this);
    spine->setAnimation(0, *death, false);
    spine->setCompleteListener([self](const auto&) {
        if (TBoxBoxSprite* box = self.get())
            box->doDying();
    });
}

void TBoxBoxSprite::doDying() {
    if (!layerPending_)
        return;
    layerPending_ = false;
    updateLevelLabel(getType() - kind::TreasureBox + 1);
    zq::Spine* spine = getSkeletonNode();
    const zorm::Element* element = getElement();
    if (!spine || !element)
        return;
    // A looping track reports completion on every round, so the listener is dropped before the
    // loop starts.
    spine->setCompleteListener(nullptr);
    if (auto look = PlayEffectLogic::animationOf(element->anim1))
        spine->setAnimation(0, *look, true);
}

void TBoxBoxSprite::openLastLayer() {
    Board* board = getBoard();
    CellInfo* cell = board->getCellInfo(getRow(), getCol());
    cell->covers[0] = 0;
    // Opening: every further hit is ignored, so the box raises its marker once and goes once.
    dying = true;
    board->openedBoxes.insert({getRow(), getCol()});
    board->setRunning(true, kRunOpening);
    // Keeps the box alive to the end of this method, because letGo() takes it out of board->tops.
    // The plain-look callback copies this hold to last until the death effect ends.
    eng::Ptr<TBoxBoxSprite> self(this);
    zq::Spine* spine = getSkeletonNode();
    if (!spine) {
        showDeadEffect([self] {
            if (Board* b = self->getBoard())
                b->setRunning(false, kRunOpening);
            self->setShowDeadEffect(false);
            self->letGo();
            self->BoxSprite::destroy();
        });
        return;
    }
    setShowDeadEffect(false);
    // Finishes a layer change still pending and clears its listener before the last clip takes
    // over the skeleton.
    doDying();
    auto death = getElement() ? PlayEffectLogic::animationOf(getElement()->anim2) : std::nullopt;
    if (!death) {
        board->setRunning(false, kRunOpening);
        letGo();
        BoxSprite::destroy();
        return;
    }
    // Weak: the listeners live in the box's own skeleton, so a strong hold would keep the box for ever.
    eng::Weak<TBoxBoxSprite> weak(this);
    auto entry = spine->setAnimation(0, *death, false);
    // The event releases the piece part-way through the clip. A clip without it leaves the release
    // to the completion listener.
    if (entry && spine->findEvent(entry, kOpenEvent))
        spine->setEventNameListener([weak](const std::string& name) {
            if (TBoxBoxSprite* box = weak.get(); box && name == kOpenEvent)
                box->letGo();
        });
    spine->setCompleteListener([weak](const auto&) {
        TBoxBoxSprite* box = weak.get();
        if (!box)
            return;
        // Erasing the box from board->tops may drop its last owner, so it is held while the rest
        // of the listener uses it.
        eng::Ptr<TBoxBoxSprite> keep(box);
        box->letGo();
        if (!box->removed_) {
            box->removed_ = true;
            box->BoxSprite::destroy();
        }
    });
}

void TBoxBoxSprite::letGo() {
    // Reached from both the open event and the clip's completion; the second call does nothing.
    if (released_)
        return;
    released_ = true;
    Board* board = getBoard();
    if (!board)
        return;
    board->setRunning(false, kRunOpening);
    popFromSlot();
    int row = getRow(), column = getCol();
    // Walks a copy of the list, so a destroy() that alters board->pieces cannot upset the loop.
    for (auto& p : Board::Pieces(board->pieces)) {
        if (p->getRow() != row || p->getCol() != column)
            continue;
        if (p->getType() == kind::Crown || p->getState() == State::Removing)
            p->destroy();
    }
    std::erase_if(board->tops, [this](const auto& t) { return t.get() == this; });
    if (LevelController* controller = board->getController())
        controller->obstacleMark = true;
}
