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
    // The function may stop this action, which would drop nothing it owns, but keep a copy so that it may even
    // replace the function object it runs from.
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
