#include "Classes/board/DyeingFloorSprite.h"

#include "Classes/board/Board.h"

#include "Classes/board/SkeletonPlay.h"
#include "Classes/zormCore/component/sound/SoundManager.h"

namespace {

constexpr float kInSlotScale = 1.0f;

// A cell under a treasure box, a mask or a charger keeps its piece from the floor (by the cell's cover word, so
// it holds whichever family draws the cover).
bool coveredAgainstFloors(const CellInfo* cell) {
    CandyAndTargetID k = cell ? cell->covers[0] : 0;
    return kind::isTreasureBox(k) || k == kind::Mask || k == kind::Charger;
}

} // namespace

bool DyeingFloorSprite::initWithType(CandyAndTargetID kind) {
    usesSkeletonNode_ = true;
    bool made = BoxSprite::initWithType(kind);
    hideStillFrameUnderLook(*this);
    return made;
}

CandyAndTargetID DyeingFloorSprite::dyedKind(CandyAndTargetID piece, CandyAndTargetID floor) {
    CandyColor colour = kind::standsForColour(floor);
    if (!kind::isDyeingFloor(floor) || colour == CandyColor::None)
        return 0;
    for (CandyAndTargetID family :
         {kind::VerticalStripe, kind::HorizontalStripe, kind::Bomb, kind::Butterfly, kind::ExploreEnergy})
        if (kind::inColours(piece, family))
            return kind::ofColour(family, colour);
    if (kind::isPlainColour(piece))
        return kind::ofColour(kind::Red, colour);
    return 0;
}

void DyeingFloorSprite::run() {
    Board* board = getBoard();
    if (!board || coveredAgainstFloors(board->getCellInfo(getRow(), getCol())))
        return;
    BoxSprite* piece = board->getCandy(getRow(), getCol(), false);
    CandyAndTargetID dyed = piece ? dyedKind(piece->getType(), getType()) : 0;
    if (!dyed)
        return;
    // The old piece goes without a trace: no score, sound, effect or goal count, and no hits on its neighbours.
    piece->setScale(kInSlotScale);
    piece->goalEligible = false;
    piece->playDeathSound = false;
    piece->setShowDeadEffect(false);
    piece->scoreValue = 0;
    piece->setIsDeleteOthers(false);
    piece->setState(State::Animating);
    takeIn(piece, dyed);
}

void DyeingFloorSprite::takeIn(BoxSprite* piece, CandyAndTargetID dyed) {
    Board* board = getBoard();
    if (!pushToSlot(piece)) {
        // Without the skeleton's slot the piece is traded on its cell straight away.
        board->removeCandy(piece);
        if (BoxSprite* fresh = board->createBoxSprite(dyed))
            fresh->setPos(getRow(), getCol());
        return;
    }
    board->setRunning(true, kRunDyeing);
    zq::SoundManager::getInstance().playSound(kSound, false, 1.0f, nullptr);
    eng::Weak<DyeingFloorSprite> self(this);
    playSkeletonOnce(getSkeletonNode(), 0, kTakeIn, [self, dyed] {
        if (DyeingFloorSprite* floor = self.get())
            floor->trade(dyed);
    });
}

void DyeingFloorSprite::trade(CandyAndTargetID dyed) {
    Board* board = getBoard();
    if (eng::Node* old = popFromSlot())
        board->removeCandy(dynamic_cast<BoxSprite*>(old) ? static_cast<BoxSprite*>(old) : nullptr);
    BoxSprite* fresh = board->createBoxSprite(dyed);
    if (fresh) {
        fresh->setPos(getRow(), getCol());
        fresh->setScale(kInSlotScale);
        pushToSlot(fresh);
    }
    eng::Weak<DyeingFloorSprite> self(this);
    playSkeletonOnce(getSkeletonNode(), 0, kGiveBack, [self] {
        if (DyeingFloorSprite* floor = self.get())
            floor->giveBack();
    });
}

void DyeingFloorSprite::giveBack() {
    Board* board = getBoard();
    if (eng::Node* fresh = popFromSlot())
        fresh->setScale(kPieceScale);
    board->setRunning(false, kRunDyeing);
    standAnimation();
}
