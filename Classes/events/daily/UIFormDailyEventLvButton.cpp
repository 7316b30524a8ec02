/*
 * Builds one step of the daily map out of two control trees and decides which of their parts show
 * and take touches. `create` builds both trees and hands over to `initWithLevelId`, which either
 * sets the final look at once or hides the step and schedules `appearStep`. A landed level step
 * goes through `initWithLevelId` a second time without `appear`, so both routes end in the same
 * look, while the chest finishes its landing by itself. The longer effects report through a `Done`
 * callback that still runs when a control or animation is missing, which keeps the map's chain of
 * steps moving.
 */
#include "Classes/events/daily/UIFormDailyEventLvButton.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PlayThen.h"
#include "Classes/common/StandbyOpener.h"
#include "Classes/events/daily/DailyEventMapManegr.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Actions.h"

#include <array>
#include <string>

namespace zorm {

namespace {

// Hidden at every rebuild: the step's own parts, then the map's parts of the shared box.
constexpr std::array<const char*, 24> kHidden = {"or2",  "bt1",  "bt2",  "bt3",  "or3",  "or4",  "or5",  "or9",
                                                 "or10", "or11", "or12", "or16", "or23", "or6",  "bt5",  "bt6",
                                                 "or17", "or18", "or19", "or20", "or21", "or24", "or25", "bt4"};
constexpr std::array<const char*, 3> kNumbers = {"tb2", "tb5", "tb6"};
constexpr float kAppearFirst = 0.2f, kAppearStep = 0.4f, kCompleteWait = 0.8f;
// The chest: one action back opens it for good, two back plays its opening, three back its landing.
constexpr int kChestStill = -1, kChestOpening = -2, kChestLanding = -3;
// The fifth button's completed look is two actions on.
constexpr int kHardDone = 2;
constexpr auto kLandSkeleton = "mapicon", kLandNode = "spine", kNormalLand = "normal_land", kHardLand = "hard_land";
constexpr auto kChestSound = "sounds/ui_dailyevent_giftbox.mp3", kLandSound = "sounds/ui_dailyevent_mapbase.mp3";

void sound(const char* path) {
    zq::SoundManager::getInstance().playSound(path, false, 1.0f, nullptr);
}

} // namespace

// Returns an autoreleased node, so the caller must add it to a parent to keep it. A control that
// cannot be built is skipped and its pointer stays null, which `part` allows for. The early
// `delete` is right because the node has not been autoreleased yet at that point.
UIFormDailyEventLvButton* UIFormDailyEventLvButton::create(int step, int current, bool appear) {
    auto* node = new UIFormDailyEventLvButton();
    if (!node->eng::Node::init()) {
        delete node;
        return nullptr;
    }
    // The daily parts lie under the map's box, so the ring is below the button.
    for (const char* name : {kOverlay, kControl}) {
        zq::UIBase* built = zq::UIManager::getInstance().createUIControlByName(kLayout, name, true);
        if (!built)
            continue;
        built->setVisible(true);
        built->setPosition(eng::Vec2(0, 0));
        node->addChild(built);
        (name == kControl ? node->control_ : node->overlay_) = built;
    }
    node->initWithLevelId(step, current, appear);
    node->autorelease();
    return node;
}

// Looks in the button box first and in the overlay second, so a name present in both resolves to
// the button box. The result is null when neither tree has the part, and callers have to check it.
zq::UIBase* UIFormDailyEventLvButton::part(const char* name) const {
    for (zq::UIBase* owner : {control_, overlay_})
        if (zq::UIBase* found = owner ? owner->findChildByName(kLayout, name) : nullptr)
            return found;
    return nullptr;
}

void UIFormDailyEventLvButton::hideAll() {
    for (const char* name : kHidden)
        if (zq::UIBase* e = part(name))
            e->setVisible(false);
}

// May run twice on one node: `appearStep` repeats it with the stored step and index once the
// landing is over. For that reason it starts by hiding the parts again and sets visibility afresh
// instead of relying on the earlier state.
bool UIFormDailyEventLvButton::initWithLevelId(int step, int current, bool appear) {
    step_ = step;
    current_ = current;
    hideAll();
    // The ring stays under a step once it has landed; the chest stands without one.
    if (zq::UIBase* ring = part(kLanding))
        ring->setVisible(!appear && step != kChestStep);
    if (appear) {
        if (zq::UIBase* chest = part(kChest))
            chest->setVisible(false);
        for (const char* name : kNumbers)
            if (zq::UIBase* label = part(name))
                label->setVisible(false);
        // The delay staggers the landings by step: step 1 starts after 0.2 s, step 5 after 0.2 + 4
        // × 0.4 = 1.8 s and the chest after 2.2 s. `active_` is not set on this path, so until a
        // level step has landed `setBtEnableUserTouch` has nothing to act on.
        runAction(eng::Sequence::create({eng::DelayTime::create(kAppearFirst + (step - 1) * kAppearStep),
                                         eng::CallFunc::create([this] { appearStep(); })}));
        return true;
    }
    auto& daily = DailyEventMapManegr::getInstance();
    if (step == kChestStep) {
        active_ = part(kChest);
        if (!active_)
            return true;
        active_->setVisible(true);
        // Before the chain reaches the chest, a tap previews the rewards. At index 6 touches are
        // off, as the map itself opens the chest.
        active_->setEnableUserTouch(current != kChestStep);
        // A chest just reached by a finished chain keeps its resting action, because `openBox`
        // counts its target from the current action. Moving it here as well would make the opening
        // play the wrong one.
        if (current == kChestStep && (!daily.justAdvanced || !daily.isChainDone()))
            CommonTools::getInstance().changeAniAction(active_, kChestStill, true);
        active_->setTouchEndCallback(
            [](zq::UIBase*) { zq::UIManager::getInstance().popUpFormByName(kRewardForm, true); });
        return true;
    }
    showLevel(current);
    active_ = part(step == kHardStep ? "bt2" : "bt1");
    if (active_) {
        active_->setVisible(step == current);
        active_->setEnableUserTouch(step == current);
        // The callback is attached even when this step is not the current one, since the map can
        // switch touches on later through `setBtEnableUserTouch`. The battle type has to be set
        // before the dialog opens, so that the level is treated as a daily one.
        active_->setTouchEndCallback([step](zq::UIBase*) {
            LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::Daily);
            standby::open(step, 0);
        });
    }
    // This must stay after `showLevel` and the button set-up: both would show the number and the
    // button again, which the closed state hides in favour of the lock part.
    if (step == daily.getUnLockLvNum() && LevelManager::getInstance().lastLevelWon)
        setOpenState(false);
    return true;
}

// Writes the step into all the number labels, because the normal and the hard look use different
// ones. With `current` 3 the numbers of steps 1 and 2 are hidden and those of 3 to 5 show; with 0
// they all show.
void UIFormDailyEventLvButton::showLevel(int current) {
    for (const char* name : kNumbers)
        if (auto* label = dynamic_cast<zq::UILabelBase*>(part(name))) {
            label->setString(step_);
            label->setVisible(step_ >= current);
        }
}

void UIFormDailyEventLvButton::appearStep() {
    if (step_ == kChestStep) {
        zq::UIBase* chest = part(kChest);
        if (!chest)
            return;
        chest->setVisible(true);
        chest->setEnableUserTouch(false);
        sound(kChestSound);
        // Touches and the preview callback come on only when the landing ends, so a tap cannot
        // interrupt it.
        moveAnimation(chest, kChestLanding, [chest] {
            chest->setEnableUserTouch(true);
            chest->setTouchEndCallback(
                [](zq::UIBase*) { zq::UIManager::getInstance().popUpFormByName(kRewardForm, true); });
        });
        return;
    }
    zq::UIBase* landing = part(kLanding);
    if (landing)
        landing->setVisible(true);
    zq::Spine* spine = landing ? zq::Spine::create(kLandSkeleton) : nullptr;
    auto next = [this] { initWithLevelId(step_, current_, false); };
    // Without a landing part, skeleton or animation entry the step skips the effect and takes its
    // final look on the next tick, rather than staying hidden.
    if (!spine) {
        nextTick(this, next);
        return;
    }
    landing->removeChildByName(kLandNode);
    spine->setName(kLandNode);
    spine->setPosition(eng::Vec2(0, 0));
    landing->addChild(spine);
    sound(kLandSound);
    auto entry = spine->setAnimation(0, step_ == kHardStep ? kHardLand : kNormalLand, false);
    if (!entry) {
        nextTick(this, next);
        return;
    }
    // The spine is removed a tick later because this listener runs from within the spine's own
    // animation; removing it here could destroy the object while it is still in use.
    spine->setTrackCompleteListener(entry, [this, spine, next](const auto&) {
        nextTick(this, [spine, next] {
            spine->removeFromParent();
            next();
        });
    });
}

// Plays the element's animation from `by` actions off its current one, once, then done.
void UIFormDailyEventLvButton::moveAnimation(zq::UIBase* element, int by, Done done) {
    zq::AniPlayer* player = CommonTools::getAnimation(element);
    if (!player || !player->getPlayer()) {
        nextTick(this, std::move(done));
        return;
    }
    const int target = player->getPlayer()->getActionID() + by;
    playOnceThen(player, target, std::move(done));
}

void UIFormDailyEventLvButton::setOpenState(bool open) {
    const bool hard = step_ == kHardStep;
    if (zq::UIBase* label = part(hard ? "tb5" : "tb2"))
        label->setVisible(open);
    if (zq::UIBase* button = part(hard ? "bt2" : "bt1"))
        button->setVisible(open);
    if (zq::UIBase* lock = part(kLock))
        lock->setVisible(!open);
}

void UIFormDailyEventLvButton::setBtEnableUserTouch(bool enable) {
    if (active_)
        active_->setEnableUserTouch(enable);
}

// `done` comes at different times: at once without animation, on the next tick when the mark is
// missing, and otherwise after a fixed 0.8 s that does not depend on the mark's own animation. The
// hard button's look moves two actions on with each call, so the map calls this once per finished
// step.
void UIFormDailyEventLvButton::showCompleteBlock(bool animate, Done done) {
    zq::UIBase* mark = part(kCompleted);
    if (!mark) {
        nextTick(this, std::move(done));
        return;
    }
    mark->setVisible(true);
    if (step_ == kHardStep)
        if (zq::UIBase* hard = part("bt2"))
            CommonTools::getInstance().changeAniAction(hard, kHardDone, true);
    if (!animate) {
        done();
        return;
    }
    runGameActionThen(mark, kCompleteAction, [] {});
    runAction(eng::Sequence::create({eng::DelayTime::create(kCompleteWait), eng::CallFunc::create(std::move(done))}));
}

void UIFormDailyEventLvButton::openBox(Done done) {
    zq::UIBase* chest = part(kChest);
    if (!chest) {
        nextTick(this, std::move(done));
        return;
    }
    chest->setVisible(true);
    chest->setEnableUserTouch(false);
    moveAnimation(chest, kChestOpening, std::move(done));
}

} // namespace zorm
