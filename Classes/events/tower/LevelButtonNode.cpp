/*
 * Builds one stage's stone and keeps its look, touch area and reward icon in step with the stage
 * table and the reward flags. create hands out an autoreleased node, and initWithLevelId builds
 * the control, then runs changeUIControl once with the icon shown for a reward not yet taken. Taps
 * go to the map form, which decides whether the explorer stands here. The control may be missing,
 * so its parts are looked up through part and tested for null.
 */
#include "Classes/events/tower/LevelButtonNode.h"

#include "Classes/common/CommonTools.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/events/tower/UIFormEvent.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIManager.h"

namespace zorm {

namespace {

// Super hard 3 looks like super hard 2.
constexpr int kHardestLook = 2;
// The reward icon sits small beside the stone.
constexpr float kIconScale = 0.5f;

} // namespace

LevelButtonNode* LevelButtonNode::create(int stage) {
    auto* node = new LevelButtonNode();
    if (!node->initWithLevelId(stage)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool LevelButtonNode::initWithLevelId(int stage) {
    // The range test comes first because stage - 1 is used as an index below; create turns the
    // failure into null.
    if (stage < 1 || stage > EventManager::kStages || !eng::Node::init())
        return false;
    stage_ = stage;
    control_ = zq::UIManager::getInstance().createUIControlByName(kLayout, kControl, true);
    if (control_) {
        control_->setVisible(true);
        control_->setPosition(eng::Vec2(0, 0));
        addChild(control_);
    }
    changeUIControl(!EventManager::getInstance().getEventStageRewardsPickFlag(stage - 1));
    return true;
}

zq::UIBase* LevelButtonNode::part(const char* name) const {
    return control_ ? control_->findChildByName(kLayout, name) : nullptr;
}

void LevelButtonNode::changeUIControl(bool showReward) {
    const EventManager::EventData data = EventManager::getInstance().getEventData(stage_ - 1);
    if (zq::UIBase* look = part(kLook))
        CommonTools::getInstance().changeAniAction(look, std::min(data.difficulty, kHardestLook), true);
    // The form is found by name at the tap, so the stone keeps no pointer to it.
    if (zq::UIBase* touch = part(kTouchArea))
        touch->setTouchEndCallback([stage = stage_](zq::UIBase*) {
            if (auto* form = zq::UIManager::getInstance().getFormByNameTo<UIFormEvent>(UIFormEvent::kForm))
                form->lvButtonClick(stage);
        });
    zq::UIBase* holder = part(kRewardHolder);
    if (!holder)
        return;
    holder->setVisible(showReward);
    if (showReward && data.rewardIcon.animation >= 0)
        if (zq::AniPlayer* icon = zq::AniPlayer::create(data.rewardIcon)) {
            icon->setScale(kIconScale);
            holder->addChild(icon);
            icon->setPosition(eng::Vec2(0, 0));
        }
}

// Hides the icon without touching the flag, which is set later when the reward is claimed.
void LevelButtonNode::setVisibleReward() {
    if (zq::UIBase* holder = part(kRewardHolder))
        holder->setVisible(false);
}

} // namespace zorm
