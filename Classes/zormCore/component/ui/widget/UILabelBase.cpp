/*
 * Keeps one inner text node in step with its element: what it says, how it is aligned and where it
 * sits. A language key is translated and remembered, while ready-made text forgets the key, so
 * updateContent re-translates just the labels that show a key. A subclass builds the engine label
 * and hands it to adoptLabel; from then on a change of size or anchor type ends in placeLabel.
 */
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

#include "Classes/zormCore/component/i18n/MultiLanguageManager.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/render/Label.h"

namespace zq {

namespace {

eng::TextHAlignment alignmentFor(UIBase::UIAnchorType type) {
    switch (type) {
    case UIBase::TopLeft:
    case UIBase::BottomLeft:
    case UIBase::LeftCentre: return eng::TextHAlignment::Left;
    case UIBase::TopRight:
    case UIBase::BottomRight:
    case UIBase::RightCentre: return eng::TextHAlignment::Right;
    default: return eng::TextHAlignment::Center;
    }
}

} // namespace

void UILabelBase::setString(const std::string& key) {
    key_ = key;
    if (eng::Label* label = label_.get())
        label->setString(MultiLanguageManager::getInstance().getString(key));
}

void UILabelBase::setString(int number) {
    setFormatString(std::to_string(number));
}

void UILabelBase::setFormatString(const std::string& text) {
    key_.clear();
    if (eng::Label* label = label_.get())
        label->setString(text);
}

std::string UILabelBase::getString() const {
    eng::Label* label = label_.get();
    return label ? label->getString() : std::string();
}

void UILabelBase::updateContent() {
    // The copy keeps the argument apart from key_, which the setString called here writes to.
    if (!key_.empty())
        setString(std::string(key_));
}

eng::Label* UILabelBase::getBaseLabel() const {
    return label_.get();
}

void UILabelBase::updateContentSize() {
    setContentSize(getInnerLabelContentSize());
}

eng::Size UILabelBase::getInnerLabelContentSize() const {
    eng::Label* label = label_.get();
    return label ? label->getContentSize() : eng::Size();
}

// The parent's child list keeps the label alive and label_ refers to it weakly, so the old label
// must be taken out or both would be drawn. Null leaves the current label in place.
void UILabelBase::adoptLabel(eng::Label* label) {
    if (!label)
        return;
    if (eng::Label* old = label_.get())
        old->removeFromParent();
    label->setAnchorPoint({0.5f, 0.5f});
    addChild(label);
    label_ = label;
    placeLabel();
}

void UILabelBase::placeLabel() {
    eng::Label* label = label_.get();
    if (!label)
        return;
    label->setAlignment(alignmentFor(getAnchorType()), eng::TextVAlignment::Center);
    label->setPosition(widget::contentCentre(getAnchorType(), getContentSize()));
}

void UILabelBase::setAnchorType(UIAnchorType type) {
    UIBase::setAnchorType(type);
    // Setting the same size again runs placeLabel, which aligns and centres the text for the new
    // type.
    setContentSize(getContentSize());
}

void UILabelBase::setContentSize(const eng::Size& size) {
    UIBase::setContentSize(size);
    placeLabel();
}

} // namespace zq
