/*
 * Builds an outline-font or system-font text label from layout data. initWith picks the font,
 * creates the label in the element's rectangle, applies the effects the layout switches on, and
 * then hands the label to the base class, which does the placing and translating. The font is
 * chosen once, at creation, so a later change of globalUseSystemFont does not alter labels that
 * already exist.
 */
#include "Classes/zormCore/component/ui/widget/UILabelTTF.h"

#include "Classes/zormCore/component/i18n/MultiLanguageManager.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/render/Label.h"

namespace zq {

namespace schema = ui_schema::UILabelTTF;

namespace {

constexpr float kDefaultFontSize = 28;

} // namespace

bool UILabelTTF::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    const float size = float(in.integer(schema::kFontSize, int(kDefaultFontSize)));
    const eng::Size box = getContentSize();
    // The font path is looked up for the current language; an empty result leads to the system
    // font below.
    const std::string font = MultiLanguageManager::getInstance().getCurrentLanguageFontPath(in.text(schema::kFont));
    eng::Label* label = nullptr;
    if (!globalUseSystemFont && !in.flag(schema::kSystemFont) && !font.empty())
        label =
            eng::Label::createWithTTF("", font, size, box, eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    // Reached both when the system font was chosen and when the outline font could not be created,
    // so a bad font path still gives a readable label.
    if (!label)
        label = eng::Label::createWithSystemFont("", "", size, box, eng::TextHAlignment::Center,
                                                 eng::TextVAlignment::Center);
    if (!label)
        return false;
    label->setTextColor(widget::unpackColour(in.colour(schema::kColour, 0xFFFFFFFF)));
    if (in.flag(schema::kBold))
        label->enableBold();
    if (in.flag(schema::kItalics))
        label->enableItalics();
    if (in.flag(schema::kGlow))
        label->enableGlow(widget::unpackColour(in.colour(schema::kGlowColour)));
    if (in.flag(schema::kOutline))
        label->enableOutline(widget::unpackColour(in.colour(schema::kOutlineColour)), in.integer(schema::kOutlineSize));
    if (in.flag(schema::kShadow))
        label->enableShadow(widget::unpackColour(in.colour(schema::kShadowColour)),
                            {float(in.integer(schema::kShadowX)), float(in.integer(schema::kShadowY))},
                            in.integer(schema::kShadowBlur));
    // Underline wins when the layout sets both flags.
    if (in.flag(schema::kUnderline))
        label->enableUnderline();
    else if (in.flag(schema::kStrike))
        label->enableStrikethrough();
    label->enableWrap(in.flag(schema::kWrap));
    label->setAdditionalKerning(in.decimal(schema::kKerning));
    label->setLineSpacing(in.decimal(schema::kLineSpacing));
    // The label was created with the element's size as its box, and that is the space the text is
    // shrunk to fit.
    if (in.flag(schema::kShrink))
        label->setOverflow(eng::LabelOverflow::Shrink);
    adoptLabel(label);
    widget::applyPrefix(this, in, schema::kPivot, schema::kEnter, schema::kOut);
    // The text comes after adoptLabel, because setString reaches the label through label_; earlier
    // it would store the key and show nothing.
    setString(in.text(schema::kText));
    return true;
}

// Does nothing when the label no longer exists, as label_ does not keep it alive.
void UILabelTTF::setOutlineColor(const eng::Rgba& colour) {
    if (eng::Label* label = label_.get())
        label->setOutlineColor(colour);
}

} // namespace zq
