#pragma once
// The base of the text widgets (outline-font and bitmap-font labels, rich text): an element that holds one inner text
// node laid out in its rectangle.
//
// `setString(text)` takes a language key and shows its translation (a text that is no key shows as it is, so code
// may pass ready-made texts too); `setString(int)` shows the number. The inner text sits at the centre of the
// element's content for its anchor type and is aligned towards the anchored side.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

#include <string>

namespace eng {
class Label;
}

namespace zq {

class UILabelBase : public UIBase {
public:
    virtual bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data) = 0;

    virtual void setString(const std::string& key);
    virtual void setString(int number);
    // Shows the text as it stands, untranslated (numbers, times, names).
    virtual void setFormatString(const std::string& text);
    virtual std::string getString() const;
    // Shows the current key again, after a change of language.
    virtual void updateContent();
    // The element takes the size of its laid-out text.
    void updateContentSize();
    eng::Size getInnerLabelContentSize() const;
    eng::Label* getBaseLabel() const;

    void setAnchorType(UIAnchorType type) override;
    void setContentSize(const eng::Size& size) override;

protected:
    void adoptLabel(eng::Label* label);
    void placeLabel();

    eng::Weak<eng::Label> label_;
    std::string key_;
};

} // namespace zq
