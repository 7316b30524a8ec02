#pragma once
// A page of a given size that shows its content clipped to a rounded rectangle: the social picture in the avatar
// node, and any picture that should sit in a soft-cornered frame. Both the page and its content are centred on the
// page's position.

#include "engine/scene/Node.h"

namespace zorm {

class CXPage : public eng::Node {
public:
    // Null when content is null.
    static CXPage* create(const eng::Size& size, eng::Node* content);
    bool init(const eng::Size& size, eng::Node* content);

    // The corner radius is this share of the shorter side.
    static constexpr float kCornerShare = 0.18f;
    static constexpr unsigned kCornerSegments = 12;
};

} // namespace zorm
