// Kept apart from the rest of the piece: it needs the goal copies, which come with the goal rules.
#include "Classes/board/Board.h"
#include "Classes/board/BoxSprite.h"

#include "engine/action/Actions.h"

namespace {
constexpr int kChangeEffectZ = 100;
constexpr float kChangeGrow = 0.2f, kChangeShrink = 0.3f, kChangeScale = 1.3f;
} // namespace

void BoxSprite::showChangeEffect(CandyAndTargetID kind) {
    eng::Sprite* copy = board_ ? board_->createAllTargetCopySprite(kind) : nullptr;
    if (!copy)
        return;
    copy->setPosition(getPosition());
    copy->setScale(0.0f);
    board_->addChild(copy, kChangeEffectZ);
    copy->runAction(eng::Sequence::create(eng::ScaleTo::create(kChangeGrow, kChangeScale),
                                          eng::ScaleTo::create(kChangeShrink, 0.0f), eng::RemoveSelf::create()));
}
