/*
 * Builds the streak node from a layout control and fills its label, flame and bar from
 * StreakManager. init records the flame's starting action once; getStreakProgress can then be
 * called again whenever the streak changes.
 */
#include "Classes/features/streak/StreakShow.h"

#include "Classes/common/CommonTools.h"
#include "Classes/features/streak/StreakManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/core/Ref.h"

#include <algorithm>

StreakShow* StreakShow::create(bool big) {
    return eng::createAutoreleased<StreakShow>(big);
}

bool StreakShow::init(bool big) {
    if (!eng::Node::init())
        return false;
    control_ = zq::UIManager::getInstance().createUIControlByName(kLayout, kControl, true);
    if (control_) {
        control_->setVisible(true);
        control_->setPosition({0, 0});
        addChild(control_);
        // Must be read before getStreakProgress changes the action, since the stages are counted
        // from it.
        if (zq::AniPlayer* player = zorm::CommonTools::getAnimation(control_->getChildByName(kFlame)))
            baseAction_ = player->getPlayer()->getActionID();
    }
    getStreakProgress(big);
    return true;
}

void StreakShow::getStreakProgress(bool big) {
    // Without the control the node still exists, but stays empty.
    if (!control_)
        return;
    const int n = StreakManager::getInstance().streak();
    const int stage = std::min(n, StreakManager::kFullStreak);
    if (auto* label = control_->getChildByName<zq::UILabelBase>(kCount))
        label->setString(n);
    if (zq::UIBase* flame = control_->getChildByName(kFlame)) {
        if (zq::AniPlayer* player = zorm::CommonTools::getAnimation(flame))
            player->getPlayer()->setPlayState(zq::AniPlayState::Loop, true);
        // With a base action of 10, a streak of 2 plays action 12 when big and 5 when small. The
        // stage stops at 3, while the label shows the full number.
        zorm::CommonTools::getInstance().changeAniAction(flame, baseAction_ + stage - (big ? 0 : kSmallOffset), false);
    }
    if (auto* bar = control_->getChildByName<zq::UIProgressBar>(kBar))
        bar->setPercent(static_cast<float>(stage), static_cast<float>(StreakManager::kFullStreak), true);
}
