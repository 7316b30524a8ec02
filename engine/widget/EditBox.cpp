/*
 * Turns input events into an edited, filtered and displayed line of text. Typed text passes from
 * insertText through acceptable into text_, and refresh then rebuilds the labels, alignment and
 * caret from the current state before the delegate is told. The flag editing_ is the single record
 * of whether the box has the input; openKeyboard sets it, while endEditing and didDetachFromInput
 * clear it. Touches are watched between onEnter and onExit, and leaving the scene also ends
 * editing.
 */
#include "engine/widget/EditBox.h"

#include "engine/input/EventDispatcher.h"
#include "engine/render/FontFiles.h"
#include "engine/render/FontUtf8.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cctype>

namespace eng {
namespace {

// Room between the box's edge and its text.
constexpr float kTextInset = 12;
constexpr float kCaretWidth = 2;
// The drawn box: a wooden frame around a paper well.
constexpr float kFrameWidth = 3;
const Rgba kFrameColor{0xB9, 0x77, 0x3E};
const Rgba kWellColor{0xFF, 0xF6, 0xE0};
const Rgba kTextColor{0x6B, 0x3E, 0x1E};
// The text's brown at about half alpha, so a placeholder reads as a paler version of real text.
const Rgba kPlaceholderColor{0x6B, 0x3E, 0x1E, 0x80};
constexpr char32_t kPasswordBullet = 0x2022;
constexpr int kMaxChannel = 255;
constexpr std::string_view kPhoneSymbols = "+-() ";

Quad solidQuad(const Rect& r, Rgba c) {
    Quad q;
    q.bl = {{r.getMinX(), r.getMinY(), 0}, c, {0, 1}};
    q.br = {{r.getMaxX(), r.getMinY(), 0}, c, {1, 1}};
    q.tl = {{r.getMinX(), r.getMaxY(), 0}, c, {0, 0}};
    q.tr = {{r.getMaxX(), r.getMaxY(), 0}, c, {1, 0}};
    return q;
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

} // namespace

EditBox* EditBox::create(const Size& size, Node* background) {
    return createAutoreleased<EditBox>(size, background);
}

// The labels and caret must exist before setBackground and setContentSize, since both end in
// refresh, which uses all three. Children are stacked by z-order: background at -1, labels at 1,
// caret at 2.
bool EditBox::init(const Size& size, Node* background) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    textLabel_ = Label::createWithSystemFont("", fonts::kBodyName, kDefaultFontSize);
    placeholderLabel_ = Label::createWithSystemFont("", fonts::kBodyName, kDefaultFontSize);
    if (!textLabel_ || !placeholderLabel_)
        return false;
    for (Label* label : {textLabel_.get(), placeholderLabel_.get()}) {
        label->setAnchorPoint({0, 0});
        label->enableWrap(false);
        label->setOverflow(LabelOverflow::Clamp);
        label->setVerticalAlignment(TextVAlignment::Center);
        addChild(label, 1);
    }
    textLabel_->setTextColor(kTextColor);
    placeholderLabel_->setTextColor(kPlaceholderColor);
    caret_ = LayerColor::create(kTextColor, kCaretWidth, kDefaultFontSize);
    caret_->setVisible(false);
    addChild(caret_, 2);
    setBackground(background);
    setContentSize(size);
    return true;
}

// Drops the input registration directly instead of through endEditing, so a box destroyed while
// editing sends its delegate no end-of-editing calls.
EditBox::~EditBox() {
    TextInput::getInstance().detach(this);
}

// The label check covers a size set before init has built the children; refresh would dereference
// null pointers then.
void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (textLabel_)
        refresh();
}

// --- text and looks

void EditBox::setText(const std::string& utf8) {
    // Without a limit the byte count serves as one, because a string never holds more code points
    // than bytes. The cut is made at a code point boundary, so a multi-byte character is not
    // split. The input mode and the flag's letter case are not applied here; they affect typed
    // text only.
    const std::size_t limit = maxLength_ > 0 ? static_cast<std::size_t>(maxLength_) : utf8.size();
    text_ = utf8.substr(0, utf8::prefixBytes(utf8, limit));
    refresh();
}

void EditBox::setPlaceholder(const std::string& utf8) {
    placeholder_ = utf8;
    refresh();
}

void EditBox::setFontName(const std::string& name) {
    textLabel_->setSystemFontName(name);
    refresh();
}

void EditBox::setFontSize(float size) {
    textLabel_->setSystemFontSize(size);
    refresh();
}

// A colour changes no measurements, so no refresh is needed. The caret follows the text's RGB but
// not its alpha.
void EditBox::setFontColor(const Rgba& color) {
    textLabel_->setTextColor(color);
    caret_->setColor(color.rgb());
}

void EditBox::setPlaceholderFontName(const std::string& name) {
    placeholderLabel_->setSystemFontName(name);
    refresh();
}

void EditBox::setPlaceholderFontSize(float size) {
    placeholderLabel_->setSystemFontSize(size);
    refresh();
}

void EditBox::setPlaceholderFontColor(const Rgba& color) {
    placeholderLabel_->setTextColor(color);
}

// Lowering the limit shortens existing text at once: with "abcdef" and a new limit of 4, "abcd"
// remains. Raising or removing it leaves the text as it is.
void EditBox::setMaxLength(int codePoints) {
    maxLength_ = codePoints;
    if (maxLength_ > 0 && utf8::length(text_) > static_cast<std::size_t>(maxLength_))
        setText(text_);
}

// The refresh switches between letters and bullets straight away. Text already entered keeps its
// letter case, since case is applied only as characters are typed.
void EditBox::setInputFlag(EditBoxInputFlag flag) {
    inputFlag_ = flag;
    refresh();
}

void EditBox::setBackground(Node* background) {
    if (background_)
        background_->removeFromParent();
    background_ = background;
    if (background_) {
        background_->setAnchorPoint({0.5f, 0.5f});
        addChild(background_, -1);
    }
    refresh();
}

// Derives everything visible from the current fields, so it can be called again at any time.
// Setters that affect size, text or font end here, and so does each change of editing_.
void EditBox::refresh() {
    const Size size = getContentSize();
    // The inset is taken from both sides: a box 300 wide leaves 276 for text. The lower bound
    // keeps a box narrower than 24 from giving a negative width.
    const Size inner{std::max(0.f, size.width - 2 * kTextInset), size.height};
    if (background_)
        background_->setPosition(size.width / 2, size.height / 2);

    std::string shown = text_;
    // One bullet per code point, not per byte, so an accented letter shows as one bullet. text_
    // itself keeps the real characters.
    if (inputFlag_ == EditBoxInputFlag::Password) {
        shown.clear();
        for (std::size_t i = utf8::length(text_); i > 0; --i)
            utf8::append(shown, kPasswordBullet);
    }
    for (Label* label : {textLabel_.get(), placeholderLabel_.get()}) {
        label->setDimensions(inner.width, inner.height);
        label->setPosition(kTextInset, 0);
    }
    textLabel_->setString(shown);
    placeholderLabel_->setString(placeholder_);
    placeholderLabel_->setVisible(text_.empty());

    // A text longer than the box keeps its end, where the typing is, in view.
    const auto& lines = textLabel_->getLayout().lines;
    // The width is read after setString, so it belongs to the new text. An empty text may have no
    // lines, which counts as zero width.
    const float width = lines.empty() ? 0 : lines.front().width;
    const bool overlong = width > inner.width;
    textLabel_->setHorizontalAlignment(overlong && editing_ ? TextHAlignment::Right : TextHAlignment::Left);

    const float fontSize = textLabel_->getFontSize();
    caret_->setContentSize({kCaretWidth, fontSize});
    // The caret sits after the text but stops at the right inset. With an inner width of 276, text
    // 100 wide puts it at 112, and text 400 wide puts it at 288, matching the right alignment used
    // while editing.
    caret_->setPosition(kTextInset + std::min(width, inner.width), (size.height - fontSize) / 2);
    caret_->setVisible(editing_);
}

// --- editing

void EditBox::openKeyboard() {
    if (editing_)
        return;
    // Holds a reference until the end of the method, because a delegate may drop the last other
    // one during its callback.
    Ptr<EditBox> keep(this);
    editing_ = true;
    TextInput::getInstance().attach(this);
    refresh();
    if (delegate_)
        delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    endEditing(EditBoxDelegate::EndAction::Unknown);
}

void EditBox::endEditing(EditBoxDelegate::EndAction action) {
    if (!editing_)
        return;
    Ptr<EditBox> keep(this);
    // Cleared before detach, so that a didDetachFromInput call arriving from it returns early and
    // the delegate is not told twice.
    editing_ = false;
    TextInput::getInstance().detach(this);
    refresh();
    if (delegate_) {
        delegate_->editBoxEditingDidEnd(this);
        delegate_->editBoxEditingDidEndWithAction(this, action);
    }
}

std::string EditBox::acceptable(std::string_view utf8) const {
    std::size_t room = SIZE_MAX;
    // With a limit of 5 and "abc" present, room is 2, so inserting "defg" yields "de". Filtered
    // characters use up no room, because the count drops only when one is appended. Text already
    // at or over the limit gives 0, avoiding unsigned wrap-around.
    if (maxLength_ > 0) {
        const std::size_t used = utf8::length(text_);
        room = used >= static_cast<std::size_t>(maxLength_) ? 0 : static_cast<std::size_t>(maxLength_) - used;
    }
    bool hasPoint = text_.find('.') != std::string::npos;
    std::string out;
    for (char32_t c : utf8::decode(utf8)) {
        if (room == 0)
            break;
        if (c < U' ' || c == 0x7F)
            continue; // control characters, newlines included
        bool ok = true;
        switch (inputMode_) {
        case EditBoxInputMode::Numeric: ok = isDigit(c); break;
        case EditBoxInputMode::Decimal:
            // Existing text and earlier characters of the same insertion both count: ".2.3" typed
            // after "1" is accepted as ".23", giving "1.23".
            ok = isDigit(c) || (c == U'.' && !hasPoint);
            hasPoint = hasPoint || c == U'.';
            break;
        case EditBoxInputMode::PhoneNumber:
            // The range check must come before the cast to char. Without it U+012B would be
            // narrowed to 0x2B and pass as a plus sign.
            ok = isDigit(c) || (c < 0x80 && kPhoneSymbols.find(static_cast<char>(c)) != std::string_view::npos);
            break;
        case EditBoxInputMode::EmailAddress:
        case EditBoxInputMode::Url: ok = c != U' '; break;
        case EditBoxInputMode::Any:
        case EditBoxInputMode::SingleLine: break;
        }
        if (!ok)
            continue;
        // Case changes are limited to ASCII, as std::toupper and std::tolower are defined only for
        // unsigned char values and EOF. Other letters pass unchanged.
        if (c < 0x80 && inputFlag_ == EditBoxInputFlag::InitialCapsAllCharacters)
            c = static_cast<char32_t>(std::toupper(static_cast<int>(c)));
        else if (c < 0x80 && inputFlag_ == EditBoxInputFlag::LowercaseAllCharacters)
            c = static_cast<char32_t>(std::tolower(static_cast<int>(c)));
        utf8::append(out, c);
        --room;
    }
    return out;
}

void EditBox::textChangedByUser() {
    Ptr<EditBox> keep(this);
    refresh();
    if (delegate_)
        delegate_->editBoxTextChanged(this, text_);
}

// Typed text is added at the end; there is no cursor position within the text. If the filter
// leaves nothing, the delegate hears nothing.
void EditBox::insertText(std::string_view utf8) {
    const std::string accepted = acceptable(utf8);
    if (accepted.empty())
        return;
    text_ += accepted;
    textChangedByUser();
}

void EditBox::deleteBackward() {
    if (utf8::popBack(text_))
        textChangedByUser();
}

// Editing ends first, so the delegate gets the two end calls before editBoxReturn and may reopen
// the keyboard from there. The reference held here spans both steps.
void EditBox::insertReturn() {
    Ptr<EditBox> keep(this);
    endEditing(EditBoxDelegate::EndAction::Return);
    if (delegate_)
        delegate_->editBoxReturn(this);
}

void EditBox::didDetachFromInput() {
    // Input went to another field: this one stops without touching the bridge again.
    if (!editing_)
        return;
    Ptr<EditBox> keep(this);
    editing_ = false;
    refresh();
    if (delegate_) {
        delegate_->editBoxEditingDidEnd(this);
        delegate_->editBoxEditingDidEndWithAction(this, EditBoxDelegate::EndAction::Unknown);
    }
}

// --- touch and life

bool EditBox::hit(const Vec2& world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void EditBox::onEnter() {
    Node::onEnter();
    if (listener_)
        return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        // A box not visible on screen treats each touch as outside. A disabled box touched inside
        // declines the touch without ending editing under way.
        const bool inside = isVisibleOnScreen() && hit(touch->getLocation());
        if (!inside) {
            closeKeyboard(); // a touch elsewhere ends editing but stays someone else's
            return false;
        }
        return enabled_;
    };
    listener_->onTouchEnded = [this](Touch* touch, Event*) {
        // Tested again on release, so a finger that slid off the box does not open it.
        if (enabled_ && hit(touch->getLocation()))
            openKeyboard();
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void EditBox::onExit() {
    // Done before Node::onExit, so the delegate is told before the node's own exit handling runs.
    closeKeyboard();
    if (listener_) {
        Director::getInstance().getEventDispatcher().removeEventListener(listener_);
        listener_ = nullptr;
    }
    Node::onExit();
}

void EditBox::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    if (background_)
        return;
    const Size& size = getContentSize();
    const uint8_t alpha = getDisplayedOpacity();
    auto faded = [alpha](Rgba c) {
        // Colours are multiplied by their final alpha, as the premultiplied blend mode expects. At
        // a displayed opacity of 128, the opaque frame's red of 185 becomes 185 * 128 / 255 = 92.
        const auto a = static_cast<uint8_t>(c.a * alpha / kMaxChannel);
        return Rgba(static_cast<uint8_t>(c.r * a / kMaxChannel), static_cast<uint8_t>(c.g * a / kMaxChannel),
                    static_cast<uint8_t>(c.b * a / kMaxChannel), a);
    };
    // Order matters: the well is painted over the full-size frame quad, leaving a border 3 wide
    // showing.
    const Quad quads[] = {
        solidQuad({0, 0, size.width, size.height}, faded(kFrameColor)),
        solidQuad({kFrameWidth, kFrameWidth, size.width - 2 * kFrameWidth, size.height - 2 * kFrameWidth},
                  faded(kWellColor)),
    };
    renderer.drawQuads(nullptr, nullptr, BlendFunc::kAlphaPremultiplied, quads, std::size(quads), transform);
}

} // namespace eng
