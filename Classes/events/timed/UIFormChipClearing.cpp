/*
 * Plays the end of a timed level as a chain of timed actions around a draw that is already
 * settled. initUI draws and saves the chips, the first press runs the gift and builds a cell for
 * each drawn kind, and runChipsActs launches the chips until cell 0 hands over to settleRow. That
 * reopens the button, and the second press goes to collectClips and then leave. The timings depend
 * on each other, so changing one delay can put the cells out of step.
 */
#include "Classes/events/timed/UIFormChipClearing.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/events/timed/ChallengeEventManager.h"
#include "Classes/events/timed/ChallengeForms.h"
#include "Classes/net/DcUtil.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace zorm {
namespace {

enum GiftAction : int { kGiftOpenIdle = 1, kGiftDrop = 2, kGiftShake = 3, kGiftOpen = 4, kGiftEmpty = 5, kChipOut = 6 };
// The chip of kind k leaves the gift as the gift's action k - 27 (33 -> 6, ..., 37 -> 10).
constexpr int kChipActionOffset = 27;
constexpr float kFirstPressSparkle = 0.5f;
constexpr float kLandSoundAfter = 0.33f;
constexpr float kChipRise = 0.2333f;
constexpr float kChipRiseExtra = 46;
constexpr float kCellFade = 0.1667f;
constexpr float kChipShowAfter = 0.5f;
constexpr float kBarRun = 0.5f;
constexpr float kPushAfter = 0.6667f;
constexpr float kPushMove = 0.05f;
// Has to equal kPushMove: launches then follow each other at the same period as the push steps in
// launchChip, and the cells already out move at the same moment.
constexpr float kCellGap = 0.05f;
constexpr float kParticleAfter = 0.8f;
constexpr float kLandSoundDelay = 0.2f;
constexpr float kRowMove = 0.3f;
constexpr float kLeaveAfterCollect = 1.0f;
constexpr float kBarFull = 100;
constexpr std::size_t kRowBounceFrom = 3;

void playSound(const char* path) {
    zq::SoundManager::getInstance().playSound(path, false, 1.0f, nullptr);
}

// Stops at a full bar: 7 chips give 70, and 12 give 100 rather than 120.
float barPercent(int chips) {
    return std::min(kBarFull, chips * kBarFull / ChallengeEventManager::kChipsPerReward);
}

// Runs the bar from where it is to `percent` over the time.
eng::FiniteTimeAction* barTo(zq::UIProgressBar* bar, float percent, float seconds) {
    // The start value is read when the action is created, not when it runs, so create it at the
    // moment the bar should start moving.
    return eng::ActionFloat::create(seconds, bar->getPercent(), percent,
                                    [bar](float value) { bar->setPercent(value, true); });
}

void addParticle(eng::Node* parent, const char* group, eng::Vec2 at) {
    if (!parent)
        return;
    if (auto* node = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(group)) {
        node->setPosition(at);
        parent->addChild(node);
    }
}

} // namespace

bool UIFormChipClearing::init() {
    if (!UICustomBase::init())
        return false;
    // initActTime: the lengths of the gift's first six actions.
    actionTimes_ = {0, 1.f / 3, 0.8333f, 0.7333f, 0.5f, 0.5f, 1.0667f};
    zq::UIBase* list = element(kChipList);
    // These distances tell settleRow how far to move the list. Without the marker or the list, the
    // header's defaults of 200 and 20 stay.
    if (zq::UIBase* mark = element(kListMark); mark && list) {
        offsetX_ = std::abs(mark->getPositionX() - list->getPositionX());
        offsetY_ = std::abs(mark->getPositionY() - list->getPositionY());
    }
    // This cell is created just to be measured. Its width plus the list's item margin makes one
    // slot, the unit of the row's sideways steps.
    if (zq::UIBase* cell = zq::UIManager::getInstance().createUIControlByName(kForm, kCell))
        cellWidth_ = cell->getContentSize().width;
    if (auto* listView = dynamic_cast<zq::UIListView*>(list))
        margin_ = listView->getItemMargin();
    // Paired with setMusicResume in onExit.
    zq::SoundManager::getInstance().setMusicPause();
    bridge::host().closeBanner();
    setText(kCountText, "x 0");
    onTap(kButton, [this] { press(); });
    return true;
}

void UIFormChipClearing::onExit() {
    zq::SoundManager::getInstance().setMusicResume();
    UICustomBase::onExit();
}

// Has to run before the first press, which reads count_ and drawn_. A negative count becomes 0.
void UIFormChipClearing::initUI(int count) {
    count_ = std::max(0, count);
    DcUtil::finishLevel(0, 0);
    // Groups results by tens: 37 shells report tt_mode_3.
    DcUtil::onEvent(fmt::format("tt_mode_{}", count_ / 10));
    auto& challenge = ChallengeEventManager::getInstance();
    drawn_ = challenge.randItemChips(count_);
    challenge.save();
    setText(kCountText, fmt::format("x {}", count_));
    show(kButton);
    show(kTapHint);
}

// An action outside the table lasts 0 seconds. Entry 0 is a filler, because the gift's actions
// count from 1.
float UIFormChipClearing::actionTime(int action) const {
    return action >= 0 && action < static_cast<int>(actionTimes_.size()) ? actionTimes_[action] : 0.f;
}

// Both presses arrive here, and firstPress_ tells them apart. Touch is shut before anything starts
// and stays shut until settleRow opens it again, so a quick double tap can neither cut the
// animation short nor exchange twice.
void UIFormChipClearing::press() {
    if (!touchable_)
        return;
    touchable_ = false;
    setTouchEnable(false);
    if (!firstPress_) {
        collectClips();
        return;
    }
    firstPress_ = false;
    hide(kRibbon);
    hide(kTapHint);
    hide(kRays);
    if (count_ > 0)
        scheduleOnce(
            [this](float) {
                addParticle(element(kSparkleLeft), "vip_xin", {0, 0});
                addParticle(element(kSparkleRight), "vip2_xin", {0, 0});
                playSound("sounds/ui_guide_glasshit.mp3");
            },
            kFirstPressSparkle, "sparkle");
    showChips(count_);
}

void UIFormChipClearing::showChips(int count) {
    if (zq::UIBase* holder = element(kGiftHolder)) {
        gift_ = zq::AniPlayer::create(kGift, kGiftDrop);
        if (gift_)
            holder->addChild(gift_);
    }
    if (count > 0) {
        runAniActs({kGiftDrop, kGiftShake}, [this] {
            zq::UIBase* list = element(kChipList);
            zq::UIBase* holder = element(kGiftHolder);
            // launchChip scales each chip's flight by this height, which stays 0 when either
            // element is absent.
            if (list && holder)
                listDistance_ = std::abs(list->getPositionY() - holder->getPositionY());
            auto* listView = dynamic_cast<zq::UIListView*>(list);
            auto& challenge = ChallengeEventManager::getInstance();
            for (const auto& [kind, n] : drawn_) {
                ClipInfo info;
                info.kind = kind;
                info.drawn = n;
                info.held = challenge.getChipNum(kind);
                // The held count already includes the draw, so the draw is taken off for the
                // starting display. With 12 held after drawing 5, the cell starts at 7 and
                // launchChip later raises it to 12.
                info.cell = createClipNode(kind, info.held - n);
                if (listView && info.cell)
                    listView->pushBackCustomItem(info.cell);
                clips_.push_back(info);
            }
            // The list has to place its cells now, since the loop below reads their positions.
            if (listView)
                listView->getListView()->forceDoLayout();
            // Every cell waits on the first slot; each arriving chip pushes the earlier ones along.
            for (std::size_t i = 0; i < clips_.size(); ++i)
                if (zq::UIBase* cell = clips_[i].cell) {
                    // Cell i goes back i slots here and launchChip pushes it forward i times, so
                    // it ends where the layout put it. With a slot of 110, cell 2 starts 220 to
                    // the left.
                    cell->setPositionX(cell->getPositionX() - static_cast<float>(i) * slotWidth());
                    clips_[i].position = cell->getPosition();
                }
            runChipsActs();
        });
        return;
    }
    runAniActs({kGiftDrop, kGiftShake, kGiftOpenIdle}, [this] {
        if (gift_)
            gift_->setVisible(false);
        leave();
    });
}

// Plays the actions one after another: each step waits for its action's length, then calls this
// method again with the rest of the list, and the end of the list calls `then`. For example,
// kGiftEmpty and kGiftOpenIdle take 0.5 + 0.3333 seconds together. The delays run on the form and
// not on the gift, so the chain goes on even when no gift was created.
void UIFormChipClearing::runAniActs(std::vector<int> actions, std::function<void()>&& then) {
    if (actions.empty()) {
        if (then)
            then();
        return;
    }
    const int action = actions.front();
    actions.erase(actions.begin());
    if (gift_)
        gift_->getPlayer()->setActionID(action, true);
    if (action == kGiftOpen)
        playSound("sounds/ui_gift_open.mp3");
    if (action == kGiftDrop) {
        if (zq::UIBase* shade = element(kGiftShade))
            shade->runOutAction();
        scheduleOnce([](float) { playSound("sounds/ui_gift_land.mp3"); }, kLandSoundAfter, "giftLand");
    }
    runAction(eng::Sequence::create(
        eng::DelayTime::create(actionTime(action)),
        eng::CallFunc::create([this, rest = std::move(actions), then = std::move(then)]() mutable {
            // Both captures are moved out, which needs the mutable lambda and leaves it good for
            // one run.
            runAniActs(std::move(rest), std::move(then));
        })));
}

// Builds a cell in its hidden starting state, for launchChip to reveal. `held` is the count before
// this draw. Returns null when the control cannot be created, and callers check for that.
zq::UIBase* UIFormChipClearing::createClipNode(ItemType kind, int held) {
    zq::UIBase* cell = zq::UIManager::getInstance().createUIControlByName(kForm, kCell);
    if (!cell)
        return nullptr;
    auto label = [cell](const char* name) {
        return dynamic_cast<zq::UILabelBase*>(cell->findChildByName(kForm, name));
    };
    if (auto* heldLabel = label(kCellHeld))
        heldLabel->setString(held);
    if (auto* gained = label(kCellGained))
        gained->setString("+ 0");
    if (auto* bar = dynamic_cast<zq::UIProgressBar*>(cell->findChildByName(kForm, kCellBar))) {
        // The bar has its own zero opacity, because launchChip fades it in separately, after the
        // cell.
        bar->setOpacity(0);
        bar->setPercent(barPercent(held), true);
    }
    if (zq::UIBase* chip = cell->findChildByName(kForm, kCellChip)) {
        // Kinds 33 to 37 become actions 0 to 4.
        CommonTools::getInstance().changeAniAction(chip, static_cast<int>(kind) - kFirstChip, true);
        chip->setVisible(false);
    }
    for (const char* mark : {kCellFull, kCellExchanged})
        if (zq::UIBase* node = cell->findChildByName(kForm, mark))
            node->setVisible(false);
    cell->setVisible(false);
    // Lets the cell's fade carry its children along.
    cell->setCascadeOpacityEnabled(true);
    cell->setOpacity(0);
    return cell;
}

// Launches the highest index first, because that cell has the furthest to travel along the row. A
// launch comes every 1.0667 + 0.3 + 0.05 = 1.4167 seconds: with three cells, cell 2 goes at 0,
// cell 1 at 1.4167 and cell 0 at 2.8333. An empty row settles immediately.
void UIFormChipClearing::runChipsActs() {
    const float pause = actionTime(kChipOut) + 0.3f;
    const int n = static_cast<int>(clips_.size());
    if (n == 0) {
        settleRow();
        return;
    }
    for (int j = 0; j < n; ++j) {
        const int index = n - 1 - j;
        // The index in the key gives each pending launch a name of its own.
        scheduleOnce([this, index](float) { launchChip(index); }, j * (pause + kCellGap), fmt::format("chip{}", index));
    }
}

// Sends one chip up from the gift and gives its cell a timeline that reveals it, fills it and
// moves it along as later chips arrive. The flying chip and the cell run separately and are
// matched by their timings alone.
void UIFormChipClearing::launchChip(int index) {
    ClipInfo& info = clips_[index];
    const float pause = actionTime(kChipOut) + 0.3f;
    zq::UIBase* holder = element(kGiftHolder);
    if (holder)
        if (zq::AniPlayer* chip = zq::AniPlayer::create(kGift, static_cast<int>(info.kind) - kChipActionOffset)) {
            // The chip starts a third of the way up and rises the other two thirds plus 46: with a
            // distance of 300 it goes from 100 to 346. It then waits out the rest of its action
            // before it is removed.
            chip->setPosition({0, listDistance_ / 3});
            holder->addChild(chip, 1);
            chip->runAction(
                eng::Sequence::create(eng::MoveBy::create(kChipRise, {0, listDistance_ * 2 / 3 + kChipRiseExtra}),
                                      eng::DelayTime::create(std::max(0.f, actionTime(kChipOut) - kChipRise)),
                                      eng::Hide::create(), eng::RemoveSelf::create()));
        }
    if (gift_)
        gift_->getPlayer()->setActionID(kGiftOpen, true);
    playSound("sounds/ui_gift_open.mp3");
    zq::UIBase* cell = info.cell;
    if (!cell)
        return;
    // Taken now, while the cell still waits in the first slot. The particles appear there after
    // 0.8 seconds, before the cell's first push at about 1.07.
    eng::Vec2 landing = CommonTools::positionIn(this, cell);
    runAction(eng::Sequence::create(
        eng::DelayTime::create(kParticleAfter),
        eng::CallFunc::create([this, landing] { addParticle(this, "tl_item_land", landing); }),
        eng::DelayTime::create(kLandSoundDelay), eng::CallFunc::create([] { playSound("sounds/ui_item_land.mp3"); })));
    auto* bar = dynamic_cast<zq::UIProgressBar*>(cell->findChildByName(kForm, kCellBar));
    zq::UIBase* chipPicture = cell->findChildByName(kForm, kCellChip);
    const int held = info.held;
    // The cell appears once its chip has risen, at 0.2333 seconds, and is opaque at 0.4. The held
    // count changes and the bar starts at that point; the chip picture follows at 0.9, shortly
    // before the flying chip hides at 1.0667.
    std::vector<eng::FiniteTimeAction*> steps{
        eng::DelayTime::create(kChipRise), eng::Show::create(), eng::FadeIn::create(kCellFade),
        eng::CallFunc::create([cell, bar, chipPicture, held] {
            if (chipPicture)
                chipPicture->runAction(
                    eng::Sequence::create(eng::DelayTime::create(kChipShowAfter), eng::Show::create()));
            if (bar)
                bar->runAction(eng::Spawn::create(eng::FadeIn::create(kBarRun), barTo(bar, barPercent(held), kBarRun)));
            if (auto* label = dynamic_cast<zq::UILabelBase*>(cell->findChildByName(kForm, kCellHeld)))
                label->setString(held);
            if (held >= kChipsPerReward)
                if (zq::UIBase* full = cell->findChildByName(kForm, kCellFull))
                    full->setVisible(true);
        }),
        eng::DelayTime::create(kPushAfter)};
    // One push for each chip still to come: cell 2 moves twice, cell 0 not at all. A push and its
    // pause last 1.4167 seconds, the launch spacing, so the first slot is free before the next
    // chip sets off.
    for (int k = 0; k < index; ++k) {
        steps.push_back(eng::MoveBy::create(kPushMove, {slotWidth(), 0}));
        steps.push_back(eng::DelayTime::create(pause));
    }
    // Cell 0 is launched last, so the end of its timeline is the end of the whole flight.
    if (index == 0)
        steps.push_back(eng::CallFunc::create([this] { settleRow(); }));
    cell->runAction(eng::Sequence::create(steps));
}

// The last chip has landed: the gift empties and the row comes to rest under the ribbon.
void UIFormChipClearing::settleRow() {
    runAniActs({kGiftEmpty, kGiftOpenIdle}, [this] {
        zq::UIBase* list = element(kChipList);
        const std::size_t n = clips_.size();
        // Up to three cells are centred on the first slot by moving the list back half the row's
        // span: three cells move one slot, a single cell stays. Longer rows move by offsetX_
        // instead. The test on n keeps the unsigned n - 1 from wrapping at 0.
        const float left = n > kRowBounceFrom ? offsetX_ : slotWidth() * static_cast<float>(n ? n - 1 : 0) / 2;
        if (auto* listView = dynamic_cast<zq::UIListView*>(list))
            listView->setBounceEnabled(n > kRowBounceFrom);
        auto done = eng::CallFunc::create([this] {
            if (zq::UIBase* ribbon = element(kRibbon)) {
                ribbon->setVisible(true);
                ribbon->runEnterAction();
            }
        });
        auto rest = eng::CallFunc::create([this] {
            if (gift_)
                gift_->setVisible(false);
            show(kButton);
            setText(kButtonText, "Collect");
            show(kLandedText);
            // firstPress_ is false by now, so the press allowed here goes to collectClips.
            touchable_ = true;
            setTouchEnable(true);
        });
        // With no list there is nothing to move, but the ribbon and the button still have to
        // appear for the second press.
        if (!list) {
            runAction(eng::Sequence::create(done, rest));
            return;
        }
        list->runAction(eng::Sequence::create(eng::MoveBy::create(kRowMove, {-left, 0}), done,
                                              eng::MoveBy::create(kRowMove, {0, -offsetY_}), rest));
    });
}

// Works on everything held, so chips from earlier levels count too. With 23 of a kind there are
// two exchanges, the held label drops to 3, the bar runs to 30 and the gain reads "+ 2".
void UIFormChipClearing::collectClips() {
    auto& challenge = ChallengeEventManager::getInstance();
    for (ClipInfo& info : clips_) {
        // Counted before the loop, since each exchange uses up chips and would shift a limit read
        // inside it.
        const int exchanges = challenge.getChipNum(info.kind) / kChipsPerReward;
        for (int i = 0; i < exchanges; ++i)
            challenge.exchange(info.kind);
        const int left = challenge.getChipNum(info.kind);
        // The exchanges are done by now, so a missing cell costs only the display.
        if (!info.cell)
            continue;
        if (auto* bar = dynamic_cast<zq::UIProgressBar*>(info.cell->findChildByName(kForm, kCellBar)))
            bar->runAction(barTo(bar, static_cast<float>(left % kChipsPerReward) * 10, kBarRun));
        if (auto* label = dynamic_cast<zq::UILabelBase*>(info.cell->findChildByName(kForm, kCellHeld)))
            label->setString(left);
        if (auto* label = dynamic_cast<zq::UILabelBase*>(info.cell->findChildByName(kForm, kCellGained)))
            label->setString(fmt::format("+ {}", exchanges));
        if (zq::UIBase* full = info.cell->findChildByName(kForm, kCellFull))
            full->setVisible(false);
        if (exchanges > 0)
            if (zq::UIBase* mark = info.cell->findChildByName(kForm, kCellExchanged)) {
                mark->setVisible(true);
                mark->runEnterAction();
            }
    }
    challenge.save();
    // The bars run for 0.5 seconds, so this delay lets them finish before the form moves on.
    scheduleOnce(
        [this](float) {
            hide(kRibbon);
            leave();
        },
        kLeaveAfterCollect, "leave");
}

// Reached after the second press, or straight from showChips when no shell was broken.
void UIFormChipClearing::leave() {
    if (count_ == 0)
        close();
    if (ChallengeEventManager::getInstance().surplusEnterTimes() <= 0) {
        play::enterToNextScene([] { play::setGameState(play::State::Map); }, play::NextScene::Map);
        return;
    }
    challenge::openEntry();
}

} // namespace zorm
