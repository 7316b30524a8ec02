#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace eng {

void Show::update(float) {
    if (target_)
        target_->setVisible(true);
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Hide::update(float) {
    if (target_)
        target_->setVisible(false);
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

void ToggleVisibility::update(float) {
    if (target_)
        target_->setVisible(!target_->isVisible());
}

void RemoveSelf::update(float) {
    if (target_)
        target_->removeFromParentAndCleanup(cleanup_);
}

void Place::update(float) {
    if (target_)
        target_->setPosition(position_);
}

void CallFunc::update(float) {
    if (!fn_)
        return;
    // Call a copy: the function may destroy the node, and with it this action and the function object itself.
    auto fn = fn_;
    fn();
}

void CallFuncN::update(float) {
    if (!fn_ || !target_)
        return;
    auto fn = fn_;
    fn(target_);
}

} // namespace eng
