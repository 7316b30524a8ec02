#pragma once
// A page of a given size that shows its content cut to the opaque shape of the picture "fillet.png", a square with
// trimmed round corners: the social picture in the avatar node and the title bar, and any picture that should sit in
// a soft-cornered frame. The picture is drawn under the content, and both are centred on the page's position.

#include "engine/scene/Node.h"

namespace zorm {

class CXPage : public eng::Node {
public:
    static constexpr const char* kShape = "fillet.png";
    static constexpr float kAlphaThreshold = 0.5f;

    // Null when content is null.
    static CXPage* create(const eng::Size& size, eng::Node* content);
    bool init(const eng::Size& size, eng::Node* content);
    const eng::Size& sizeOfPage() const { return size_; }
    eng::Node* content() const { return content_; }

private:
    eng::Size size_;
    eng::Node* content_ = nullptr;
};

} // namespace zorm
