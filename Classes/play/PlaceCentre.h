#pragma once
// Places a node so that the centre of its content lands on a point of its parent, whatever its anchor: layout
// elements built by name and skeletons keep their corner at their position, pictures their centre.

#include "engine/scene/Node.h"

namespace play {

inline void placeCentre(eng::Node* node, float x, float y) {
    if (!node)
        return;
    eng::Size size = node->getContentSize();
    eng::Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? eng::Vec2{0, 0} : node->getAnchorPoint();
    node->setPosition(x + (anchor.x - 0.5f) * size.width, y + (anchor.y - 0.5f) * size.height);
}

// At the centre of the parent's content.
inline void placeCentre(eng::Node* node, eng::Node* parent) {
    if (node && parent)
        placeCentre(node, parent->getContentSize().width / 2, parent->getContentSize().height / 2);
}

} // namespace play
