/*
 * Turns the mark's animation to suit the belt on its cell. The angle is worked out in setPos(),
 * once the base class has taken the position, so each new placement turns it again.
 */
#include "Classes/board/ConveyorPortalBoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/IConvoyer.h"
#include "Classes/board/SkeletonPlay.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"

bool ConveyorPortalBoxSprite::initWithType(CandyAndTargetID kind) {
    bool made = BoxSprite::initWithType(kind);
    hideStillFrameUnderLook(*this);
    return made;
}

void ConveyorPortalBoxSprite::setPos(int row, int column) {
    BoxSprite::setPos(row, column);
    Board* board = getBoard();
    const CellInfo* cell = board ? board->getCellInfo(row, column) : nullptr;
    // A missing cell counts as belt word 0. Any kind other than the entrance takes the exit's
    // angle.
    CandyAndTargetID belt = cell ? cell->floors[1] : 0;
    float rotation =
        getType() == kind::PortalIn ? IConvoyer::rotationForPortalEnter(belt) : IConvoyer::rotationForPortalExit(belt);
    if (zq::AniPlayer* look = getAnimation())
        look->setRotation(rotation);
}
