#include "Classes/board/BombBoxSprite.h"

#include "Classes/zormCore/component/animation/Spine.h"

#include <array>

bool BombBoxSprite::initWithType(CandyAndTargetID kind) {
    usesSkeletonNode_ = true;
    return ColorBoxSprite::initWithType(kind);
}

std::string BombBoxSprite::standAnimationName(CandyAndTargetID kind) {
    static const std::array<const char*, kind::kColourCount> words{"red",   "orange", "yellow",
                                                                   "green", "blue",   "purple"};
    if (!kind::isBomb(kind))
        return {};
    return std::string(words[kind - kind::Bomb]) + "zhadan_stand";
}

void BombBoxSprite::staticAnimation() {
    if (zq::Spine* skeleton = getSkeletonNode())
        skeleton->setAnimation(0, standAnimationName(getType()), true);
}
