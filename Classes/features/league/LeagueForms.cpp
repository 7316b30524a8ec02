/*
 * Opens the league forms by name through the UI manager and passes a result form to the installed
 * initialiser, but only if the form really opened.
 */
#include "Classes/features/league/LeagueForms.h"

#include "Classes/zormCore/component/ui/UIManager.h"

namespace zorm::league {

InitResult& initResultSlot() {
    // Built on first use, so it can be filled during static initialisation in whatever order files
    // are set up.
    static InitResult slot;
    return slot;
}

zq::UIBase* openTable() {
    return zq::UIManager::getInstance().popUpFormByName(kTableForm, true);
}

zq::UIBase* openResult(int rank, int level) {
    zq::UIBase* form = zq::UIManager::getInstance().popUpFormByName(kResultForm, true);
    if (form && initResultSlot())
        initResultSlot()(form, rank, level);
    return form;
}

} // namespace zorm::league
