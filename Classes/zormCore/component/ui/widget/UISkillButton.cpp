/*
 * Adds a count label and a cool-down cover to the plain button. The cover's running scale action
 * is itself the cool-down state: startCooldown starts it, isCoolingDown looks for it by tag, and
 * onPress refuses touches while it is there. No separate timer has to be kept in step.
 */
#include "Classes/zormCore/component/ui/widget/UISkillButton.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/action/Actions.h"
#include "engine/render/Label.h"
#include "engine/scene/Scene.h"

namespace zq {

namespace schema = ui_schema::UISkillButton;

namespace {
constexpr int kCooldownTag = 9100;
constexpr uint8_t kCoverOpacity = 140;
} // namespace

bool UISkillButton::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIButton::initWith(form, element, data))
        return false;
    widget::ControlReader in(data);
    const std::string font = in.text(schema::kFont);
    eng::Label* count = font.empty() ? nullptr : eng::Label::createWithBMFont(font, "");
    // Covers both a control without a font and a bitmap font that could not be created.
    if (!count)
        count = eng::Label::createWithSystemFont("", "", 24);
    if (count) {
        count->setColor(widget::rgbOf(in.colour(schema::kCountColour, 0xFFFFFFFF)));
        count->setPosition(float(in.integer(schema::kCountX)), float(in.integer(schema::kCountY)));
        addChild(count, 2);
        count_ = count;
    }
    const eng::Size& size = getContentSize();
    auto* cover = eng::LayerColor::create(eng::Rgba(0, 0, 0, kCoverOpacity), size.width, size.height);
    cover->setIgnoreAnchorPointForPosition(false);
    // The cover is anchored at its bottom middle and stands on the button's lower edge, so scaling
    // its height down lowers the top edge. With a centred anchor it would shrink from both ends.
    cover->setAnchorPoint({0.5f, 0});
    cover->setPosition(0, -size.height / 2);
    // Zero height hides the cover until a cool-down starts.
    cover->setScaleY(0);
    addChild(cover, 1);
    cover_ = cover;
    return true;
}

void UISkillButton::setCount(int count) {
    if (eng::Label* label = count_.get())
        label->setString(std::to_string(count));
}

void UISkillButton::startCooldown(float seconds) {
    eng::LayerColor* cover = cover_.get();
    if (!cover)
        return;
    // A restart drops the action still running; otherwise two actions would drive the same scale,
    // and the button would stay blocked until the longer one ended.
    cover->stopActionByTag(kCooldownTag);
    cover->setScaleY(1);
    auto* action = eng::ScaleTo::create(seconds, 1, 0);
    action->setTag(kCooldownTag);
    cover->runAction(action);
}

bool UISkillButton::isCoolingDown() const {
    eng::LayerColor* cover = cover_.get();
    return cover && cover->getActionByTag(kCooldownTag) != nullptr;
}

bool UISkillButton::onPress(eng::Touch* touch) {
    return !isCoolingDown() && UIButton::onPress(touch);
}

} // namespace zq
