/*
 * Looks both forms up by name through the UI manager; openResult runs the shared initialiser
 * before returning, provided the popup succeeded and the slot holds a function.
 */
#include "Classes/events/timed/ChallengeForms.h"

#include "Classes/zormCore/component/ui/UIManager.h"

namespace zorm::challenge {

InitResult& initResultSlot() {
    static InitResult slot;
    return slot;
}

zq::UIBase* openResult(int shells) {
    zq::UIBase* form = zq::UIManager::getInstance().popUpFormByName(kResultForm, false);
    if (form && initResultSlot())
        initResultSlot()(form, shells);
    return form;
}

zq::UIBase* openEntry() {
    return zq::UIManager::getInstance().popUpFormByName(kEntryForm, false);
}

} // namespace zorm::challenge
