/*
 * Keeps a label's text, font choice and options, and turns them into a layout as soon as one of
 * them changes. Changes to an outline font go through applyTTF, which fetches the font and calls
 * relayout; a bitmap font is fetched by its own setter, which calls relayout directly. Changes of
 * colour or effect that need no new glyphs only mark the quads dirty, and these are rebuilt when
 * next asked for. Per-letter overrides run parallel to the laid-out letters by index, so they are
 * dropped with the old text and trimmed when a layout has fewer letters.
 */
#include "engine/render/Label.h"

#include "engine/core/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FontBitmap.h"
#include "engine/render/FontFiles.h"
#include "engine/render/FontUtf8.h"

#include <cmath>

namespace eng {
Label* Label::create() {
    return createAutoreleased<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = create();
    // Options and text are written straight to the fields, so the only layout is the one setTTF
    // ends in.
    label->options_.dimensions = dimensions;
    label->options_.hAlign = hAlign;
    label->options_.vAlign = vAlign;
    label->text_ = text;
    label->codePoints_ = utf8::decode(text);
    label->setTTF(fontFile, fontSize);
    return label->font_ ? label : nullptr;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = create();
    label->options_.dimensions = dimensions;
    label->options_.hAlign = hAlign;
    label->options_.vAlign = vAlign;
    label->text_ = text;
    label->codePoints_ = utf8::decode(text);
    // The size must be in place first, because setSystemFontName fetches the font at the current
    // size.
    label->fontSize_ = fontSize;
    label->setSystemFontName(fontName);
    return label->font_ ? label : nullptr;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth) {
    Label* label = create();
    label->options_.hAlign = hAlign;
    label->maxLineWidth_ = maxLineWidth;
    label->text_ = text;
    label->codePoints_ = utf8::decode(text);
    return label->setBMFontFilePath(fntFile) ? label : nullptr;
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Only the name is set here; no font is fetched, so until a setter brings one the layout stays
    // empty.
    systemFontName_ = fonts::kBodyName;
    return true;
}

// --- font

void Label::applyTTF() {
    // Works from type_, the names, the size, the outline width and the bold flag, so callers set
    // those first. The size is rounded to whole pixels and kept at 1 or more: 23.6 asks for 24,
    // and 0.3 for 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(fontSize_)));
    const bool outline = outlineWidth_ > 0;
    const std::string file = type_ == Type::SystemFont ? fonts::systemFontFile(systemFontName_) : requestedFontFile_;
    Font* font = FontAtlas::get(file, pixels, outline ? static_cast<float>(outlineWidth_) : 0.f, bold_);
    fontFile_ = file;
    if (!font) {
        // A missing font must not leave a hole in a form: the body face stands in, then the fallback face.
        for (const char* standIn : {fonts::kBodyFile, fonts::kFallbackFile}) {
            font = FontAtlas::get(standIn, pixels, outline ? static_cast<float>(outlineWidth_) : 0.f, bold_);
            if (font) {
                fontFile_ = standIn;
                break;
            }
        }
    }
    // With no font at all the label stays valid: relayout sees the null font and yields an empty
    // layout.
    if (!font)
        fontFile_.clear();
    font_ = font;
    relayout();
}

bool Label::setTTF(const std::string& fontFile, float fontSize) {
    type_ = Type::TTF;
    requestedFontFile_ = fontFile;
    fontSize_ = fontSize;
    bmFontPath_.clear();
    applyTTF();
    return font_ && fontFile_ == fontFile;
}

void Label::setSystemFontName(const std::string& name) {
    type_ = Type::SystemFont;
    systemFontName_ = name;
    bmFontPath_.clear();
    applyTTF();
}

void Label::setSystemFontSize(float size) {
    // An outline size means nothing to a bitmap font, so the label goes over to its system font
    // name.
    if (type_ == Type::BMFont)
        type_ = Type::SystemFont;
    fontSize_ = size;
    applyTTF();
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    FontBitmap* font = FontBitmap::get(fntFile);
    // Leaving before any field is touched keeps the previous font and layout when the file cannot
    // be had.
    if (!font)
        return false;
    // relayout scales by bmFontSize_ only for this type, so the type must be set before it runs.
    type_ = Type::BMFont;
    bmFontPath_ = fntFile;
    fontFile_.clear();
    font_ = font;
    relayout();
    return true;
}

void Label::setBMFontSize(float size) {
    bmFontSize_ = std::max(0.f, size);
    relayout();
}

float Label::getBMFontSize() const {
    if (bmFontSize_ > 0 || !font_)
        return bmFontSize_;
    return font_->getNativeSize();
}

// --- text and layout

void Label::setString(const std::string& utf8) {
    // Setting the same text again costs no layout and also keeps the letter overrides.
    if (utf8 == text_)
        return;
    text_ = utf8;
    codePoints_ = utf8::decode(utf8);
    // Overrides are tied to letter positions and would otherwise land on unrelated letters of the
    // new text.
    letters_.clear();
    relayout();
}

void Label::relayout() {
    // Without a font there is nothing to measure, so the box given by the dimensions becomes the
    // content size.
    if (!font_) {
        layout_ = {};
        setContentSize(options_.dimensions);
        markQuadsDirty();
        return;
    }
    // A bitmap font made at 32 and asked for at 48 is scaled by 1.5. Outline fonts are fetched at
    // their own size and stay at 1.
    options_.fontScale = type_ == Type::BMFont && bmFontSize_ > 0 ? bmFontSize_ / font_->getNativeSize() : 1.f;
    options_.padding = font_->getOutlineSize();
    // An explicit line width wins over the box, even with wrapping off: 200 with a box of 300
    // wraps at 200. A width of 0 means no wrapping.
    options_.wrapWidth = maxLineWidth_ > 0 ? maxLineWidth_ : (wrap_ ? options_.dimensions.width : 0);
    layout_ = layoutText(*font_, codePoints_, options_);
    // Shrink only; overrides for later letters are made on demand in letterOverride.
    if (letters_.size() > layout_.letters.size())
        letters_.resize(layout_.letters.size());
    setContentSize(layout_.contentSize);
    markQuadsDirty();
}

void Label::setDimensions(float width, float height) {
    options_.dimensions = {std::max(0.f, width), std::max(0.f, height)};
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.f, width);
    relayout();
}

void Label::enableWrap(bool on) {
    wrap_ = on;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    options_.hAlign = h;
    options_.vAlign = v;
    relayout();
}

void Label::setOverflow(LabelOverflow overflow) {
    options_.overflow = overflow;
    relayout();
}

void Label::setLineHeight(float height) {
    options_.lineHeight = std::max(0.f, height);
    relayout();
}

float Label::getLineHeight() const {
    // A line height of 0 stands for the font's own, which is scaled so that it matches the glyphs
    // of a resized bitmap font.
    if (options_.lineHeight > 0 || !font_)
        return options_.lineHeight;
    return font_->getLineHeight() * options_.fontScale;
}

void Label::setLineSpacing(float spacing) {
    options_.lineSpacing = spacing;
    relayout();
}

void Label::setAdditionalKerning(float space) {
    options_.letterSpacing = space;
    relayout();
}

std::size_t Label::fitPrefixBytes(const std::string& utf8, float width, bool byWord) const {
    if (!font_)
        return 0;
    // The fit is counted in code points, but callers cut bytes: if both letters of "né" fit, 2
    // points become 3 bytes. The options are those left by the last relayout, font scale included.
    const std::size_t points = fitPrefix(*font_, utf8::decode(utf8), width, options_, byWord);
    return utf8::prefixBytes(utf8, points);
}

// --- colour and effects

void Label::setTextColor(const Rgba& color) {
    textColor_ = color;
    markQuadsDirty();
}

void Label::enableOutline(const Rgba& color, int width) {
    outlineColor_ = color;
    // The colour is kept for a later switch to an outline font, but the width is not.
    if (type_ == Type::BMFont) {
        log::debug("label: bitmap fonts have no outline");
        markQuadsDirty();
        return;
    }
    // The outline width is part of the font request, so a new width needs the font fetched again;
    // a new colour only needs new quads.
    if (width != outlineWidth_) {
        outlineWidth_ = std::max(0, width);
        applyTTF();
    }
    markQuadsDirty();
}

void Label::setOutlineColor(const Rgba& color) {
    outlineColor_ = color;
    markQuadsDirty();
}

const Rgba& Label::getEffectColor(Effect effect) const {
    switch (effect) {
    case Effect::Outline: return outlineColor_;
    case Effect::Shadow: return shadowColor_;
    case Effect::Glow: return glowColor_;
    default: return textColor_;
    }
}

void Label::enableShadow(const Rgba& color, const Size& offset, int blurRadius) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = std::max(0, blurRadius);
    markQuadsDirty();
}

void Label::enableGlow(const Rgba& color) {
    glow_ = true;
    glowColor_ = color;
    markQuadsDirty();
}

void Label::enableBold() {
    if (bold_)
        return;
    bold_ = true;
    // For a bitmap font the flag is merely remembered, and takes effect when applyTTF next runs
    // for an outline font.
    if (type_ != Type::BMFont)
        applyTTF();
}

void Label::enableItalics() {
    italics_ = true;
    markQuadsDirty();
}

void Label::enableUnderline() {
    underline_ = true;
    markQuadsDirty();
}

void Label::enableStrikethrough() {
    strikethrough_ = true;
    markQuadsDirty();
}

void Label::disableEffect(Effect effect) {
    switch (effect) {
    case Effect::Outline:
        // Fetching the font again is skipped when there was no outline to remove.
        if (outlineWidth_ > 0) {
            outlineWidth_ = 0;
            if (type_ != Type::BMFont)
                applyTTF();
        }
        break;
    case Effect::Shadow: shadow_ = false; break;
    case Effect::Glow: glow_ = false; break;
    case Effect::Bold:
        if (bold_) {
            bold_ = false;
            if (type_ != Type::BMFont)
                applyTTF();
        }
        break;
    case Effect::Italics: italics_ = false; break;
    case Effect::Underline: underline_ = false; break;
    case Effect::Strikethrough: strikethrough_ = false; break;
    }
    markQuadsDirty();
}

void Label::disableEffect() {
    for (Effect e : {Effect::Outline, Effect::Shadow, Effect::Glow, Effect::Bold, Effect::Italics, Effect::Underline,
                     Effect::Strikethrough})
        disableEffect(e);
}

bool Label::isEffectEnabled(Effect effect) const {
    switch (effect) {
    case Effect::Outline: return outlineWidth_ > 0 && type_ != Type::BMFont;
    case Effect::Shadow: return shadow_;
    case Effect::Glow: return glow_;
    case Effect::Bold: return bold_;
    case Effect::Italics: return italics_;
    case Effect::Underline: return underline_;
    // Matches the drawing, where a single line is drawn per text line and underline takes its
    // place.
    case Effect::Strikethrough: return strikethrough_ && !underline_;
    }
    return false;
}

// --- letters

Rect Label::getLetterRect(std::size_t index) const {
    if (index >= layout_.letters.size())
        return {};
    const LaidLetter& l = layout_.letters[index];
    const float s = layout_.glyphScale;
    Vec2 pen = l.pen;
    // letters_ may be shorter than the layout; a letter past its end has no override.
    if (index < letters_.size())
        pen += letters_[index].offset;
    const Size size = l.glyph->size * s;
    // The glyph offset leads to the top edge, while the rectangle starts at the bottom. With a pen
    // at y 10, an offset of 8, a height of 12 and scale 1, the box runs from 6 to 18.
    return {pen.x + l.glyph->offset.x * s, pen.y + l.glyph->offset.y * s - size.height, size.width, size.height};
}

// The override of one laid-out letter, made on first use; null past the last letter.
Label::LetterOverride* Label::letterOverride(std::size_t index) {
    if (index >= layout_.letters.size())
        return nullptr;
    // Grows up to this index, filling the gap with defaults that change nothing. The pointer
    // returned holds only until letters_ is next resized, so use it at once.
    letters_.resize(std::max(letters_.size(), index + 1));
    markQuadsDirty();
    return &letters_[index];
}

void Label::setLetterVisible(std::size_t index, bool visible) {
    if (LetterOverride* letter = letterOverride(index))
        letter->visible = visible;
}

void Label::setLetterColor(std::size_t index, const Rgba& color) {
    if (LetterOverride* letter = letterOverride(index))
        letter->color = color;
}

void Label::setLetterOffset(std::size_t index, const Vec2& offset) {
    if (LetterOverride* letter = letterOverride(index))
        letter->offset = offset;
}

// --- node colour

void Label::setColor(const Rgb& color) {
    // The displayed colour and opacity are baked into the quads, so this and the overrides below
    // must mark them dirty or the old tint would stay.
    Node::setColor(color);
    markQuadsDirty();
}

void Label::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    markQuadsDirty();
}

void Label::updateDisplayedColor(const Rgb& parentColor) {
    Node::updateDisplayedColor(parentColor);
    markQuadsDirty();
}

void Label::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    markQuadsDirty();
}

void Label::setOpacityModifyRGB(bool on) {
    Node::setOpacityModifyRGB(on);
    markQuadsDirty();
}

} // namespace eng
