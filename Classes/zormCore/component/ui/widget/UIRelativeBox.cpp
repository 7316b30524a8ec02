/*
 * Places a box at a chosen point of the visible screen, but only when its parent is a form root.
 * The type and the follow ratio come from the layout, and pin() works out the position in world
 * space before converting it to the parent's space. It runs once the children are complete and
 * again on each setType.
 */
#include "Classes/zormCore/component/ui/widget/UIRelativeBox.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/scene/Director.h"

namespace zq {

namespace schema = ui_schema::UIRelativeBox;

bool UIRelativeBox::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    widget::applyPrefix(this, in, -1, schema::kEnter, schema::kOut);
    // A layout too short to hold this value leaves the default of 100, a full pin.
    if (in.count() > schema::kFollow)
        follow_ = in.integer(schema::kFollow, 100);
    type_ = static_cast<UIAnchorType>(in.integer(schema::kPosition));
    return true;
}

void UIRelativeBox::setType(UIAnchorType type) {
    type_ = type;
    pin();
}

void UIRelativeBox::onChildCreateComplete() {
    UIBase::onChildCreateComplete();
    pin();
}

void UIRelativeBox::pin() {
    auto* parent = dynamic_cast<UIBase*>(getParent());
    if (!parent || !parent->isFormRoot())
        return;
    const auto& director = eng::Director::getInstance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size screen = director.getVisibleSize();
    const eng::Size half(getContentSize().width / 2, getContentSize().height / 2);
    // The point of the screen for the type, then moved inwards by half the box so all of it shows.
    const eng::Vec2 inset =
        widget::contentCentre(type_, {screen.width - 2 * half.width, screen.height - 2 * half.height});
    eng::Vec2 world = origin + eng::Vec2(screen.width / 2, screen.height / 2) - inset;
    const eng::Vec2 layout = parent->convertToWorldSpace(getOriginalPosition());
    // Only y is blended; x is pinned fully whatever the ratio. With a layout height of 300, a
    // pinned height of 500 and a ratio of 50, y becomes 400.
    world.y = layout.y + (world.y - layout.y) * float(follow_) / 100.0f;
    const eng::Vec2 local = parent->convertToNodeSpace(world);
    setPosition(local);
    setOriginalPosition(local);
}

} // namespace zq
