#pragma once
// A text node: an outline font file at a size, a named system font, or a bitmap font.
//
// Every setter lays the text out at once, so the content size is right immediately, with or without a GL context.
// With dimensions the text is placed in that box (wrapping at its width while wrapping is on) and aligned in it;
// without, the label is as large as its text. Drawing is one batch per font page: shadow, glow and outline are extra
// quads of the same atlas drawn under the fill, and underlines use a solid corner of the atlas.
//
// Bold is rasterised (outline fonts only); italics slant the quads, so they work for bitmap fonts too. Outlines need
// an outline font. A shadow's blur and the glow are soft copies of the glyphs spread around them, not a true blur.
// Node colour and opacity tint the text; effect colours keep their hue and follow the opacity.

#include "engine/render/Font.h"
#include "engine/render/LabelLayout.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

#include <optional>
#include <string>

namespace eng {

class Label : public Node {
public:
    enum class Type { TTF, SystemFont, BMFont };
    enum class Effect { Outline, Shadow, Glow, Bold, Italics, Underline, Strikethrough };

    static constexpr float kDefaultSystemFontSize = 24;

    static Label* create();
    // Null when the font can be had in no way (not even the fallback face).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    // `fontName` is a family name (see FontFiles.h); unknown names give the body face.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    // Null (noted as missing) when the ".fnt" file is missing or unreadable.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0);

    bool init() override;

    // --- font
    // A missing font file falls back to the body face (noted as missing) and returns false.
    bool setTTF(const std::string& fontFile, float fontSize);
    void setSystemFontName(const std::string& name);
    void setSystemFontSize(float size);
    const std::string& getSystemFontName() const { return systemFontName_; }
    // The font size of an outline or system font label.
    float getFontSize() const { return fontSize_; }
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return bmFontPath_; }
    // Draws a bitmap font as if it had been made at this size (0 goes back to its own size).
    void setBMFontSize(float size);
    float getBMFontSize() const;
    Type getLabelType() const { return type_; }
    // The file of the outline font in use (after fallback), empty for bitmap fonts.
    const std::string& getFontFile() const { return fontFile_; }
    Font* getFont() const { return font_.get(); }

    // --- text
    void setString(const std::string& utf8);
    const std::string& getString() const { return text_; }
    // Code points, newlines included.
    std::size_t getStringLength() const { return codePoints_.size(); }
    int getStringNumLines() const { return static_cast<int>(layout_.lines.size()); }

    // --- box and layout
    void setDimensions(float width, float height);
    Size getDimensions() const { return options_.dimensions; }
    void setWidth(float width) { setDimensions(width, options_.dimensions.height); }
    void setHeight(float height) { setDimensions(options_.dimensions.width, height); }
    // Wrap at this width without fixing the label's width (0: only newlines break).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // Whether a label with a width wraps at it (on by default).
    void enableWrap(bool on);
    bool isWrapEnabled() const { return wrap_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setAlignment(TextHAlignment h) { setAlignment(h, options_.vAlign); }
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, options_.vAlign); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(options_.hAlign, v); }
    TextHAlignment getHorizontalAlignment() const { return options_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return options_.vAlign; }
    void setOverflow(LabelOverflow overflow);
    LabelOverflow getOverflow() const { return options_.overflow; }
    // Baseline to baseline (0: the font's), extra space between lines, extra space after each letter.
    void setLineHeight(float height);
    float getLineHeight() const;
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return options_.lineSpacing; }
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return options_.letterSpacing; }
    // The factor the shrink mode applied (1 when the text fits).
    float getRenderingScale() const { return layout_.shrink; }

    // --- colour and effects
    void setTextColor(const Rgba& color);
    const Rgba& getTextColor() const { return textColor_; }
    // Outline fonts only; the width is in pixels of the font size.
    void enableOutline(const Rgba& color, int width);
    // Changes only the colour of an enabled outline.
    void setOutlineColor(const Rgba& color);
    int getOutlineSize() const { return outlineWidth_; }
    const Rgba& getEffectColor(Effect effect) const;
    // Offset in points (y up); blur spreads the shadow by that many points.
    void enableShadow(const Rgba& color = Rgba(0, 0, 0, 128), const Size& offset = {2, -2}, int blurRadius = 0);
    void enableGlow(const Rgba& color);
    void enableBold();
    void enableItalics();
    void enableUnderline();
    // Ignored while underline is on: the underline wins.
    void enableStrikethrough();
    void disableEffect(Effect effect);
    void disableEffect(); // all of them
    bool isEffectEnabled(Effect effect) const;

    // --- letters (what laid-out text offers per code point, newlines excluded; reset by a new text)
    std::size_t getLetterCount() const { return layout_.letters.size(); }
    // The letter's glyph box in node space; empty for white space.
    Rect getLetterRect(std::size_t index) const;
    void setLetterVisible(std::size_t index, bool visible);
    void setLetterColor(std::size_t index, const Rgba& color);
    void setLetterOffset(std::size_t index, const Vec2& offset);
    // Bytes of `utf8` that fit on a line of `width` with this label's font and spacing (see fitPrefix); for rich
    // text that fills lines piece by piece.
    std::size_t fitPrefixBytes(const std::string& utf8, float width, bool byWord) const;
    const LabelLayoutResult& getLayout() const { return layout_; }

    // --- node
    void setColor(const Rgb& color) override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedColor(const Rgb& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setOpacityModifyRGB(bool on) override;
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

    // Quads of one layer and page as they are drawn (tests and tools).
    struct Batch {
        int page = -1; // -1: untextured (underlines of a font with no solid area)
        std::vector<Quad> quads;
    };
    const std::vector<Batch>& getBatches() const;

private:
    struct LetterOverride {
        bool visible = true;
        std::optional<Rgba> color;
        Vec2 offset{0, 0};
    };

    void applyTTF();
    void relayout();
    void markQuadsDirty() { quadsDirty_ = true; }
    void buildBatches() const;

    Type type_ = Type::SystemFont;
    std::string text_;
    std::u32string codePoints_;
    std::string requestedFontFile_, fontFile_, systemFontName_, bmFontPath_;
    float fontSize_ = kDefaultSystemFontSize;
    float bmFontSize_ = 0;
    Ptr<Font> font_;

    LabelLayoutOptions options_;
    float maxLineWidth_ = 0;
    bool wrap_ = true;
    LabelLayoutResult layout_;
    std::vector<LetterOverride> letters_;
    LetterOverride* letterOverride(std::size_t index);

    Rgba textColor_;
    int outlineWidth_ = 0;
    Rgba outlineColor_{0, 0, 0, 255};
    bool shadow_ = false;
    Rgba shadowColor_{0, 0, 0, 128};
    Size shadowOffset_{2, -2};
    int shadowBlur_ = 0;
    bool glow_ = false;
    Rgba glowColor_;
    bool bold_ = false, italics_ = false, underline_ = false, strikethrough_ = false;
    BlendFunc blend_ = BlendFunc::kAlphaPremultiplied;

    mutable std::vector<Batch> batches_;
    mutable bool quadsDirty_ = true;
    // Whether the pages multiply colour by alpha; known for sure once a page texture exists.
    mutable bool premultiplied_ = true;
};

} // namespace eng
