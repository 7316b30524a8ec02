/*
 * Gives both buttons of the introduction the same tap action: the panel flies to the position the
 * map reports for its bottom notice. A button absent from the layout is skipped.
 */
#include "Classes/features/missions/UIFormTaskOp.h"

#include "Classes/map/UIFormMainMenu_B.h"
#include "engine/action/Actions.h"

namespace zorm {

bool UIFormTaskOp::init() {
    if (!UICustomBase::init())
        return false;
    initUI();
    return true;
}

void UIFormTaskOp::initUI() {
    for (const char* name : {"bt1", "bt2"}) {
        zq::UIBase* button = element(name);
        if (!button)
            continue;
        button->setTouchEndCallback([this](zq::UIBase* pressed) {
            // Input goes off before the lookups, so a second tap cannot start another flight even
            // when the map is not there.
            pressed->setEnableUserTouch(false);
            setTouchEnable(false);
            auto* map = zq::UIManager::getInstance().getFormByNameTo<UIFormMainMenu_B>(UIFormMainMenu_B::kForm);
            zq::UIBase* panel = element(kPanel);
            if (!map || !panel || !panel->getParent())
                return;
            // MoveTo works in the space of the panel's parent, so the map's point is converted
            // through that parent.
            const eng::Vec2 target = panel->getParent()->convertToNodeSpace(map->getBottomNoticePosition());
            panel->runAction(eng::EaseSineInOut::create(eng::MoveTo::create(kFlight, target)));
        });
    }
}

} // namespace zorm
