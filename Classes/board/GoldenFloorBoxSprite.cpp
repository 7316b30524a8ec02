/*
 * Sets up the golden floor's look and, when the floor opens, plays its appearing animation once
 * while holding the level.
 */
#include "Classes/board/GoldenFloorBoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/board/SkeletonPlay.h"
#include "Classes/data/RunDataRecords.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"

bool GoldenFloorBoxSprite::initWithType(CandyAndTargetID kind) {
    bool made = BoxSprite::initWithType(kind);
    hideStillFrameUnderLook(*this);
    return made;
}

void GoldenFloorBoxSprite::playOpenEffect() {
    const zorm::Element* e = getElement();
    zq::AniPlayer* look = getAnimation();
    // Without a player or an appearing animation the floor simply keeps its current look.
    if (look && e)
        if (auto appearing = PlayEffectLogic::animationOf(e->anim5)) {
            look->resetAnimation(*appearing);
            look->getPlayer()->setPlayState(zq::AniPlayState::Once, true);
        }
    // The hold does not depend on the animation: the level waits 0.3 seconds even when nothing was
    // played.
    if (Board* board = getBoard())
        if (LevelController* controller = board->getController())
            controller->delay(kOpenHold);
}
