#pragma once
// A widget that shows rich-text markup (see MyXMLVisitor) laid out in lines.
//
// Elements go left to right; a text run that does not fit what is left of a line is split at a word boundary (or at
// a letter, in letter wrap mode) and goes on in the next line; white space at a line's end is dropped. Lines are
// aligned by the horizontal alignment and stacked with the vertical space between them. Without a wrap width the
// text is one line per line break. When the content size is ignored (the default), the widget takes the size of the
// laid-out text. A tap on link text hands its address to the open-url handler.

#include "Classes/zormCore/component/ui/widget/MyXMLVisitor.h"
#include "engine/widget/Widget.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace zq {

class RichText : public eng::Widget {
public:
    enum class WrapMode { ByWord, ByCharacter };
    enum class HorizontalAlignment { Left, Center, Right };
    using OpenUrlHandler = std::function<void(const std::string&)>;
    // Keys of `setDefaults`/`getDefaults`.
    static constexpr const char* kKeyFontFace = "fontFace";
    static constexpr const char* kKeyFontSize = "fontSize";
    static constexpr const char* kKeyFontColor = "fontColor";
    static constexpr const char* kKeyAlignment = "horizontalAlignment";
    static constexpr const char* kKeyWrapMode = "wrapMode";

    static RichText* create();
    static RichText* createWithXML(const std::string& markup, const std::map<std::string, std::string>& defaults = {},
                                   OpenUrlHandler handler = {});
    bool initWithXML(const std::string& markup, const std::map<std::string, std::string>& defaults = {},
                     OpenUrlHandler handler = {});

    void insertElement(std::shared_ptr<RichElement> element, int index);
    void pushBackElement(std::shared_ptr<RichElement> element);
    void removeElement(int index);
    void removeAllElement();
    const RichElementList& getElements() const { return elements_; }

    void setTagDescription(const std::string& tag, RichTagDescription description);
    void removeTagDescription(const std::string& tag);
    void setFontColor(const std::string& colour);
    void setFontSize(float size);
    void setFontFace(const std::string& face);
    void setHorizontalAlignment(HorizontalAlignment alignment);
    void setWrapMode(WrapMode mode);
    void setVerticalSpace(float space);
    // 0: no wrapping.
    void setWrapWidth(float width);
    void ignoreContentAdaptWithSize(bool ignore);
    void setOpenUrlHandler(OpenUrlHandler handler) { urlHandler_ = std::move(handler); }
    void setDefaults(const std::map<std::string, std::string>& defaults);
    std::map<std::string, std::string> getDefaults() const;

    // Lays the elements out now (otherwise done when they change).
    void formatText();
    // The size of the laid-out text.
    eng::Size getRealSize() const { return realSize_; }
    int getRowCount() const { return rows_; }
    // The text nodes of the runs, in order, for letter effects.
    std::vector<eng::Label*> getAllLetters() const;
    // Walks every letter of the laid-out text in reading order (white space included, line breaks not): the
    // function gets the run that draws it, the letter's index in that run and its place in the whole text, and may
    // show, hide, tint or shift it through the run's letter calls.
    using LetterFunction = std::function<void(eng::Label* run, std::size_t letter, int order)>;
    void updateLetters(const LetterFunction& fn) const;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

private:
    struct Placed {
        eng::Ptr<eng::Node> node;
        std::string url;
    };
    eng::Node* makeTextNode(const RichElementText& text, const std::string& part) const;

    MyXMLVisitor visitor_;
    RichElementList elements_;
    eng::Ptr<eng::Node> container_;
    std::vector<Placed> placed_;
    std::string face_ = MyXMLVisitor::kDefaultFace;
    float size_ = MyXMLVisitor::kDefaultSize;
    eng::Rgb colour_{255, 255, 255};
    HorizontalAlignment alignment_ = HorizontalAlignment::Left;
    WrapMode wrapMode_ = WrapMode::ByWord;
    float verticalSpace_ = 0;
    float wrapWidth_ = 0;
    bool ignoreSize_ = true;
    eng::Size realSize_;
    int rows_ = 0;
    OpenUrlHandler urlHandler_;
};

} // namespace zq
