// Touches on a board go to the level's current interaction (the normal swap or a booster), in board space. A touch
// starts only while the level controller is settled, so a move cannot begin while the last one still plays.
#include "Classes/board/Board.h"

#include "Classes/board/BaseInteraction.h"
#include "Classes/board/InteractionController.h"
#include "Classes/board/LevelController.h"

#include "engine/input/Event.h"

namespace {

BaseInteraction* currentInteraction(const Board& board) {
    InteractionController* owner = board.getInteractionController();
    if (!owner && board.getController())
        owner = board.getController()->getInteractionController();
    return owner ? owner->getCurrentInteraction() : nullptr;
}

} // namespace

bool Board::onTouchBegan(eng::Touch* touch, eng::Event*) {
    LevelController* controller = getController();
    // The level switches touch off (boards not in front, the end of a level) apart from the board coming to rest.
    if (!touch || !controller || !controller->settled || !touchEnabled)
        return false;
    // A touch stops the belt arrows where they are; the next idle sparkle starts them again from each chain's start.
    conveyorArrows.clear();
    BaseInteraction* interaction = currentInteraction(*this);
    if (!interaction)
        return false;
    interaction->handleTouchBegin(convertToNodeSpace(touch->getLocation()));
    return true;
}

void Board::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (BaseInteraction* interaction = touch ? currentInteraction(*this) : nullptr)
        interaction->handleTouchMove(convertToNodeSpace(touch->getLocation()));
}

void Board::onTouchEnded(eng::Touch* touch, eng::Event*) {
    if (BaseInteraction* interaction = touch ? currentInteraction(*this) : nullptr)
        interaction->handleTouchEnd(convertToNodeSpace(touch->getLocation()));
    // A release may have started a move: the floors that react to it are due at its end.
    if (!collectFloors.empty())
        collectFloorPending = true;
    if (!dyeingFloors.empty())
        dyeingFloorPending = true;
}
