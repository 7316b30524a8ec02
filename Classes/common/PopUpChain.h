#pragma once
// Opening a pop-up and going on when it has closed, one after another.
//
// "Closed" is the moment the form leaves the scene (a removed pop-up leaves the stack at once and the scene a tick
// later). A form that cannot be built counts as closed at once, so a missing layout never stalls the chain: the
// next step runs on the next tick.

#include "Classes/zormCore/component/ui/UIBase.h"

#include <functional>
#include <string>
#include <vector>

namespace zorm {

// Pops up the form and runs onClosed once it has closed; answers the form (null when it could not be built).
zq::UIBase* popUpThen(const std::string& form, bool blur, std::function<void()> onClosed);
// Runs onClosed once the given form has closed; a null form runs it on the next tick.
void whenClosed(zq::UIBase* form, std::function<void()> onClosed);
// Opens the forms one after another, each once the one before has closed, then runs done. Each form's opener, when
// given, fills it right after it opens.
struct ChainedPopUp {
    std::string form;
    bool blur = false;
    std::function<void(zq::UIBase*)> opened;
};
void popUpChain(std::vector<ChainedPopUp> forms, std::function<void()> done);

} // namespace zorm
