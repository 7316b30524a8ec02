#include "engine/action/Animate.h"

#include "engine/render/Sprite.h"

#include <algorithm>

namespace eng {

bool Animate::init(Animation* animation) {
    animation_ = animation;
    return initWithDuration(animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops())));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    shown_ = -1;
    restored_ = false;
}

void Animate::update(float t) {
    if (!sprite_ || !target_)
        return;
    // The original frame comes back as the last pass ends, not when the action is stopped later (a sequence may
    // stop its children only when it ends itself).
    if (t >= 1 && animation_->getRestoreOriginalFrame()) {
        restoreOriginal();
        return;
    }
    restored_ = false;
    int index = animation_->frameIndexAt(t);
    if (index < 0 || index == shown_)
        return;
    shown_ = index;
    sprite_->setSpriteFrame(animation_->getFrames()[static_cast<std::size_t>(index)].frame.get());
}

void Animate::restoreOriginal() {
    if (restored_)
        return;
    restored_ = true;
    shown_ = -1;
    if (original_)
        sprite_->setSpriteFrame(original_.get());
}

void Animate::stop() {
    if (sprite_ && target_ && animation_->getRestoreOriginalFrame())
        restoreOriginal();
    sprite_ = nullptr;
    original_.reset();
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(animation_->clone());
}

Animate* Animate::reverse() const {
    return create(animation_->reversed());
}

} // namespace eng
