/*
 * Wraps a RichText child that shows markup, and remembers the language key it came from so the
 * text can be looked up again. Both initWith forms go through build(), which creates the child and
 * registers two extra tags, before the first text is set. The string setters then meet in show(),
 * which stores the final markup and parses it. Text set without translation clears the key, so
 * updateContent() leaves it alone. The child is centred again after each change of text, size or
 * anchor type.
 */
#include "Classes/zormCore/component/ui/widget/UIRichTextSimple.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/i18n/MultiLanguageManager.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <cstdlib>

namespace zq {

namespace schema = ui_schema::UIRichTextSimple;

bool UIRichTextSimple::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    const int width = in.integer(schema::kWidth);
    if (!build(in.text(schema::kFont, MyXMLVisitor::kDefaultFace), in.decimal(schema::kFontSize, 28.0f),
               widget::rgbOf(in.colour(schema::kColour, 0xFFFFFFFF)), in.decimal(schema::kLineSpacing),
               width > 0 ? float(width) : getContentSize().width))
        return false;
    widget::applyPrefix(this, in, schema::kPivot, schema::kEnter, schema::kOut);
    setString(in.text(schema::kText));
    return true;
}

bool UIRichTextSimple::initWith(const std::string& markup, const eng::Rect& rectangle, const std::string& font,
                                float size, const eng::Rgb& colour) {
    if (!UIBase::init())
        return false;
    setContentSize(rectangle.size);
    // The position is the rectangle's centre: origin (10, 20) with size 200 by 100 gives (110,
    // 70).
    setPosition(rectangle.origin + eng::Vec2(rectangle.size.width / 2, rectangle.size.height / 2));
    if (!build(font, size, colour, 0, rectangle.size.width))
        return false;
    // This form takes finished markup, so it is shown without a language lookup and no key is
    // kept.
    setString(markup, false);
    return true;
}

bool UIRichTextSimple::build(const std::string& font, float size, const eng::Rgb& colour, float lineSpacing,
                             float width) {
    rich_ = RichText::create();
    if (!rich_)
        return false;
    rich_->setFontFace(font.empty() ? MyXMLVisitor::kDefaultFace : font);
    rich_->setFontSize(size);
    rich_->setFontColor(stringWithColor3B(colour));
    rich_->setVerticalSpace(lineSpacing);
    rich_->setWrapWidth(width);
    rich_->setAnchorPoint({0.5f, 0.5f});
    // Registered before any markup reaches the parser, since both initWith forms set their text
    // only after build() has returned.
    addAniPlayerTagDescription(rich_.get());
    addChild(rich_.get());
    placeText();
    return true;
}

void UIRichTextSimple::addAniPlayerTagDescription(RichText* text) {
    auto number = [](const RichAttributes& a, const char* key, float fallback) {
        auto it = a.find(key);
        // A missing attribute gives the fallback, but one that is present and not a number gives
        // 0, because strtof returns 0 when it can convert nothing.
        return it == a.end() ? fallback : std::strtof(it->second.c_str(), nullptr);
    };
    text->setTagDescription("aniplayer", {false, [number](const RichAttributes& a) {
                                              // Stays null when the tag has no name or the player
                                              // cannot be created, and the null element is
                                              // returned as it is.
                                              std::shared_ptr<RichElement> element;
                                              auto name = a.find("name");
                                              AniPlayer* player =
                                                  name == a.end()
                                                      ? nullptr
                                                      : AniPlayer::create(name->second, int(number(a, "action", 0)));
                                              if (player) {
                                                  if (auto colour = a.find("color"); colour != a.end())
                                                      player->setColor(color3BWithString(colour->second));
                                                  player->setScale(number(a, "scaleX", 1), number(a, "scaleY", 1));
                                                  element = std::make_shared<RichElementCustomNode>(player);
                                              }
                                              return std::make_pair(RichAttributes{}, element);
                                          }});
    text->setTagDescription("netImage", {false, [number](const RichAttributes& a) {
                                             auto url = a.find("url");
                                             auto fallback = a.find("default");
                                             eng::Sprite* sprite = nullptr;
                                             // Only a texture already in the cache under this URL
                                             // is used; nothing here fetches it. Otherwise the
                                             // picture named by "default" is tried, and with
                                             // neither the element stays null.
                                             if (url != a.end())
                                                 if (eng::Texture2D* cached =
                                                         eng::TextureCache::getInstance().getTextureForKey(url->second))
                                                     sprite = eng::Sprite::createWithTexture(cached);
                                             if (!sprite && fallback != a.end())
                                                 sprite = eng::Sprite::create(fallback->second);
                                             std::shared_ptr<RichElement> element;
                                             if (sprite) {
                                                 const eng::Size own = sprite->getContentSize();
                                                 // A side that is not given keeps the picture's own
                                                 // length, so the proportions can change: a 64 by 64
                                                 // picture with only width 32 is scaled by 0.5 across
                                                 // and 1 down.
                                                 const float w = number(a, "width", own.width),
                                                             h = number(a, "height", own.height);
                                                 // A picture with an empty side is left unscaled, as
                                                 // its size is the divisor here.
                                                 if (own.width > 0 && own.height > 0)
                                                     sprite->setScale(w / own.width, h / own.height);
                                                 // Scaling does not change a sprite's content size,
                                                 // so a holder carries the wanted width and height
                                                 // for the layout. The sprite's anchor at its lower
                                                 // left corner makes it fill the holder exactly.
                                                 auto* holder = eng::Node::create();
                                                 holder->setContentSize({w, h});
                                                 sprite->setAnchorPoint({0, 0});
                                                 holder->addChild(sprite);
                                                 element = std::make_shared<RichElementCustomNode>(holder);
                                             }
                                             return std::make_pair(RichAttributes{}, element);
                                         }});
}

void UIRichTextSimple::setString(const std::string& key) {
    setString(key, true);
}

void UIRichTextSimple::setString(const std::string& key, bool translate) {
    // The key is kept only for translated text; an empty key_ tells updateContent() that there is
    // nothing to look up again.
    key_ = translate ? key : std::string();
    show(translate ? MultiLanguageManager::getInstance().getString(key) : key);
}

void UIRichTextSimple::setString(int number) {
    // A number needs no translation, so it takes the path that clears the key.
    setFormatString(std::to_string(number));
}

void UIRichTextSimple::setFormatString(const std::string& text) {
    key_.clear();
    show(text);
}

void UIRichTextSimple::show(const std::string& markup) {
    // Stored even while there is no text node, so getString() still returns it. What is stored is
    // the markup after translation, not the key.
    markup_ = markup;
    if (!rich_)
        return;
    rich_->initWithXML(markup);
    placeText();
}

std::string UIRichTextSimple::getString() const {
    return markup_;
}

void UIRichTextSimple::updateContent() {
    if (!key_.empty())
        setString(std::string(key_), true);
}

eng::Size UIRichTextSimple::getRealSize() const {
    // Before build() has made the text node the size is the default one, and the row count below
    // is 0.
    return rich_ ? rich_->getRealSize() : eng::Size();
}

int UIRichTextSimple::getRenderElementsRowCount() const {
    return rich_ ? rich_->getRowCount() : 0;
}

void UIRichTextSimple::placeText() {
    if (rich_)
        rich_->setPosition(widget::contentCentre(getAnchorType(), getContentSize()));
}

void UIRichTextSimple::setAnchorType(UIAnchorType type) {
    UIBase::setAnchorType(type);
    // Setting the unchanged size again runs placeText(), as the centre moves with the anchor type.
    setContentSize(getContentSize());
}

void UIRichTextSimple::setContentSize(const eng::Size& size) {
    UIBase::setContentSize(size);
    // This can run before the text node exists: the rectangle form of initWith sets the size ahead
    // of build(). placeText() then does nothing, and build() calls it again once the node is
    // there.
    placeText();
}

} // namespace zq
