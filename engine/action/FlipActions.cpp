/*
 * Mirrors the target sprite on one axis; the cast gives null for other nodes, which stay
 * untouched.
 */
#include "engine/action/FlipActions.h"

#include "engine/render/Sprite.h"

namespace eng {

void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_))
        sprite->setFlippedX(flipped_);
}

void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_))
        sprite->setFlippedY(flipped_);
}

} // namespace eng
