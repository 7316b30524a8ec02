/*
 * Reads the field's look and input settings from the control data, sets up the engine's edit box
 * with them and places it at the centre of the content. The edit box then reports to this element,
 * which hands each event to the matching function with itself as the sender. Having no edit box is
 * a valid state, so the text accessors check for it.
 */
#include "Classes/zormCore/component/ui/widget/UIEditBox.h"

#include "Classes/zormCore/component/i18n/MultiLanguageManager.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/render/Scale9Sprite.h"

namespace zq {

namespace schema = ui_schema::UIEditBox;

// Another holder may keep the edit box alive longer than this element, so the delegate pointer is
// cleared to stop events reaching a destroyed object.
UIEditBox::~UIEditBox() {
    if (box_)
        box_->setDelegate(nullptr);
}

bool UIEditBox::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    widget::applyPrefix(this, in, schema::kPivot, schema::kEnter, schema::kOut);
    const std::string background = in.text(schema::kBackground);
    // Still a success: the element exists, getText gives an empty string and setText does nothing.
    if (background.empty())
        return true;
    const eng::Size& size = getContentSize();
    box_ = eng::EditBox::create(size, eng::Scale9Sprite::create(background));
    if (!box_)
        return true;
    box_->setAnchorPoint({0.5f, 0.5f});
    box_->setPosition(widget::contentCentre(getAnchorType(), size));
    box_->setText(in.text(schema::kText));
    // The placeholder is looked up through the language manager, whereas the text above is used
    // exactly as the layout gives it.
    box_->setPlaceholder(MultiLanguageManager::getInstance().getString(in.text(schema::kPlaceholder)));
    box_->setFontColor(widget::unpackColour(in.colour(schema::kColour, 0xFF6B3E1E)));
    box_->setPlaceholderFontColor(widget::unpackColour(in.colour(schema::kPlaceholderColour, 0xFFB9773E)));
    box_->setFontSize(float(in.integer(schema::kFontSize, 28)));
    box_->setPlaceholderFontSize(float(in.integer(schema::kPlaceholderFontSize, 28)));
    // Zero or less leaves the edit box's own limit in place.
    if (const int length = in.integer(schema::kMaxLength); length > 0)
        box_->setMaxLength(length);
    // These three numbers are cast unchanged, so the layout must use the engine's enum values.
    box_->setInputMode(static_cast<eng::EditBoxInputMode>(in.integer(schema::kInputMode)));
    box_->setInputFlag(static_cast<eng::EditBoxInputFlag>(in.integer(schema::kInputFlag)));
    box_->setReturnType(static_cast<eng::EditBoxReturnType>(in.integer(schema::kReturnType)));
    // Attached only after the settings above, so none of them can reach the callbacks through this
    // element.
    box_->setDelegate(this);
    addChild(box_.get());
    return true;
}

std::string UIEditBox::getText() const {
    return box_ ? box_->getText() : std::string();
}

void UIEditBox::setText(const std::string& text) {
    if (box_)
        box_->setText(text);
}

// A function that code has not set is simply skipped, here and in the three handlers below.
void UIEditBox::editBoxEditingDidBegin(eng::EditBox*) {
    if (onBegin)
        onBegin(this);
}

void UIEditBox::editBoxTextChanged(eng::EditBox*, const std::string& text) {
    if (onChanged)
        onChanged(this, text);
}

void UIEditBox::editBoxReturn(eng::EditBox*) {
    if (onReturn)
        onReturn(this);
}

void UIEditBox::editBoxEditingDidEnd(eng::EditBox*) {
    if (onEnd)
        onEnd(this);
}

} // namespace zq
