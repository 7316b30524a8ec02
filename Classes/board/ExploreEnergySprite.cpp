/*
 * Delays the removal of an energy piece until a flying copy of it has reached the girl. The first
 * destroy hides the piece, keeps it on its cell and launches the copy; the end of the flight calls
 * arrive, which adds the energy and finally lets the base class remove the piece. When no flight
 * is due, the base class removes it at once.
 */
#include "Classes/board/ExploreEnergySprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/ExploreGirlSprite.h"
#include "Classes/board/PlayEffectLogic.h"

#include "engine/action/Actions.h"

bool ExploreEnergySprite::initWithType(CandyAndTargetID kind) {
    bool ok = ColorBoxSprite::initWithType(kind);
    delayedFlyer = true;
    return ok;
}

void ExploreEnergySprite::destroy() {
    Board* board = getBoard();
    ExploreGirlSprite* girl = board ? board->getExploreGirl() : nullptr;
    BoxSprite* cover = board ? board->getTop(getRow(), getCol()).first : nullptr;
    bool underCharger = cover && cover->getType() == kind::Charger;
    // Further hits during the flight are dropped, so one piece sends one copy and adds its energy
    // once.
    if (flying_)
        return;
    if (!girl || girl->hasReached() || !goalEligible || underCharger || dying) {
        ColorBoxSprite::destroy();
        return;
    }
    flying_ = true;
    // Still on its cell, so nothing falls into it while the copy flies; the board waits for the removal.
    setState(State::Removing);
    setVisible(false);
    girl->trun6_7();

    ExploreEnergySprite* copy = ExploreEnergySprite::create();
    copy->initWithType(getType());
    copy->setPosition(getPosition());
    // The scale steps below are multiples of this value, so the copy swells and shrinks relative
    // to the piece's present size.
    float scale = getScale();
    copy->setScale(scale);
    board->getLayer(Board::ZOrder::InFlight)->addChild(copy);
    PlayEffectLogic::createParticle(copy, kTrail, eng::Vec2(kFrameSize / 2, kFrameSize / 2), -1);

    eng::Weak<ExploreEnergySprite> weak(this);
    eng::Weak<ExploreEnergySprite> weakCopy(copy);
    // The girl's position is read once, at launch. Spawn runs the move and the scaling side by
    // side for the same time.
    auto* flight =
        eng::Spawn::create(eng::EaseIn::create(eng::MoveTo::create(kFlightTime, girl->getPosition()), kEaseRate),
                           eng::EaseIn::create(eng::ScaleTo::create(kFlightTime, scale * kArrivalScale), kEaseRate));
    copy->runAction(eng::Sequence::create(
        eng::ScaleTo::create(kSwellTime, scale * kSwellScale), eng::ScaleTo::create(kSwellTime, scale * kSettleScale),
        eng::DelayTime::create(hideDelay), flight, eng::CallFunc::create([weak, weakCopy] {
            // If the piece has gone meanwhile, no energy is added and only the copy is cleared
            // away.
            ExploreEnergySprite* c = weakCopy.get();
            if (ExploreEnergySprite* self = weak.get())
                self->arrive(c);
            else if (c)
                c->removeFromParent();
        })));
}

void ExploreEnergySprite::arrive(eng::Node* copy) {
    Board* board = getBoard();
    if (board) {
        board->addExploreEnergy();
        if (ExploreGirlSprite* girl = board->getExploreGirl())
            PlayEffectLogic::createParticle(girl, kArrival, eng::Vec2(kFrameSize / 2, kFrameSize / 2), kArrivalZ);
    }
    if (copy)
        copy->removeFromParent();
    // Calls the base version directly: flying_ is still set, so this class's own destroy would
    // return at once and leave the hidden piece on its cell.
    ColorBoxSprite::destroy();
}
