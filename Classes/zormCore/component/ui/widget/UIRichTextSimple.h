#pragma once
// The rich-text label (control type 12): a language key whose translation is rich-text markup, laid out in the
// element's rectangle (wrapping at the layout's width, or the rectangle's). Besides the markup's own tags it knows
// <aniplayer name=".." action=".." color=".." scaleX=".." scaleY=".."/> (a small animation inside the line) and
// <netImage url=".." default=".." width=".." height=".."/> (a downloaded picture, or the default until there is one).

#include "Classes/zormCore/component/ui/widget/RichText.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

namespace zq {

class UIRichTextSimple : public UILabelBase {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data) override;
    // Built by code: markup (untranslated), the box it lays out in, the font, size and colour.
    bool initWith(const std::string& markup, const eng::Rect& rectangle, const std::string& font, float size,
                  const eng::Rgb& colour);

    void setString(const std::string& key) override;
    // With `translate` false, the markup is shown as given.
    void setString(const std::string& key, bool translate);
    void setString(int number) override;
    void setFormatString(const std::string& text) override;
    std::string getString() const override;
    void updateContent() override;
    eng::Size getRealSize() const;
    int getRenderElementsRowCount() const;
    RichText* getRichText() const { return rich_.get(); }

    // Adds the aniplayer and netImage tags to a rich text.
    static void addAniPlayerTagDescription(RichText* text);

    void setAnchorType(UIAnchorType type) override;
    void setContentSize(const eng::Size& size) override;

private:
    bool build(const std::string& font, float size, const eng::Rgb& colour, float lineSpacing, float width);
    void show(const std::string& markup);
    void placeText();

    eng::Ptr<RichText> rich_;
    std::string markup_;
};

} // namespace zq
