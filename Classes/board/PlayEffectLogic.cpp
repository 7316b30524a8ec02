/*
 * Reads animation ids from table words, plays skeleton effects that remove themselves when they
 * end, adds particle groups and finds the colour index of a stripe or bomb. An id from animationOf
 * goes into showAnimatonEffect, which builds the node, hangs it on the parent and reports through
 * done. A missing parent or skeleton yields null, and a waiting done still runs at once.
 */
#include "Classes/board/PlayEffectLogic.h"

#include "Classes/board/BoxSprite.h"

#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"

#include <memory>

namespace {
constexpr int kNoAnimation = -1;
} // namespace

std::optional<zq::AnimationID> PlayEffectLogic::animationOf(const std::vector<int>& words) {
    if (words.empty() || words[0] == kNoAnimation)
        return std::nullopt;
    // Missing trailing words count as 0, so {7} gives animation 7, action 0, sequence 0.
    auto word = [&](std::size_t i) { return i < words.size() ? words[i] : 0; };
    return zq::AnimationID(words[0], word(1), word(2));
}

eng::Node* PlayEffectLogic::showAnimatonEffect(eng::Node* parent, const zq::AnimationID& id, const eng::Vec2& position,
                                               int z, bool loop, const std::function<void()>& done,
                                               const std::string& skin) {
    zq::Spine* spine = parent ? zq::Spine::create(id, loop) : nullptr;
    if (!spine) {
        if (done)
            done();
        return nullptr;
    }
    if (!skin.empty())
        spine->setSkin(skin);
    spine->setPosition(position);
    parent->addChild(spine, z);
    // A looping effect gets no listener, so done does not run and the node stays until something
    // else removes it.
    if (!loop) {
        // Completion fires on every loop and a tick late; the flag makes this one-shot.
        auto fired = std::make_shared<bool>(false);
        eng::Weak<zq::Spine> weak(spine);
        spine->setCompleteListener([weak, fired, done](const auto&) {
            if (*fired)
                return;
            *fired = true;
            // done may itself take the node down, so the weak pointer is asked only afterwards.
            if (done)
                done();
            if (zq::Spine* s = weak.get())
                s->removeFromParent();
        });
    }
    return spine;
}

int PlayEffectLogic::checkEffectColor(CandyAndTargetID kind) {
    // The index is the offset from the family's first member: kind::Bomb + 2 gives 2.
    for (CandyAndTargetID first : {kind::VerticalStripe, kind::HorizontalStripe, kind::Bomb})
        if (kind::inColours(kind, first))
            return kind - first;
    return -1;
}

int PlayEffectLogic::checkEffectColor(const BoxSprite* piece) {
    return piece ? checkEffectColor(piece->getType()) : -1;
}

eng::Node* PlayEffectLogic::createParticle(eng::Node* parent, const std::string& name, const eng::Vec2& position,
                                           int z) {
    if (!parent || name.empty())
        return nullptr;
    zq::ParticleGroup* group = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(name, position);
    if (group)
        parent->addChild(group, z);
    return group;
}
