/*
 * Turns markup into a flat list of rich elements in a single left-to-right scan. parse() gathers
 * text until a tag, flushes it through addText() with the styles then in force, and passes the tag
 * to openTag() or closeTag(), which change stack_. Apart from small and big, a tag's effect comes
 * from its handler in tags_, a table the constructor fills and callers may alter. Handlers return
 * attributes under the names that addText() later looks up, so those strings must agree on both
 * sides.
 */
#include "Classes/zormCore/component/ui/widget/MyXMLVisitor.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace zq {

namespace {

// Decodes in one pass and does not read its output again, so &amp;lt; becomes the text &lt; and
// not a bare bracket. An ampersand that starts no known entity is copied as it is.
std::string decodeEntities(const std::string& in) {
    static const std::pair<const char*, char> entities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < in.size();) {
        bool matched = false;
        if (in[i] == '&') {
            for (const auto& [name, ch] : entities) {
                const std::string_view n(name);
                if (in.compare(i, n.size(), n) == 0) {
                    out += ch;
                    i += n.size();
                    matched = true;
                    break;
                }
            }
        }
        if (!matched)
            out += in[i++];
    }
    return out;
}

// Absent attributes stay absent instead of becoming empty, so lookup() can go on to an outer tag
// for them.
RichAttributes only(const RichAttributes& given, const std::vector<std::string>& names) {
    RichAttributes out;
    for (const std::string& name : names)
        if (auto it = given.find(name); it != given.end())
            out[name] = it->second;
    return out;
}

} // namespace

// The length picks the format, and sscanf must convert every field or the result is white.
eng::Rgb color3BWithString(const std::string& text) {
    unsigned r = 255, g = 255, b = 255, a = 255;
    switch (text.size()) {
    case 4:
        // Multiplying one hex digit by 17 repeats it, so f is 255 and 8 is 136: #f80 gives 255,
        // 136, 0.
        if (std::sscanf(text.c_str(), "%*c%1x%1x%1x", &r, &g, &b) == 3)
            return {uint8_t(r * 17), uint8_t(g * 17), uint8_t(b * 17)};
        break;
    case 7:
        if (std::sscanf(text.c_str(), "%*c%2x%2x%2x", &r, &g, &b) == 3)
            return {uint8_t(r), uint8_t(g), uint8_t(b)};
        break;
    case 9:
        if (std::sscanf(text.c_str(), "%*c%2x%2x%2x%2x", &r, &g, &b, &a) == 4)
            return {uint8_t(r), uint8_t(g), uint8_t(b)};
        break;
    default: break;
    }
    return {255, 255, 255};
}

std::string stringWithColor3B(const eng::Rgb& c) {
    // A hash, six digits and the closing null fill the 8 bytes exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

std::string stringWithColor4B(const eng::Rgba& c) {
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return text;
}

MyXMLVisitor::MyXMLVisitor() {
    // names is captured by value because the handler outlives this constructor.
    auto font = [](std::vector<std::string> names) {
        return RichTagDescription{true, [names](const RichAttributes& a) {
                                      return std::make_pair(only(a, names), std::shared_ptr<RichElement>());
                                  }};
    };
    // addText() tests only whether the attribute is present, so the value itself does not matter
    // and an inner tag cannot turn the style off.
    auto flag = [](const char* name) {
        return RichTagDescription{
            true, [name](const RichAttributes&) {
                return std::make_pair(RichAttributes{{name, "true"}}, std::shared_ptr<RichElement>());
            }};
    };
    tags_["font"] = font({"face", "size", "color"});
    tags_["b"] = flag("bold");
    tags_["i"] = flag("italics");
    tags_["u"] = flag("underline");
    tags_["del"] = flag("strikethrough");
    // The tag's color and size are renamed, so that they do not override the text's own colour and
    // size inside it.
    tags_["outline"] = RichTagDescription{true, [](const RichAttributes& a) {
                                              RichAttributes out{{"outline", "true"}};
                                              if (auto it = a.find("color"); it != a.end())
                                                  out["outlineColor"] = it->second;
                                              if (auto it = a.find("size"); it != a.end())
                                                  out["outlineSize"] = it->second;
                                              return std::make_pair(out, std::shared_ptr<RichElement>());
                                          }};
    tags_["shadow"] =
        RichTagDescription{true, [](const RichAttributes& a) {
                               RichAttributes out = only(a, {"offsetWidth", "offsetHeight", "blurRadius"});
                               out["shadow"] = "true";
                               if (auto it = a.find("color"); it != a.end())
                                   out["shadowColor"] = it->second;
                               return std::make_pair(out, std::shared_ptr<RichElement>());
                           }};
    tags_["glow"] = RichTagDescription{true, [](const RichAttributes& a) {
                                           RichAttributes out{{"glow", "true"}};
                                           if (auto it = a.find("color"); it != a.end())
                                               out["glowColor"] = it->second;
                                           return std::make_pair(out, std::shared_ptr<RichElement>());
                                       }};
    // A link is a style like the others: text inside nested tags still finds url through the
    // stack.
    tags_["a"] = RichTagDescription{true, [](const RichAttributes& a) {
                                        RichAttributes out{{"underline", "true"}};
                                        if (auto it = a.find("href"); it != a.end())
                                            out["url"] = it->second;
                                        return std::make_pair(out, std::shared_ptr<RichElement>());
                                    }};
    tags_["br"] = RichTagDescription{false, [](const RichAttributes&) {
                                         return std::make_pair(
                                             RichAttributes{},
                                             std::shared_ptr<RichElement>(std::make_shared<RichElementNewLine>()));
                                     }};
    // A missing width or height stays 0, which makes the layout keep the picture's own size on
    // that axis.
    tags_["img"] = RichTagDescription{false, [](const RichAttributes& a) {
                                          auto image = std::make_shared<RichElementImage>();
                                          if (auto it = a.find("src"); it != a.end())
                                              image->file = it->second;
                                          if (auto it = a.find("width"); it != a.end())
                                              image->width = std::strtof(it->second.c_str(), nullptr);
                                          if (auto it = a.find("height"); it != a.end())
                                              image->height = std::strtof(it->second.c_str(), nullptr);
                                          return std::make_pair(RichAttributes{}, std::shared_ptr<RichElement>(image));
                                      }};
}

// Adds or replaces a tag from the next opening tag parsed. small and big are handled before the
// table is consulted, so an entry under those names has no effect.
void MyXMLVisitor::setTagDescription(const std::string& tag, RichTagDescription description) {
    tags_[tag] = std::move(description);
}

void MyXMLVisitor::removeTagDescription(const std::string& tag) {
    tags_.erase(tag);
}

void MyXMLVisitor::setDefaults(const std::string& face, float size, const eng::Rgb& colour) {
    face_ = face;
    size_ = size;
    colour_ = colour;
}

// Called from a tag handler, this sees only the enclosing tags, since openTag() pushes the new one
// after the handler returns.
std::optional<std::string> MyXMLVisitor::lookup(const std::string& name) const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (auto found = it->second.find(name); found != it->second.end())
            return found->second;
    return std::nullopt;
}

// Whitespace-only runs are kept; only an empty run, as between two adjacent tags, adds nothing.
void MyXMLVisitor::addText(RichElementList& out, const std::string& raw) const {
    if (raw.empty())
        return;
    auto text = std::make_shared<RichElementText>();
    text->text = decodeEntities(raw);
    text->face = lookup("face").value_or(face_);
    text->size = lookup("size") ? std::strtof(lookup("size")->c_str(), nullptr) : size_;
    text->colour = lookup("color") ? color3BWithString(*lookup("color")) : colour_;
    text->bold = lookup("bold").has_value();
    text->italics = lookup("italics").has_value();
    text->underline = lookup("underline").has_value();
    text->strikethrough = lookup("strikethrough").has_value();
    text->url = lookup("url").value_or("");
    // Effect colours drop any alpha given in the markup and use 255.
    auto rgba = [](const std::string& s) {
        const eng::Rgb c = color3BWithString(s);
        return eng::Rgba(c.r, c.g, c.b, 255);
    };
    // Assigns the flag and tests it at once, so the details are looked up only for an effect that
    // is on.
    if ((text->outline = lookup("outline").has_value())) {
        text->outlineColour = rgba(lookup("outlineColor").value_or("#000000"));
        text->outlineSize = std::atoi(lookup("outlineSize").value_or("1").c_str());
    }
    if ((text->shadow = lookup("shadow").has_value())) {
        text->shadowColour = rgba(lookup("shadowColor").value_or("#000000"));
        text->shadowOffset = {std::strtof(lookup("offsetWidth").value_or("2").c_str(), nullptr),
                              std::strtof(lookup("offsetHeight").value_or("-2").c_str(), nullptr)};
        text->shadowBlur = std::atoi(lookup("blurRadius").value_or("0").c_str());
    }
    if ((text->glow = lookup("glow").has_value()))
        text->glowColour = rgba(lookup("glowColor").value_or("#ffffff"));
    out.push_back(text);
}

// Handles a tag after the text before it has been flushed. Unless self-closing, every tag goes on
// the stack, even an unknown one with no attributes, so that its closing tag finds its own entry
// and not an outer one of the same name.
void MyXMLVisitor::openTag(RichElementList& out, const std::string& name, const RichAttributes& attributes,
                           bool selfClosing) {
    RichAttributes pushed;
    auto tag = tags_.find(name);
    if (name == "small" || name == "big") {
        // Relative to the size in force, so nesting multiplies: from 20, small gives 16, and big
        // inside it gives 16 * 1.25 = 20 again.
        const float current = lookup("size") ? std::strtof(lookup("size")->c_str(), nullptr) : size_;
        char size[32];
        std::snprintf(size, sizeof size, "%g", current * (name == "small" ? 0.8f : 1.25f));
        pushed["size"] = size;
    } else if (tag != tags_.end() && tag->second.handler) {
        auto [attrs, element] = tag->second.handler(attributes);
        if (element)
            out.push_back(element);
        if (tag->second.isFontElement)
            pushed = std::move(attrs);
    }
    if (!selfClosing)
        stack_.emplace_back(name, std::move(pushed));
}

// A closing tag that matches nothing open changes nothing.
void MyXMLVisitor::closeTag(const std::string& name) {
    // Closes the innermost tag of that name and whatever was left open inside it.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if (it->first == name) {
            // std::next(it).base() is the forward iterator to the entry at it. With b, i and u
            // open, closing b erases all three, while closing i leaves b.
            stack_.erase(std::next(it).base(), stack_.end());
            return;
        }
    }
}

RichElementList MyXMLVisitor::parse(const std::string& markup) {
    RichElementList out;
    // Tags left open by the last markup must not style this one.
    stack_.clear();
    std::string text;
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            text += markup[i++];
            continue;
        }
        // The first > ends the tag even inside quotes, so a value has to write it as &gt;.
        const std::size_t end = markup.find('>', i);
        // With no > left, the rest of the markup, its opening bracket included, is plain text.
        if (end == std::string::npos) {
            text += markup.substr(i);
            break;
        }
        // Flushed before the tag takes effect, so the run gets the styles that enclosed it.
        addText(out, text);
        text.clear();
        std::string body = markup.substr(i + 1, end - i - 1);
        i = end + 1;
        if (!body.empty() && body[0] == '/') {
            std::string name = body.substr(1);
            while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
                name.pop_back();
            closeTag(name);
            continue;
        }
        // The slash comes off before attributes are read, so it does not join an unquoted last
        // value such as src=x/.
        bool selfClosing = !body.empty() && body.back() == '/';
        if (selfClosing)
            body.pop_back();
        std::size_t p = 0;
        while (p < body.size() && !std::isspace(static_cast<unsigned char>(body[p])))
            ++p;
        const std::string name = body.substr(0, p);
        RichAttributes attributes;
        while (p < body.size()) {
            while (p < body.size() && std::isspace(static_cast<unsigned char>(body[p])))
                ++p;
            const std::size_t eq = body.find('=', p);
            if (eq == std::string::npos)
                break;
            std::string key = body.substr(p, eq - p);
            while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back())))
                key.pop_back();
            p = eq + 1;
            while (p < body.size() && std::isspace(static_cast<unsigned char>(body[p])))
                ++p;
            if (p >= body.size())
                break;
            std::string value;
            if (body[p] == '"' || body[p] == '\'') {
                const char quote = body[p];
                // Without a closing quote the value runs to the end of the tag.
                const std::size_t close = body.find(quote, p + 1);
                value = body.substr(p + 1, close == std::string::npos ? std::string::npos : close - p - 1);
                p = close == std::string::npos ? body.size() : close + 1;
            } else {
                const std::size_t start = p;
                while (p < body.size() && !std::isspace(static_cast<unsigned char>(body[p])))
                    ++p;
                value = body.substr(start, p - start);
            }
            // Decoded after the closing quote is found, so &quot; may stand inside a quoted value.
            // A repeated attribute keeps the last value.
            attributes[key] = decodeEntities(value);
        }
        // <br> is a line break whether or not it is written self-closing.
        if (name == "br")
            selfClosing = true;
        openTag(out, name, attributes, selfClosing);
    }
    // Text after the last tag; tags still open style it too.
    addText(out, text);
    return out;
}

} // namespace zq
