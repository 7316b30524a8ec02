#include "Classes/features/streak/UIFormStreakOp.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/StandbyOpener.h"

namespace zorm {

bool UIFormStreakOp::init() {
    if (!UICustomBase::init())
        return false;
    // The layout's click action closes the form; the handler only stops a second press.
    if (zq::UIBase* later = element(kLaterButton))
        later->setTouchEndCallback([later](zq::UIBase*) { later->setEnableUserTouch(false); });
    onTap(kPlayButton, [this] { play(); });
    return true;
}

void UIFormStreakOp::play() {
    if (zq::UIBase* button = element(kPlayButton))
        button->setEnableUserTouch(false);
    close();
    auto& levels = LevelManager::getInstance();
    if (levels.returnMode() == kNewestWonEntry && levels.lastLevelWon)
        return;
    standby::open(levels.getUnlockLevelId(), standby::kMainLevel);
}

} // namespace zorm
