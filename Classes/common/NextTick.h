#pragma once
// A call on the next tick that does nothing when its node is gone by then.
//
// Forms often finish a step on the next tick (after their own callback has returned, or once a removed pop-up has
// left the scene). The node may be destroyed meanwhile; the closure holds it weakly and is skipped then.

#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

#include <functional>
#include <utility>

namespace zorm {

// Runs fn on the next tick while owner is still alive; a null owner never runs it.
inline void nextTick(eng::Node* owner, std::function<void()> fn) {
    if (!owner || !fn)
        return;
    zq::Tools::pushFunctionToPlimoThread([weak = eng::Weak<eng::Node>(owner), fn = std::move(fn)] {
        if (weak.get())
            fn();
    });
}

} // namespace zorm
