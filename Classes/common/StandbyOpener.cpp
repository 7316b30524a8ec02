/*
 * Pops up the dialog by name and passes it to the installed initialiser; a null form skips that
 * step.
 */
#include "Classes/common/StandbyOpener.h"

#include "Classes/zormCore/component/ui/UIManager.h"

namespace zorm::standby {

Init& initSlot() {
    static Init slot;
    return slot;
}

zq::UIBase* open(int level, int mode) {
    zq::UIBase* form = zq::UIManager::getInstance().popUpFormByName(kForm, false);
    if (form && initSlot())
        initSlot()(form, level, mode);
    return form;
}

} // namespace zorm::standby
