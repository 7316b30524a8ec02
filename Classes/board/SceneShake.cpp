/*
 * Shakes a node from a scheduled callback that sets a random offset on each tick, until the first
 * tick at or past the duration unschedules it and restores the position and scale captured at the
 * start.
 */
#include "Classes/board/SceneShake.h"

#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace {
constexpr const char* kShakeKey = "updateShake";
// The largest step, in units, across and up.
constexpr int kShakeX = 8, kShakeY = 11;
} // namespace

void shakeNode(eng::Node* node, float seconds) {
    if (!node)
        return;
    eng::Vec2 position = node->getPosition();
    float scale = node->getScale();
    // The lambda is not mutable, so the running total lives behind a pointer it can write through.
    auto elapsed = std::make_shared<float>(0.0f);
    eng::Weak<eng::Node> weak(node);
    node->schedule(
        [weak, position, scale, elapsed, seconds](float dt) {
            eng::Node* n = weak.get();
            if (!n)
                return;
            *elapsed += dt;
            // The end is tested before a new offset is set, so the last tick leaves the node in
            // place.
            if (*elapsed >= seconds) {
                n->unschedule(kShakeKey);
                n->setPosition(position);
                n->setScale(scale);
                return;
            }
            float dx = static_cast<float>(1 + eng::random::randomInt(0, kShakeX));
            float dy = static_cast<float>(1 + eng::random::randomInt(0, kShakeY));
            if (eng::random::randomInt(0, 1)) {
                dx = -dx;
                if (eng::random::randomInt(0, 1))
                    dy = -dy;
            }
            // Absolute: the scene sits at the origin.
            n->setPosition(dx, dy);
        },
        kShakeKey);
}

void shakeRunningScene(float seconds) {
    // A null scene is turned away by shakeNode's own check.
    shakeNode(eng::Director::getInstance().getRunningScene(), seconds);
}
