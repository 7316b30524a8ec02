/*
 * Keeps the last state reported for each id; negative ids are ignored, and unknown ones read as
 * Released.
 */
#include "Classes/zormCore/component/ui/widget/ControlManager.h"

namespace zq {

void ControlManager::setButtonState(int id, ButtonState state, bool) {
    if (id >= 0)
        states_[id] = state;
}

ControlManager::ButtonState ControlManager::getButtonState(int id) const {
    auto it = states_.find(id);
    return it == states_.end() ? ButtonState::Released : it->second;
}

} // namespace zq
