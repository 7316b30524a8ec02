/*
 * Turns the removal of an egg into the birth of another piece on the same cell. The egg first
 * checks whether it may hatch; if so, a kind is drawn, the new piece is placed and grows under a
 * running marker, and the shell effect plays. Only then does the base class remove the egg,
 * because hatching still needs its cell, position and element.
 */
#include "Classes/board/EasterEggBoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/board/RunningMarker.h"
#include "Classes/data/RunDataRecords.h"

#include "engine/action/Actions.h"

#include <algorithm>

namespace {

constexpr int kShellZ = 10;

} // namespace

bool EasterEggBoxSprite::initWithType(CandyAndTargetID kind) {
    usesSkeletonNode_ = true;
    return ColorBoxSprite::initWithType(kind);
}

CandyAndTargetID EasterEggBoxSprite::hatchKind() const {
    Board* board = getBoard();
    LevelController* controller = board ? board->getController() : nullptr;
    if (!controller)
        return kind::Red;
    const Level& level = controller->getLevel();
    game::Random& random = controller->random;
    int colours = std::max(1, level.colourCount);
    // With no table the kind is Red plus 0 to colours - 1, the upper bound included: four colours
    // give Red + 0 to Red + 3.
    if (level.eggs.empty())
        return kind::Red + random.random(colours - 1);
    int32_t sum = 0;
    for (const auto& egg : level.eggs)
        sum += egg.p;
    // The draw includes the sum itself, so the first entry wins on a draw of 0 and the last on the sum.
    int32_t draw = random.random(sum);
    CandyAndTargetID chosen = level.eggs.back().id;
    int32_t running = 0;
    // Weights 30 and 70 give a draw from 0 to 100: 0 to 30 stop at the first entry, 31 to 100 at
    // the second.
    for (const auto& egg : level.eggs) {
        running += egg.p;
        if (running >= draw) {
            chosen = egg.id;
            break;
        }
    }
    // The table's id serves as the first colour of its family, and a second draw adds the offset.
    if (kind::isColourBearing(chosen))
        return chosen + random.random(colours - 1);
    return chosen;
}

void EasterEggBoxSprite::destroy() {
    Board* board = getBoard();
    BoxSprite* cover = board ? board->getTop(getRow(), getCol()).first : nullptr;
    if (!board || (cover && cover->getType() == kind::Charger) || dying) {
        ColorBoxSprite::destroy();
        return;
    }
    // Has to come before the base destroy, since hatch may switch off the death effect.
    hatch();
    randomDeathVariant = false;
    ColorBoxSprite::destroy();
}

void EasterEggBoxSprite::hatch() {
    Board* board = getBoard();
    BoxSprite* chick = board->createBoxSprite(hatchKind());
    if (chick) {
        chick->setPos(getRow(), getCol());
        chick->setScale(kHatchStart);
        chick->setState(State::Animating);
        // The callback holds the marker and releases it even when the chick is already gone, so
        // the board does not stay busy.
        auto marker = RunningMarker::shared(board, Board::kRunBooster);
        eng::Weak<BoxSprite> weak(chick);
        chick->runAction(eng::Sequence::create(eng::ScaleTo::create(kHatchSeconds, kHatchedScale),
                                               eng::CallFunc::create([weak, marker] {
                                                   if (BoxSprite* c = weak.get())
                                                       c->setState(State::Idle);
                                                   marker->release();
                                               })));
    }
    // The shell breaks over the board; the egg itself then goes without a second death animation.
    const zorm::Element* e = getElement();
    if (auto death = e ? PlayEffectLogic::animationOf(e->anim2) : std::nullopt) {
        PlayEffectLogic::showAnimatonEffect(board->getLayer(Board::ZOrder::InFlight), *death, getPosition(), kShellZ,
                                            false, nullptr, e->text10);
        setShowDeadEffect(false);
    }
}
