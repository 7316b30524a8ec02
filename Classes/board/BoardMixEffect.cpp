// The look of a special being made: a glow on its cell and a trail from each piece of the group into it.
#include "Classes/board/Board.h"
#include "Classes/board/PlayEffectLogic.h"

#include "engine/action/Actions.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr const char* kGlow = "town_yuansu_1";
constexpr const char* kTrail = "town_yuansu_2";
constexpr float kTrailScale = 0.125f;
constexpr float kStart = 1.0f / 24, kGrow = 1.0f / 12, kSquash = 1.0f / 16, kFade = 1.0f / 24, kLinger = 1.0f / 48;
constexpr float kTravel = 0.1875f;
constexpr float kSquashY = 0.75f, kThinY = 0.25f;
constexpr uint8_t kFadedOpacity = 160;

// Trails alive over every board; the container of a made special goes when the last one has.
int liveTrails = 0;

// Degrees from one point to another, the screen's way round: -90 straight up, 0 to the right, 180 to the left.
float angleFromPoint(eng::Vec2 from, eng::Vec2 to) {
    float dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0)
        return to.y > from.y ? -90.0f : 90.0f;
    if (dy == 0)
        return dx > 0 ? 0.0f : -180.0f;
    float a = -std::atan(dy / dx) * 180.0f / std::numbers::pi_v<float>;
    return dx > 0 ? a : a + 180.0f;
}

} // namespace

void Board::playMixTileHighlightEffect(IntPos at) {
    PlayEffectLogic::createParticle(this, kGlow, BoxSprite::cellCentre(at[0], at[1]), static_cast<int>(ZOrder::Pieces));
}

void Board::buildMixSpecialAnim(IntPos target, const std::vector<IntPos>& positions, std::function<void()> done) {
    eng::Sprite* container = eng::Sprite::create();
    container->setPosition(BoxSprite::cellCentre(target[0], target[1]));
    addChild(container, static_cast<int>(ZOrder::Pieces));
    eng::Weak<eng::Sprite> weakContainer(container);
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    for (const IntPos& p : positions) {
        eng::Vec2 offset{static_cast<float>(p[1] - target[1]) * kCellSize,
                         static_cast<float>(p[0] - target[0]) * kCellSize};
        eng::Node* trail = PlayEffectLogic::createParticle(container, kTrail, offset, 0);
        if (!trail)
            continue;
        ++liveTrails;
        trail->setOpacity(0);
        trail->setScale(kTrailScale);
        // Rows stand for x and columns for y here, unlike the offset above: the trail art is drawn for it.
        trail->setRotation(angleFromPoint({static_cast<float>(p[0]), static_cast<float>(p[1])},
                                          {static_cast<float>(target[0]), static_cast<float>(target[1])}));
        auto gone = eng::CallFunc::create([weakContainer, finish] {
            if (--liveTrails > 0)
                return;
            if (eng::Sprite* c = weakContainer.get())
                c->removeFromParent();
            if (*finish)
                (*finish)();
        });
        auto shape = eng::Sequence::create(
            eng::Spawn::create(eng::ScaleTo::create(kGrow, 1.0f, 1.0f), eng::FadeTo::create(kGrow, 255)),
            eng::ScaleTo::create(kSquash, 1.0f, kSquashY),
            eng::Spawn::create(eng::ScaleTo::create(kFade, 1.0f, kThinY), eng::FadeTo::create(kFade, kFadedOpacity)),
            eng::DelayTime::create(kLinger), gone, eng::RemoveSelf::create());
        trail->runAction(eng::Sequence::create(
            eng::DelayTime::create(kStart), eng::Spawn::create(shape, eng::MoveTo::create(kTravel, eng::Vec2{0, 0}))));
    }
    if (container->getChildren().empty()) {
        container->removeFromParent();
        if (*finish)
            (*finish)();
    }
}
