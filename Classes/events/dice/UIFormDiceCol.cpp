/*
 * Shows the points won in a level flying to the dice bar, then counts the bar up and closes the
 * form. The numbers are all worked out in init; after that each stage starts the next: the lead
 * icon launches the extras, its landing starts the count, and the end of the count closes the
 * form. The saved total already holds the new points, so the animation replays a change that has
 * been made. If the count passes a full die, the bar starts again from zero.
 */
#include "Classes/events/dice/UIFormDiceCol.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/action/Actions.h"
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace zorm {
namespace {

constexpr int kPointItem = 40;
constexpr const char* kIconParticle = "itemget2";
constexpr const char* kDieParticle = "xbs_xyc_b";
constexpr const char* kLandSound = "sounds/dice_col.mp3";
constexpr const char* kRefreshDiceCounter = "RefreshActivityPropgressBar";
constexpr float kPanelDrop = 35;
constexpr float kFlightDelay = 0.1f;
constexpr float kFadeIn = 0.1f;
constexpr float kPop = 0.3f;
constexpr float kPopScale = 1.3f;
constexpr float kHold = 0.4f;
constexpr float kStagger = 0.15f;
constexpr float kFlight = 0.85f;
constexpr float kShrinkAfter = 0.7f;
constexpr float kShrink = 0.15f;
constexpr float kShrinkScale = 0.6f;
// The lead icon lands 1.75 seconds after the start, plus the stagger, so the fade begins about a
// quarter of a second after the landing.
constexpr float kFadeAfter = 2.0f;
constexpr float kFadeOut = 0.2f;
constexpr float kCountDelay = 0.4f;
constexpr float kCloseAfterDie = 1.2f;
// The lead icon is drawn above the extras.
constexpr int kFirstZ = 1100;
constexpr int kExtraZ = 1000;

// The dice point's icon with its sparkle; an empty node stands in when the art is missing, so the flight (and the
// count that waits for it) still runs.
eng::Node* pointIcon() {
    eng::Node* icon = nullptr;
    const auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    if (const Item* row = items ? items->getItemByType(kPointItem) : nullptr)
        if (row->flyAnim.size() >= 2 && row->flyAnim[0] >= 0)
            icon = zq::AniPlayer::create(zq::AnimationID(row->flyAnim[0], row->flyAnim[1]));
    if (!icon)
        icon = eng::Node::create();
    if (auto* sparkle = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kIconParticle))
        icon->addChild(sparkle, -1);
    // Lets the fade-in of the icon reach the sparkle attached to it.
    icon->setCascadeOpacityEnabled(true);
    return icon;
}

} // namespace

bool UIFormDiceCol::init() {
    if (!UICustomBase::init())
        return false;
    auto& dice = Activity2Manager::getInstance();
    total_ = dice.getActivityTarget(ActivityType_Dice);
    // Must be read before the next line clears it; the clearing keeps these points from being
    // shown again by a later form.
    collected_ = dice.getLevelAddTarget(ActivityType_Dice);
    dice.cleraLevelTarget(ActivityType_Dice);

    if (dice.AvtivityIsOpen(ActivityType_Dice))
        if (zq::UIBase* panel = element(kPanel)) {
            // Hidden until it has been moved, so the player does not see it jump down.
            panel->setVisible(false);
            nextTick(panel, [panel] {
                panel->setPositionY(panel->getPositionY() - kPanelDrop);
                panel->setVisible(true);
            });
        }
    // Rebuilds the state before the level. With a total of 103 and 8 collected, before is 95: the
    // bar starts at 45, fills to 50 because 3 is less than 45, and later runs from 0 to 3. The
    // dice go from 1 to 2, so newDie_ is set.
    const int before = std::max(0, total_ - collected_);
    const int start = before % kPointsPerDie;
    final_ = total_ % kPointsPerDie;
    target_ = final_ < start ? kPointsPerDie : final_;
    newDie_ = before / kPointsPerDie != total_ / kPointsPerDie;
    shown_ = static_cast<float>(start);
    setText(kPointsLabel, start);
    if (auto* bar = element<zq::UIProgressBar>(kBar))
        bar->setPercent(static_cast<float>(start), kPointsPerDie, true);
    hide(kNewDieLabel);
    hide(kCollectedLabel);
    // One icon per point, the lead icon being the first, up to the limit. With nothing collected
    // the lead icon still flies, since the count and the closing depend on it.
    extraIcons_ = collected_ < kMostExtraIcons + 1 ? std::max(0, collected_ - 1) : kMostExtraIcons;
    scheduleOnce([this](float) { flyIcons(); }, kFlightDelay, "flyPoints");
    return true;
}

void UIFormDiceCol::flyIcons() {
    flyIcon(0, true);
    // Each extra icon delays the lead by 0.15 seconds, so the fade waits just as much longer.
    if (zq::UIBase* faded = element(kFadedDuringFlight))
        faded->runAction(eng::Sequence::create(eng::DelayTime::create(kFadeAfter + extraIcons_ * kStagger),
                                               eng::FadeOut::create(kFadeOut)));
}

// The lead icon pops up, sends off the extras and flies last; its landing starts the count. An
// extra only waits its turn, flies and removes itself, so the call from within does not go any
// deeper.
void UIFormDiceCol::flyIcon(int index, bool first) {
    zq::UIBase* from = element(kFlightStart);
    zq::UIBase* to = element(kFlightEnd);
    eng::Node* icon = pointIcon();
    const eng::Vec2 start = CommonTools::positionIn(this, from);
    const eng::Vec2 end = CommonTools::positionIn(this, to);
    icon->setPosition(start);
    icon->setOpacity(0);
    addChild(icon, first ? kFirstZ : kExtraZ);
    const eng::Vec2 control = CommonTools::arcControl(start, end);
    // The shrink waits 0.7 and takes 0.15 seconds, so it ends together with the flight of 0.85.
    auto* flight = eng::Spawn::create(
        eng::EaseOf<eng::EaseKind::SineOut>::create(eng::BezierTo::create(kFlight, {control, control, end})),
        eng::Sequence::create(eng::DelayTime::create(kShrinkAfter), eng::ScaleTo::create(kShrink, kShrinkScale)));
    auto* land =
        eng::CallFunc::create([] { zq::SoundManager::getInstance().playSound(kLandSound, false, 1.0f, nullptr); });
    if (!first) {
        icon->setScale(kPopScale);
        // Extra number 2 leaves after 0.3 seconds; number 0 leaves at once.
        icon->runAction(eng::Sequence::create(eng::DelayTime::create(index * kStagger), eng::FadeIn::create(kFadeIn),
                                              flight, land, eng::RemoveSelf::create()));
        return;
    }
    icon->setScale(0);
    auto* extras = eng::CallFunc::create([this] {
        for (int i = 0; i < extraIcons_; ++i)
            flyIcon(i, false);
    });
    auto* counted = eng::CallFunc::create([this] { startProgress(); });
    // The wait before the flight is one stagger longer than that of the last extra. The lead
    // therefore lands 0.15 seconds after it, and the count starts when all icons are in. With no
    // extras the wait is zero.
    icon->runAction(
        eng::Sequence::create({eng::FadeIn::create(kFadeIn),
                               eng::EaseOf<eng::EaseKind::BounceOut>::create(eng::ScaleTo::create(kPop, kPopScale)),
                               eng::DelayTime::create(kHold), extras, eng::DelayTime::create(extraIcons_ * kStagger),
                               eng::FadeIn::create(kFadeIn), flight, land, counted, eng::RemoveSelf::create()}));
}

void UIFormDiceCol::startProgress() {
    setText(kCollectedLabel, collected_);
    if (zq::UIBase* label = element(kCollectedLabel)) {
        label->setVisible(true);
        label->runEnterAction();
    }
    // Repeats until finish removes it; the delay leaves a moment between the landing and the first
    // step.
    schedule([this](float) { progressTick(); }, kTick, eng::Scheduler::kRepeatForever, kCountDelay, kProgressTimer);
}

// Each tick moves the bar by one step while it stays within the target. The first step past it
// either starts the bar again for a new die or ends the count.
void UIFormDiceCol::progressTick() {
    if (finished_)
        return;
    shown_ += kStep;
    auto* bar = element<zq::UIProgressBar>(kBar);
    if (shown_ <= kPointsPerDie && shown_ <= static_cast<float>(target_)) {
        if (bar)
            bar->setPercent(shown_, kPointsPerDie, true);
        setText(kPointsLabel, static_cast<int>(shown_));
        return;
    }
    if (newDie_) {
        // A die was completed: the bar starts again from 0 towards what is left over.
        newDie_ = false;
        shown_ = 0;
        target_ = final_;
        if (bar)
            bar->setPercent(0, kPointsPerDie, true);
        setText(kPointsLabel, 0);
        if (zq::UIBase* holder = element(kDieParticleHolder))
            if (auto* burst = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kDieParticle)) {
                burst->setPosition({0, 0});
                holder->addChild(burst);
            }
        setText(kNewDieLabel, "+1");
        if (zq::UIBase* label = element(kNewDieLabel)) {
            label->setVisible(true);
            label->runEnterAction();
        }
        // Tells finish to leave time for the burst and the label. The timer goes on, and when
        // nothing is left over, as with a total of 100, the next tick already ends the count.
        dieShown_ = true;
        return;
    }
    finish();
}

void UIFormDiceCol::finish() {
    finished_ = true;
    // The last step went past the target, so the bar is set to the exact value.
    if (auto* bar = element<zq::UIProgressBar>(kBar))
        bar->setPercent(static_cast<float>(target_), kPointsPerDie, true);
    setText(kPointsLabel, final_);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kRefreshDiceCounter, false);
    unschedule(kProgressTimer);
    // With a new die the form stays 1.2 seconds longer. Otherwise it closes on the next tick, not
    // from inside the timer's own callback.
    if (dieShown_)
        scheduleOnce([this](float) { close(); }, kCloseAfterDie, "closeAfterDie");
    else
        nextTick(this, [this] { close(); });
}

} // namespace zorm
