#pragma once
// The reader of rich-text markup: text with tags such as <font color="#ff0000" size="30">, <b>, <img src=".."/> and
// <br/>. It walks the tags keeping a stack of the attributes that font-like tags push; a text run takes each style
// from the innermost enclosing tag that gives it, and from the defaults (face "fonts/san.ttf", size 12, white) when
// none does. Tags it does not know are skipped and their text kept. Attribute values are quoted with " or '; the
// entities &lt; &gt; &amp; &quot; and &apos; are read.

#include "Classes/zormCore/component/ui/widget/RichElement.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zq {

using RichAttributes = std::map<std::string, std::string>;
using RichElementList = std::vector<std::shared_ptr<RichElement>>;

// What a tag does: font-like tags push attributes for what they enclose; any tag may insert an element.
struct RichTagDescription {
    bool isFontElement = false;
    std::function<std::pair<RichAttributes, std::shared_ptr<RichElement>>(const RichAttributes&)> handler;
};

class MyXMLVisitor {
public:
    static constexpr const char* kDefaultFace = "fonts/san.ttf";
    static constexpr float kDefaultSize = 12;

    MyXMLVisitor();
    void setTagDescription(const std::string& tag, RichTagDescription description);
    void removeTagDescription(const std::string& tag);
    void setDefaults(const std::string& face, float size, const eng::Rgb& colour);

    // The elements of the markup, in order.
    RichElementList parse(const std::string& markup);

    // The value of an attribute for text at the current point: the innermost pushed one.
    std::optional<std::string> lookup(const std::string& name) const;

private:
    void addText(RichElementList& out, const std::string& text) const;
    void openTag(RichElementList& out, const std::string& name, const RichAttributes& attributes, bool selfClosing);
    void closeTag(const std::string& name);

    std::map<std::string, RichTagDescription> tags_;
    std::vector<std::pair<std::string, RichAttributes>> stack_;
    std::string face_ = kDefaultFace;
    float size_ = kDefaultSize;
    eng::Rgb colour_{255, 255, 255};
};

// "#rgb", "#rrggbb" or "#rrggbbaa" (the alpha ignored); the first character is skipped whatever it is; any other
// length gives white.
eng::Rgb color3BWithString(const std::string& text);
std::string stringWithColor3B(const eng::Rgb& colour);
std::string stringWithColor4B(const eng::Rgba& colour);

} // namespace zq
