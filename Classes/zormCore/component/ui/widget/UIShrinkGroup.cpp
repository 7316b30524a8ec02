/*
 * Reveals a group's members one by one, driven by the frame update. play gathers and hides the
 * members and rewinds the counters; update then shows one member per step until next_ reaches the
 * end of the list. Before the first play the list is empty, so update does nothing. Members are
 * held weakly, so they may be destroyed during a run.
 */
#include "Classes/zormCore/component/ui/widget/UIShrinkGroup.h"

#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/action/Actions.h"

namespace zq {

namespace schema = ui_schema::UIShrinkGroup;

namespace {
constexpr float kPopSeconds = 0.15f;
}

bool UIShrinkGroup::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    widget::applyPrefix(this, in, -1, schema::kEnter, schema::kOut);
    const std::string order = in.text(schema::kOrder);
    // Splits the order at the bars: "a|b|c" gives three names. An empty text gives none, which
    // makes collect fall back to the children.
    for (std::size_t start = 0; !order.empty();) {
        const std::size_t bar = order.find('|', start);
        order_.push_back(order.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    sound_ = in.text(schema::kSound);
    // update takes the frame count modulo this step, so it must be at least 1.
    stepFrames_ = std::max(1, in.integer(schema::kStepFrames, 6));
    scale_ = in.decimal(schema::kScale, 0.8f);
    // The scale is a divisor in update, so zero and negative values fall back to the default.
    if (scale_ <= 0)
        scale_ = 0.8f;
    reference_ = in.text(schema::kReference);
    next_ = 0;
    scheduleUpdate();
    return true;
}

// Runs at each play, so children added since the last one are included. A listed name that matches
// no child is left out and takes no step.
void UIShrinkGroup::collect() {
    members_.clear();
    if (order_.empty()) {
        for (UIBase* child : getElementChildren())
            members_.emplace_back(child);
        return;
    }
    for (const auto& name : order_)
        if (UIBase* child = getChildByName(name))
            members_.emplace_back(child);
}

void UIShrinkGroup::onFormReadyLogic() {
    UIBase::onFormReadyLogic();
    if (reference_.empty())
        return;
    // Climbs to the topmost element above this one, stopping at the first parent that is not an
    // element, so that the reference is looked up from there and not among the group's own
    // children.
    UIBase* root = this;
    while (auto* parent = dynamic_cast<UIBase*>(root->getParent()))
        root = parent;
    UIBase* reference = root->getChildByName(reference_);
    if (reference && reference != this && getParent()) {
        const eng::Vec2 world = reference->getWorldPosition();
        eng::Vec2 local = getParent()->convertToNodeSpace(world);
        // Positions are in the parent's space, hence the conversion from world space; only the
        // height is taken over, and x stays as it was.
        local.x = getPosition().x;
        setPosition(local);
        setOriginalPosition(local);
    }
}

void UIShrinkGroup::play() {
    collect();
    for (auto& weak : members_)
        if (UIBase* member = weak.get())
            member->setVisible(false);
    frame_ = 0;
    next_ = 0;
}

void UIShrinkGroup::update(float) {
    if (next_ >= members_.size())
        return;
    // The first member appears on the first update after play, and with a step of 6 the next ones
    // follow 6 and 12 frames later. The pace counts frames, not seconds.
    if (frame_++ % stepFrames_ != 0)
        return;
    // The index moves on before the null check, so a destroyed member uses up its step without
    // stopping the run.
    UIBase* member = members_[next_++].get();
    if (!member)
        return;
    member->setVisible(true);
    // A scale of 0.8 starts the member at 1.25 times its size.
    member->setScale(1.0f / scale_);
    member->runAction(eng::ScaleTo::create(kPopSeconds, 1.0f));
    if (!sound_.empty())
        SoundManager::getInstance().playSound(sound_, false, 1.0f, nullptr);
}

} // namespace zq
