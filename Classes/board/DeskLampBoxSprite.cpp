/*
 * Handles a lamp's two hits, each of which spends canBeTriggered and plays a clip. The first hit
 * leaves the lamp lit, and the second removes it through BoxSprite once its clip has ended.
 */
#include "Classes/board/DeskLampBoxSprite.h"

#include "Classes/board/PieceSkeleton.h"

bool DeskLampBoxSprite::initWithType(CandyAndTargetID kind) {
    usesSkeletonNode_ = true;
    breakable_ = true;
    return BoxSprite::initWithType(kind);
}

void DeskLampBoxSprite::destroy() {
    if (!canBeTriggered && !dying) {
        setState(State::Idle);
        return;
    }
    if (dying)
        return;
    canBeTriggered = false;
    setState(State::Animating);
    eng::Weak<DeskLampBoxSprite> weak(this);
    if (!lit_) {
        // From here on deleteBlock() of a neighbouring candy passes the lamp by, since it tests
        // isBreakable().
        breakable_ = false;
        lit_ = 1;
        pieceskeleton::playOnce(*this, kLightClip, [weak] {
            if (DeskLampBoxSprite* self = weak.get()) {
                pieceskeleton::loop(*self, kLitClip);
                self->setState(State::Idle);
            }
        });
        return;
    }
    // Set before the clip starts, so further hits during the clip return early and the base
    // removal is not started twice.
    dying = true;
    pieceskeleton::playOnce(*this, kBreakClip, [weak] {
        if (DeskLampBoxSprite* self = weak.get()) {
            self->setState(State::Idle);
            self->BoxSprite::destroy();
        }
    });
}
