/*
 * Runs the countdown of a movable, breakable piece and its two endings. step() takes one off the
 * count and refreshes the label; reaching 0 hands over to playBoom(), which animates a separate
 * copy and leaves the piece itself on the board. destroy() is the other way out: it plays the
 * death clip first and only then lets BoxSprite remove the piece. The dying flag links the two,
 * since once it is set neither a further hit nor a further step has any effect.
 */
#include "Classes/board/StepBombBoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/PieceLabel.h"
#include "Classes/board/PieceSkeleton.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataRecords.h"

#include "Classes/zormCore/component/animation/Spine.h"
#include "engine/render/Label.h"

namespace {

// The last moves before 0 flash.
constexpr int kFlashFrom = 2;
constexpr int kBoomZ = 20;

} // namespace

bool StepBombBoxSprite::initWithType(CandyAndTargetID kind) {
    usesSkeletonNode_ = true;
    movable_ = true;
    breakable_ = true;
    bool made = BoxSprite::initWithType(kind);
    label_ = piecelabel::attach(*this, {kFont}, countdown_);
    return made;
}

void StepBombBoxSprite::showCountdown() {
    if (label_)
        label_->setString(std::to_string(countdown_));
}

void StepBombBoxSprite::recover(int n) {
    countdown_ = n < 1 ? kDefaultSteps : n;
    showCountdown();
    standAnimation();
}

void StepBombBoxSprite::step() {
    if (dying)
        return;
    // A count already at 0 stays there, so the boom plays on the step from 1 to 0 and is not
    // repeated by later steps.
    if (countdown_ < 1) {
        setState(State::Idle);
        return;
    }
    // From 3, the steps give 2 (flash), 1 (flash) and 0 (boom).
    --countdown_;
    showCountdown();
    if (countdown_ > 0) {
        setState(State::Idle);
        if (countdown_ <= kFlashFrom)
            pieceskeleton::loop(*this, kFlashClip);
        return;
    }
    playBoom();
}

void StepBombBoxSprite::playBoom() {
    Board* board = getBoard();
    const zorm::Element* e = getElement();
    auto look = e ? PlayEffectLogic::animationOf(e->anim1) : std::nullopt;
    zq::Spine* copy = look && board ? zq::Spine::create(*look) : nullptr;
    if (!copy || !copy->findAnimation(kBoomClip)) {
        setState(State::Idle);
        return;
    }
    // Animating lasts until the copy's clip completes; the listener below then returns the piece
    // to Idle.
    setState(State::Animating);
    copy->setPosition(getPosition());
    copy->setScale(getScale());
    board->getLayer(Board::ZOrder::InFlight)->addChild(copy, kBoomZ);
    if (copy->findSlot(DEFAULT_SLOT_NAME))
        copy->addSlotChild(DEFAULT_SLOT_NAME, eng::Label::createWithSystemFont(std::to_string(countdown_), "",
                                                                               piecelabel::kSystemFontSize));
    auto entry = copy->setAnimation(0, kBoomClip, false);
    // Piece and copy can each disappear before the clip ends, so the listener checks both
    // separately.
    eng::Weak<StepBombBoxSprite> weak(this);
    eng::Weak<zq::Spine> weakCopy(copy);
    copy->setTrackCompleteListener(entry, [weak, weakCopy](const zq::Spine::TrackEntryPtr&) {
        if (StepBombBoxSprite* self = weak.get())
            self->setState(State::Idle);
        if (zq::Spine* c = weakCopy.get())
            c->removeFromParent();
    });
}

void StepBombBoxSprite::destroy() {
    Board* board = getBoard();
    BoxSprite* cover = board ? board->getTop(getRow(), getCol()).first : nullptr;
    // With a charger as the cell's first cover, or with no board, the base class handles the hit
    // and no death clip starts here.
    if (!board || (cover && cover->getType() == kind::Charger)) {
        BoxSprite::destroy();
        return;
    }
    if (dying)
        return;
    dying = true;
    eng::Weak<StepBombBoxSprite> weak(this);
    pieceskeleton::playOnce(*this, kDeadClip, [weak] {
        if (StepBombBoxSprite* self = weak.get()) {
            self->setState(State::Idle);
            self->BoxSprite::destroy();
        }
    });
}
