/*
 * Shows a bomb as a looping skeleton animation picked by its kind, and shakes the scene and sets
 * off the fluctuation around it when it dies with its dead effect shown. ColorBoxSprite does the
 * rest of the setup and the death.
 */
#include "Classes/board/BombBoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/BoxSpritesFluctuationManager.h"
#include "Classes/board/SceneShake.h"

#include "Classes/zormCore/component/animation/Spine.h"

#include <array>

namespace {

constexpr float kShakeSeconds = 0.3f;

} // namespace

bool BombBoxSprite::initWithType(CandyAndTargetID kind) {
    usesSkeletonNode_ = true;
    return ColorBoxSprite::initWithType(kind);
}

std::string BombBoxSprite::standAnimationName(CandyAndTargetID kind) {
    static const std::array<const char*, kind::kColourCount> words{"red",   "orange", "yellow",
                                                                   "green", "blue",   "purple"};
    if (!kind::isBomb(kind))
        return {};
    // The offset from the first bomb kind picks the word: Bomb + 1 gives "orangezhadan_stand".
    return std::string(words[kind - kind::Bomb]) + "zhadan_stand";
}

void BombBoxSprite::staticAnimation() {
    if (zq::Spine* skeleton = getSkeletonNode())
        skeleton->setAnimation(0, standAnimationName(getType()), true);
}

void BombBoxSprite::destroy() {
    Board* board = getBoard();
    BoxSprite* cover = board ? board->getTop(getRow(), getCol()).first : nullptr;
    // Under a Charger the bomb's shake and the ColorBoxSprite death are both bypassed.
    if (cover && cover->getType() == kind::Charger) {
        BoxSprite::destroy();
        return;
    }
    // Keeps a second call from shaking the scene again.
    if (dying)
        return;
    randomDeathVariant = false;
    if (isShowDeadEffect()) {
        shakeRunningScene(kShakeSeconds);
        BoxSpritesFluctuationManager::getInstance().bombFluctuating(this, 1.0f);
    }
    ColorBoxSprite::destroy();
}
