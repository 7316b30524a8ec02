/*
 * Takes in the idle piece standing on the floor when their colours agree. run() rejects a covered
 * cell, a piece on its way out and a wrong colour, in that order, before anything changes. A plain
 * candy is marked and then destroys itself, while another piece of the colour is handed to the
 * board's removal. showCollected() follows in both cases and draws from the floor's own element
 * and position, so it does not need the piece.
 */
#include "Classes/board/CollectFloorSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataRecords.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/core/MainQueue.h"

namespace {

// A cell under a treasure box, a mask or a charger keeps its piece from the floor (by the cell's cover word, so
// it holds whichever family draws the cover).
bool coveredAgainstFloors(const CellInfo* cell) {
    CandyAndTargetID k = cell ? cell->covers[0] : 0;
    return kind::isTreasureBox(k) || k == kind::Mask || k == kind::Charger;
}

} // namespace

bool CollectFloorSprite::initWithType(CandyAndTargetID kind) {
    bool made = BoxSprite::initWithType(kind);
    setShowDeadEffect(false);
    return made;
}

bool CollectFloorSprite::run() {
    Board* board = getBoard();
    if (!board || coveredAgainstFloors(board->getCellInfo(getRow(), getCol())))
        return false;
    BoxSprite* piece = board->getCandy(getRow(), getCol(), false);
    // A piece already on its way out is not taken twice.
    if (!piece || piece->dying || piece->getState() != State::Idle)
        return false;
    CandyAndTargetID k = piece->getType();
    if (kind::standsForColour(getType()) != kind::collectColourOf(k))
        return false;
    if (kind::isPlainColour(k)) {
        // These marks must be set before destroy(), because ColorBoxSprite::destroy() reads them:
        // collectedByFloor skips its goal test for collect floors, and the cleared flag keeps the
        // candy from hitting its neighbours.
        piece->collectedByFloor = true;
        piece->hideDelay = kHideDelay;
        piece->setIsDeleteOthers(false);
        piece->destroy();
    } else {
        board->deleteBoxSprite(piece, DeleteOptions{});
    }
    showCollected();
    return true;
}

void CollectFloorSprite::showCollected() {
    Board* board = getBoard();
    const zorm::Element* e = getElement();
    if (auto flash = e ? PlayEffectLogic::animationOf(e->anim2) : std::nullopt)
        if (zq::AniPlayer* player = zq::AniPlayer::create(*flash)) {
            player->getPlayer()->setPlayState(zq::AniPlayState::Once, true);
            player->setPosition(getPosition());
            board->addChild(player, kFlashZ);
            eng::Weak<zq::AniPlayer> weak(player);
            player->setPlayOverFunction([weak](void*) {
                // The removal is queued, so the player is not taken down inside its own callback;
                // the weak reference covers a player that has gone by then.
                eng::mainQueue::post([weak] {
                    if (zq::AniPlayer* p = weak.get())
                        p->removeFromParent();
                });
            });
        }
    zq::SoundManager::getInstance().playSound(kSound, false, 1.0f, nullptr);
}
