#pragma once
// The input mapper: buttons bound to a mapper id report their state here, so code can ask "is button 3 held?"
// without holding the button. Nothing in this game binds a button, but layouts may.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <map>

namespace zq {

class ControlManager : public SingletonT<ControlManager> {
    friend class SingletonT<ControlManager>;

public:
    enum class ButtonState : int { Released = 0, Pressed = 1, Held = 2, Cancelled = 3, Double = 4 };

    // With `fromTouch`, the state came from a touch on the button (the only source there is).
    void setButtonState(int id, ButtonState state, bool fromTouch);
    // Released for an id never reported.
    ButtonState getButtonState(int id) const;
    void clear() { states_.clear(); }

private:
    ControlManager() = default;
    std::map<int, ButtonState> states_;
};

} // namespace zq
