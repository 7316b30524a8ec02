#include "Classes/board/BombBoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/BoxSpritesFluctuationManager.h"

#include "Classes/zormCore/component/animation/Spine.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"

#include <array>
#include <memory>

namespace {

constexpr float kShakeSeconds = 0.3f;
constexpr const char* kShakeKey = "updateShake";

// Shakes a node by a few units each frame for the duration, then puts it back.
void shakeNode(eng::Node* node, float seconds) {
    if (!node)
        return;
    eng::Vec2 position = node->getPosition();
    float scale = node->getScale();
    auto elapsed = std::make_shared<float>(0.0f);
    eng::Weak<eng::Node> weak(node);
    node->schedule(
        [weak, position, scale, elapsed, seconds](float dt) {
            eng::Node* n = weak.get();
            if (!n)
                return;
            *elapsed += dt;
            if (*elapsed >= seconds) {
                n->unschedule(kShakeKey);
                n->setPosition(position);
                n->setScale(scale);
                return;
            }
            float dx = static_cast<float>(1 + eng::random::randomInt(0, 8));
            float dy = static_cast<float>(1 + eng::random::randomInt(0, 11));
            if (eng::random::randomInt(0, 1)) {
                dx = -dx;
                if (eng::random::randomInt(0, 1))
                    dy = -dy;
            }
            n->setPosition(dx, dy);
        },
        kShakeKey);
}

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
    return std::string(words[kind - kind::Bomb]) + "zhadan_stand";
}

void BombBoxSprite::staticAnimation() {
    if (zq::Spine* skeleton = getSkeletonNode())
        skeleton->setAnimation(0, standAnimationName(getType()), true);
}

void BombBoxSprite::destroy() {
    Board* board = getBoard();
    BoxSprite* cover = board ? board->getTop(getRow(), getCol()).first : nullptr;
    if (cover && cover->getType() == kind::Charger) {
        BoxSprite::destroy();
        return;
    }
    if (dying)
        return;
    randomDeathVariant = false;
    if (isShowDeadEffect()) {
        shakeNode(eng::Director::getInstance().getRunningScene(), kShakeSeconds);
        BoxSpritesFluctuationManager::getInstance().bombFluctuating(this, 1.0f);
    }
    ColorBoxSprite::destroy();
}
