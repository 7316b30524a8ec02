/*
 * Sends a pop-up off in one pass: a form already closing is left alone, touch goes off first so a
 * second tap cannot restart the flight, and the form closes even when no flight can be made.
 */
#include "Classes/features/pass/PassTipFlight.h"

#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"

namespace zorm::passflight {

void closeByFlight(zq::UICustomBase* form, const char* pressed) {
    if (!form || form->isClosing())
        return;
    if (zq::UIBase* button = form->element(pressed))
        button->setEnableUserTouch(false);
    form->setEnableUserTouch(false);
    zq::UIBase* panel = form->element(kPanel);
    auto* menu = dynamic_cast<UIFormMainMenu_B*>(zq::UIManager::getInstance().getFormByName(UIFormMainMenu_B::kForm));
    if (panel && menu && panel->getParent()) {
        // MoveTo works in the space of the panel's parent, so the notice's position is converted
        // into that space.
        const eng::Vec2 target = panel->getParent()->convertToNodeSpace(menu->getBottomNoticePosition());
        panel->runAction(eng::EaseOf<eng::EaseKind::SineInOut>::create(eng::MoveTo::create(kFlightSeconds, target)));
    }
    form->close();
}

} // namespace zorm::passflight
