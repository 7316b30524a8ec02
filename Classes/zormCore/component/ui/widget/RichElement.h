/*
 * Plain data that the markup visitor fills and the layout reads. Each subclass fixes its Type in
 * its constructor, and the layout switches on getType() before casting to the matching class, so a
 * new kind needs both a Type value and a case there.
 */
#pragma once
// The pieces a rich text is made of: runs of styled text, pictures, line breaks and any node.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"

#include <string>

namespace zq {

class RichElement {
public:
    enum class Type { Text, Image, NewLine, Custom };
    explicit RichElement(Type type) : type_(type) {}
    virtual ~RichElement() = default;
    Type getType() const { return type_; }

    eng::Rgb colour{255, 255, 255};
    // makeTextNode() joins this with colour as the alpha of the text.
    uint8_t opacity = 255;

private:
    Type type_;
};

class RichElementText : public RichElement {
public:
    RichElementText() : RichElement(Type::Text) {}
    std::string text;
    std::string face = "fonts/san.ttf";
    float size = 12;
    bool bold = false, italics = false, underline = false, strikethrough = false;
    std::string url; // a link when not empty
    bool outline = false;
    eng::Rgba outlineColour{0, 0, 0, 255};
    int outlineSize = 1;
    bool shadow = false;
    eng::Rgba shadowColour{0, 0, 0, 128};
    eng::Size shadowOffset{2, -2};
    int shadowBlur = 0;
    bool glow = false;
    eng::Rgba glowColour{255, 255, 255, 255};
};

class RichElementImage : public RichElement {
public:
    RichElementImage() : RichElement(Type::Image) {}
    std::string file;
    float width = 0, height = 0; // 0: the picture's own
};

class RichElementNewLine : public RichElement {
public:
    RichElementNewLine() : RichElement(Type::NewLine) {}
};

class RichElementCustomNode : public RichElement {
public:
    explicit RichElementCustomNode(eng::Node* node) : RichElement(Type::Custom), node(node) {}
    // Holds the node between layouts, during which it is taken out of its container and added
    // again.
    eng::Ptr<eng::Node> node;
};

} // namespace zq
