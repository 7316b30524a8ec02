/*
 * Turns a finished gesture into a change on the current board, and does the same for moves handed
 * in directly. One interaction is current at a time, and none is until init or setInteraction has
 * run. onInteractionComplete chooses by the level's boosterType, while the useProp that takes an
 * Interaction chooses by its own argument and passes false to the refresh and exchange calls where
 * the other passes true. In both, a swap is recorded only when the board answers 1.
 */
#include "Classes/board/InteractionController.h"

#include "Classes/board/BaseInteraction.h"
#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/ExchangeInteraction.h"
#include "Classes/board/HammerInteraction.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/NormalSwapInteraction.h"

#include <vector>

namespace {

// Where each interaction sits in the controller's six.
enum Slot : int { kNormal, kHammer, kCross, kColour, kRefresh, kExchange };

// Column goes in before row, the reverse of the order that trySwapItem's neighbours such as
// getCandy use.
game::Location locationOf(const BoxSprite* piece, int board) {
    return game::Location(piece->getCol(), piece->getRow(), board);
}

} // namespace

std::unique_ptr<InteractionController> InteractionController::create(LevelController* level) {
    return std::unique_ptr<InteractionController>(new InteractionController(level));
}

InteractionController::InteractionController(LevelController* level) : level_(level) {
    // Agents and restored records decide a swap where the finger is released; fixed for the level.
    const bool releaseMode = LevelManager::getInstance().agentMode() || BoardHost::current().isRestoringRecord();
    // The slots are filled once and keep their objects until the controller goes, so the plain
    // pointers current_ and normalSwap_ stay valid for its whole life.
    interactions_[kNormal] = std::make_unique<NormalSwapInteraction>(level, this, releaseMode);
    interactions_[kHammer] = std::make_unique<HammerInteraction>(level, this);
    interactions_[kCross] = std::make_unique<CrossInteraction>(level, this);
    interactions_[kColour] = std::make_unique<ColorInteraction>(level, this);
    interactions_[kRefresh] = std::make_unique<RefreshInteraction>(level, this);
    interactions_[kExchange] = std::make_unique<ExchangeInteraction>(level, this);
    normalSwap_ = interactions_[kNormal].get();
}

// The six interactions go with their owner.
InteractionController::~InteractionController() = default;

void InteractionController::init() {
    setInteraction(normalSwap_);
}

void InteractionController::dispose() {
    // Only the shortcut is dropped; current_ and the six objects stay. A swap completed after this
    // hands null to setInteraction, which leaves no interaction current.
    normalSwap_ = nullptr;
}

void InteractionController::setInteraction(BaseInteraction* interaction) {
    // The old interaction exits before the new one enters, and current_ changes last, so
    // getCurrentInteraction still gives the old one during both calls. Handing in the one that is
    // already current makes it exit and enter again.
    if (current_)
        current_->onExit();
    if (interaction)
        interaction->onEnter();
    current_ = interaction;
}

void InteractionController::setInteraction(GamePropsType type) {
    switch (type) {
    case GamePropsType_Hammer: setInteraction(interactions_[kHammer].get()); break;
    case GamePropsType_CrossHammer: setInteraction(interactions_[kCross].get()); break;
    case GamePropsType_ColorHammer: setInteraction(interactions_[kColour].get()); break;
    case GamePropsType_Refresh: setInteraction(interactions_[kRefresh].get()); break;
    case GamePropsType_Exchange: setInteraction(interactions_[kExchange].get()); break;
    // Taken from the slot and not from normalSwap_, so this choice still works after dispose.
    case GamePropsType_None: setInteraction(interactions_[kNormal].get()); break;
    default: break;
    }
}

void InteractionController::useProp() {
    if (current_)
        current_->useProp();
}

void InteractionController::onInteractionComplete(const Interaction& done) {
    Board* board = level_ ? level_->getCurrentBoard() : nullptr;
    if (!board)
        return;
    board->resetPos();
    // A piece that has gone since the gesture comes out as null; the exchange and the swap below
    // need both and do nothing to the board without them.
    BoxSprite* first = done.first.get();
    BoxSprite* second = done.second.get();
    const int index = level_->getCurrentBoardIndex();
    switch (level_->boosterType) {
    // The three hammers are not recorded in this switch, unlike the refresh and the exchange.
    case GamePropsType_Hammer: board->drawSingleHammer(first); break;
    case GamePropsType_CrossHammer: board->drawCrossHammer(first); break;
    case GamePropsType_ColorHammer: board->drawOneColorHammer(first); break;
    case GamePropsType_Refresh:
        board->useRefreshHammer(true);
        BoardHost::current().recordBooster(GamePropsType_Refresh, {});
        break;
    case GamePropsType_Exchange: {
        if (!first || !second)
            break;
        // The cells before the exchange, which is what a replay needs.
        std::vector<game::Location> cells{locationOf(first, index), locationOf(second, index)};
        board->useExchangeHammer(first, second, true);
        BoardHost::current().recordBooster(GamePropsType_Exchange, cells);
        break;
    }
    case GamePropsType_None: {
        if (first && second) {
            // Both cells are read before the swap, because an accepted one can change the row and
            // column the pieces report.
            const game::Location from = locationOf(first, index), to = locationOf(second, index);
            if (board->trySwapItem(first, second) == 1)
                BoardHost::current().recordSwap(from, to);
        }
        // Runs after a refused swap or a missing piece as well, so the normal swap is entered
        // afresh after every try.
        setInteraction(normalSwap_);
        break;
    }
    default: break;
    }
}

int InteractionController::useProp(GamePropsType type, const Interaction& what) {
    Board* board = level_ ? level_->getCurrentBoard() : nullptr;
    if (!board)
        return 0;
    board->resetPos();
    BoxSprite* first = what.first.get();
    BoxSprite* second = what.second.get();
    switch (type) {
    case GamePropsType_Hammer:
    case GamePropsType_CrossHammer:
    // The 1 says that the booster was passed on; no result from the board is looked at.
    case GamePropsType_ColorHammer: board->usePropAfterAni(type, first, false); return 1;
    case GamePropsType_Refresh: board->useRefreshHammer(false); return 1;
    case GamePropsType_Exchange: board->useExchangeHammer(first, second, false); return 1;
    case GamePropsType_None: {
        int accepted = 0;
        if (first && second) {
            const int index = level_->getCurrentBoardIndex();
            const game::Location from = locationOf(first, index), to = locationOf(second, index);
            accepted = board->trySwapItem(first, second);
            if (accepted == 1)
                BoardHost::current().recordSwap(from, to);
        }
        setInteraction(normalSwap_);
        // Stays 0 when either piece is missing. An answer other than 1 is returned as it is, but
        // not recorded.
        return accepted;
    }
    default: return 0;
    }
}
