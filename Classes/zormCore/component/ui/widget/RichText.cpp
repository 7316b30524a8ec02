/*
 * Lays out rich elements as rows of child nodes and opens links on touch. initWithXML() parses
 * markup into elements_, and formatText() rebuilds everything from that list: it makes nodes,
 * breaks them into rows, then positions them from the top down. placed_ records each laid-out node
 * with its link for the touch and letter methods. Changes to the elements or to the layout
 * settings run a full formatText(), while the font setters only store a default.
 */
#include "Classes/zormCore/component/ui/widget/RichText.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace zq {

namespace {

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void trimRight(std::string& s) {
    while (!s.empty() && isSpace(s.back()))
        s.pop_back();
}

} // namespace

RichText* RichText::create() {
    return eng::createAutoreleased<RichText>();
}

RichText* RichText::createWithXML(const std::string& markup, const std::map<std::string, std::string>& defaults,
                                  OpenUrlHandler handler) {
    RichText* text = create();
    if (text && !text->initWithXML(markup, defaults, std::move(handler)))
        return nullptr;
    return text;
}

// Order matters: defaults are stored, passed to the visitor, and only then is the markup parsed,
// because each text element copies its style while parsing. A later call reuses the container,
// keeps any default not given, and keeps the old link handler when handler is empty.
bool RichText::initWithXML(const std::string& markup, const std::map<std::string, std::string>& defaults,
                           OpenUrlHandler handler) {
    if (!container_) {
        container_ = eng::Node::create();
        container_->setCascadeColorEnabled(true);
        container_->setCascadeOpacityEnabled(true);
        addChild(container_.get());
        setCascadeColorEnabled(true);
        setCascadeOpacityEnabled(true);
    }
    setDefaults(defaults);
    if (handler)
        urlHandler_ = std::move(handler);
    visitor_.setDefaults(face_, size_, colour_);
    elements_ = visitor_.parse(markup);
    formatText();
    return true;
}

// A negative index inserts at the front and one past the end appends. element must not be null, as
// formatText() reads its type.
void RichText::insertElement(std::shared_ptr<RichElement> element, int index) {
    const auto at = std::clamp<std::size_t>(std::size_t(std::max(0, index)), 0, elements_.size());
    elements_.insert(elements_.begin() + long(at), std::move(element));
    formatText();
}

void RichText::pushBackElement(std::shared_ptr<RichElement> element) {
    elements_.push_back(std::move(element));
    formatText();
}

void RichText::removeElement(int index) {
    if (index < 0 || index >= int(elements_.size()))
        return;
    elements_.erase(elements_.begin() + index);
    formatText();
}

void RichText::removeAllElement() {
    elements_.clear();
    formatText();
}

void RichText::setTagDescription(const std::string& tag, RichTagDescription description) {
    visitor_.setTagDescription(tag, std::move(description));
}

void RichText::removeTagDescription(const std::string& tag) {
    visitor_.removeTagDescription(tag);
}

void RichText::setFontColor(const std::string& colour) {
    colour_ = color3BWithString(colour);
}

// Does not restyle existing text; the size is also the height of blank rows at the next layout.
void RichText::setFontSize(float size) {
    size_ = size;
}

void RichText::setFontFace(const std::string& face) {
    face_ = face;
}

void RichText::setHorizontalAlignment(HorizontalAlignment alignment) {
    alignment_ = alignment;
    formatText();
}

void RichText::setWrapMode(WrapMode mode) {
    wrapMode_ = mode;
    formatText();
}

void RichText::setVerticalSpace(float space) {
    verticalSpace_ = space;
    formatText();
}

void RichText::setWrapWidth(float width) {
    wrapWidth_ = width;
    formatText();
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    formatText();
}

void RichText::setDefaults(const std::map<std::string, std::string>& defaults) {
    auto get = [&](const char* key) -> const std::string* {
        auto it = defaults.find(key);
        return it == defaults.end() ? nullptr : &it->second;
    };
    if (auto* v = get(kKeyFontFace))
        face_ = *v;
    if (auto* v = get(kKeyFontSize))
        size_ = std::strtof(v->c_str(), nullptr);
    if (auto* v = get(kKeyFontColor))
        colour_ = color3BWithString(*v);
    // Clamped before the cast: 7 becomes 2, and text that is no number becomes 0.
    if (auto* v = get(kKeyAlignment))
        alignment_ = static_cast<HorizontalAlignment>(std::clamp(std::atoi(v->c_str()), 0, 2));
    if (auto* v = get(kKeyWrapMode))
        wrapMode_ = std::atoi(v->c_str()) == 1 ? WrapMode::ByCharacter : WrapMode::ByWord;
}

std::map<std::string, std::string> RichText::getDefaults() const {
    return {{kKeyFontFace, face_},
            {kKeyFontSize, std::to_string(size_)},
            {kKeyFontColor, stringWithColor3B(colour_)},
            {kKeyAlignment, std::to_string(int(alignment_))},
            {kKeyWrapMode, std::to_string(int(wrapMode_))}};
}

eng::Node* RichText::makeTextNode(const RichElementText& t, const std::string& part) const {
    eng::Label* label = eng::Label::createWithTTF(part, t.face, t.size);
    if (!label)
        return nullptr;
    label->setTextColor(eng::Rgba(t.colour.r, t.colour.g, t.colour.b, t.opacity));
    if (t.bold)
        label->enableBold();
    if (t.italics)
        label->enableItalics();
    // Underline wins over strikethrough, so struck-out text inside a link tag shows only the
    // underline.
    if (t.underline)
        label->enableUnderline();
    else if (t.strikethrough)
        label->enableStrikethrough();
    if (t.outline)
        label->enableOutline(t.outlineColour, t.outlineSize);
    if (t.shadow)
        label->enableShadow(t.shadowColour, t.shadowOffset, t.shadowBlur);
    if (t.glow)
        label->enableGlow(t.glowColour);
    return label;
}

void RichText::formatText() {
    if (!container_)
        return;
    container_->removeAllChildrenWithCleanup(true);
    placed_.clear();
    struct Row {
        std::vector<std::size_t> items; // into placed_
        float width = 0, height = 0;
    };
    std::vector<Row> rows(1);
    const bool wraps = wrapWidth_ > 0;
    // Starts a new row when the node does not fit: with a wrap width of 100 and 70 used, a node 40
    // wide moves down. A node too wide for an empty row stays there, since a new row would not
    // help.
    auto place = [&](eng::Node* node, const std::string& url) {
        const eng::Size size = node->getBoundingBox().size;
        if (wraps && !rows.back().items.empty() && rows.back().width + size.width > wrapWidth_)
            rows.emplace_back();
        placed_.push_back({node, url});
        rows.back().items.push_back(placed_.size() - 1);
        rows.back().width += size.width;
        rows.back().height = std::max(rows.back().height, size.height);
    };
    for (const auto& element : elements_) {
        switch (element->getType()) {
        case RichElement::Type::NewLine:
            // A row with nothing in it would have no height, so consecutive breaks would leave no
            // gap.
            if (rows.back().height == 0)
                rows.back().height = size_;
            rows.emplace_back();
            break;
        case RichElement::Type::Image: {
            const auto& image = static_cast<const RichElementImage&>(*element);
            eng::Sprite* sprite = eng::Sprite::create(image.file);
            if (!sprite)
                break;
            const eng::Size own = sprite->getContentSize();
            // Each axis is scaled alone: a picture 64 wide with width 32 is halved across and
            // keeps its height when none is given.
            if (image.width > 0 && own.width > 0)
                sprite->setScaleX(image.width / own.width);
            if (image.height > 0 && own.height > 0)
                sprite->setScaleY(image.height / own.height);
            sprite->setAnchorPoint({0, 0});
            place(sprite, {});
            break;
        }
        case RichElement::Type::Custom: {
            const auto& custom = static_cast<const RichElementCustomNode&>(*element);
            if (custom.node) {
                custom.node->setAnchorPoint({0, 0});
                place(custom.node.get(), {});
            }
            break;
        }
        case RichElement::Type::Text: {
            const auto& text = static_cast<const RichElementText&>(*element);
            std::string left = text.text;
            while (!left.empty()) {
                eng::Node* whole = makeTextNode(text, left);
                if (!whole)
                    break;
                const float room = wrapWidth_ - rows.back().width;
                if (!wraps || whole->getContentSize().width <= room) {
                    place(whole, text.url);
                    break;
                }
                auto* probe = static_cast<eng::Label*>(whole);
                const bool byWord = wrapMode_ == WrapMode::ByWord;
                std::size_t bytes = probe->fitPrefixBytes(left, std::max(0.0f, room), byWord);
                // True when both sides of the cut are non-space: "hello world" cut at 8 falls
                // between o and r, while a cut at 5 falls before the space.
                const bool cutsWord =
                    bytes < left.size() && !isSpace(left[bytes]) && bytes > 0 && !isSpace(left[bytes - 1]);
                // A word that does not fit the rest of a line starts the next one, unless the line is empty.
                if (!rows.back().items.empty() && (bytes == 0 || (byWord && cutsWord))) {
                    // Tried again on an empty row, where this branch cannot be taken, so the loop
                    // moves on.
                    rows.emplace_back();
                    continue;
                }
                // Taking at least one byte makes left shorter on every such pass, so the loop
                // ends.
                bytes = std::max<std::size_t>(1, bytes);
                std::string piece = left.substr(0, bytes);
                // Spaces at the cut are dropped on both sides, so they neither widen this row nor
                // indent the next.
                trimRight(piece);
                left.erase(0, bytes);
                while (!left.empty() && isSpace(left.front()))
                    left.erase(0, 1);
                if (eng::Node* node = makeTextNode(text, piece))
                    place(node, text.url);
                rows.emplace_back();
            }
            break;
        }
        }
    }
    // Trailing empty rows go, so breaks at the end of the text add no height.
    while (rows.size() > 1 && rows.back().items.empty())
        rows.pop_back();
    // With wrapping on, rows are aligned within the full wrap width, or within the widest row if
    // that is wider.
    float width = wraps ? wrapWidth_ : 0, height = 0;
    for (const Row& row : rows) {
        width = std::max(width, row.width);
        height += row.height;
    }
    height += verticalSpace_ * float(rows.size() - 1);
    rows_ = rows.front().items.empty() && rows.size() == 1 ? 0 : int(rows.size());
    realSize_ = {width, height};
    // y grows upwards, so placing starts at the full height. Rows of 30 and 20 with a space of 4
    // give 54: the first sits at 54 - 30 = 24, then top drops to 20 and the second sits at 0.
    float top = height;
    for (const Row& row : rows) {
        float x = alignment_ == HorizontalAlignment::Center  ? (width - row.width) / 2
                  : alignment_ == HorizontalAlignment::Right ? width - row.width
                                                             : 0;
        for (std::size_t index : row.items) {
            eng::Node* node = placed_[index].node.get();
            node->setAnchorPoint({0, 0});
            node->setPosition(x, top - row.height);
            container_->addChild(node);
            x += node->getBoundingBox().size.width;
        }
        top -= row.height + verticalSpace_;
    }
    if (ignoreSize_)
        setContentSize(realSize_);
    // Touch is switched on once there is a link to hit and is not switched off again here.
    const bool links = std::any_of(placed_.begin(), placed_.end(), [](const Placed& p) { return !p.url.empty(); });
    if (links && !isTouchEnabled())
        setTouchEnabled(true);
}

// Returns whole runs, one label per placed piece, and skips nodes that are not labels. The next
// formatText() replaces the runs, so do not keep the pointers.
std::vector<eng::Label*> RichText::getAllLetters() const {
    std::vector<eng::Label*> out;
    for (const Placed& p : placed_)
        if (auto* label = dynamic_cast<eng::Label*>(p.node.get()))
            out.push_back(label);
    return out;
}

void RichText::updateLetters(const LetterFunction& fn) const {
    if (!fn)
        return;
    // order runs on across labels: after a run of 3 letters, the first letter of the next has i =
    // 0 and order = 3.
    int order = 0;
    for (eng::Label* run : getAllLetters())
        for (std::size_t i = 0; i < run->getLetterCount(); ++i)
            fn(run, i, order++);
}

bool RichText::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    return eng::Widget::onTouchBegan(touch, event);
}

void RichText::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    eng::Widget::onTouchEnded(touch, event);
    if (!urlHandler_)
        return;
    for (const Placed& p : placed_) {
        if (p.url.empty())
            continue;
        // The bounding box is in the parent's space, so the touch is converted to that space.
        const eng::Vec2 local = p.node->getParent()->convertToNodeSpace(touch->getLocation());
        if (p.node->getBoundingBox().containsPoint(local)) {
            // Copied so that the running handler survives if the call replaces urlHandler_. The
            // loop returns right after, since the call may also lay the text out again and clear
            // placed_.
            auto handler = urlHandler_;
            handler(p.url);
            return;
        }
    }
}

} // namespace zq
