/*
 * Lets the player start one spin, free or after a video, and pays it out when the wheel has
 * stopped. init() fills the sectors and binds the buttons; a tap or the video's refresh call leads
 * to startSpin(), which locks the buttons and calls spin(). There the sector and its prizes are
 * fixed before the wheel turns, and a timer then runs customUpdate(), which continues the level or
 * grants the prizes and closes the form. spinning_ and spun_ together keep a second spin from
 * starting.
 */
#include "Classes/features/wheel/UIFormTurntable.h"

#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/common/RewardClaim.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/features/wheel/ActionEaseTurnTable.h"
#include "Classes/net/Analytics.h"
#include "Classes/net/DcUtil.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

namespace zorm {

namespace {

constexpr auto kSpinSound = "sounds/spin_sound.mp3";
constexpr auto kEndTimer = "revivalWheelEnd";

const RDTurntable* wheelTable() {
    return RunDataManager::getInstance().getRunData<RDTurntable>(RunDataManager::TURNTABLE);
}

const Item* itemOf(ItemType kind) {
    auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    return items ? items->getItemByType(kind) : nullptr;
}

std::string holderName(int sector) {
    return fmt::format("or{}", sector + UIFormTurntable::kFirstSectorHolder);
}

std::string hoursAndDays(int64_t seconds) {
    return TimeSystem::formatTime(static_cast<int>(seconds), true, false, false, false, true);
}

} // namespace

UIFormTurntable::~UIFormTurntable() = default;

bool UIFormTurntable::init() {
    if (!UICustomBase::init())
        return false;
    // Without the check, a second call of this refresh would start another spin over the running
    // one.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kVideoResult, this, [this] {
        if (spinning_ || spun_)
            return;
        trackEventToJava("revivalspin_video", "action,success");
        trackEventToJava("video", "action,revival_success");
        startSpin(false);
    });
    eng::random::srand48(static_cast<long>(eng::clock::nowSeconds()));
    wheel_ = element(kWheel);
    buildSectors();
    now_ = static_cast<int>(eng::clock::nowSeconds());
    freeTime_ = GameData::getInstance().getFreeSpinTime();
    // freeTime_ is the moment the next free spin falls due; in that very second the spin is not
    // yet free.
    free_ = now_ > freeTime_;
    bindButtons();
    return true;
}

void UIFormTurntable::buildSectors() {
    const RDTurntable* table = wheelTable();
    auto& ui = zq::UIManager::getInstance();
    for (int i = 0; i < kSectors; ++i) {
        zq::UIBase* holder = element(holderName(i));
        const TurntableReward* row = table ? table->get(i) : nullptr;
        if (!holder || !row || row->rewards.empty())
            continue;
        zq::UIBase* label = ui.createUIControlByName(kForm, kSectorControl, true);
        if (!label)
            continue;
        const RewardInfo& first = row->rewards.front();
        label->setVisible(true);
        label->setPosition(0, 0);
        // Spreads the labels round the wheel against its turning direction: label 2 sits at -90,
        // and a turn of +90 brings it upright.
        label->setRotation(-kSectorDegrees * float(i));
        if (auto* count = label->getChildByName<zq::UILabelBase>(kSectorCount))
            count->setString(fmt::format("x{}", first.num));
        const Item* item = itemOf(first.item);
        // The label is itself the holder of the prize's icon.
        if (auto* icon = dynamic_cast<zq::UIAniBox*>(label); icon && item && item->flyAnim.size() >= 2)
            icon->setAnimationID(zq::AnimationID(item->flyAnim[0], item->flyAnim[1]));
        holder->addChild(label);
    }
}

void UIFormTurntable::bindButtons() {
    const bool video = bridge::host().hasRewardAd(kVideoPlacement);
    onTap(kDeclineButton, [this] {
        if (spinning_ || spun_)
            return;
        if (zq::UIBase* decline = element(kDeclineButton))
            decline->setEnableUserTouch(false);
        zq::UIManager::getInstance().popUpFormByName(kReviveOffer, false);
        close();
    });
    // Just one of the three shows: the free button goes before the video, and the idle one stands
    // in when neither is on offer.
    show(kIdleButton, !video && !free_);
    show(kFreeButton, free_);
    show(kVideoButton, video && !free_);
    if (video && !free_) {
        trackEventToJava("revivalspin_video", "action,show");
        trackEventToJava("video", "action,revival_show");
    }
    onTap(kFreeButton, [this] {
        if (spinning_ || spun_ || !free_)
            return;
        // The 48 hours run from now_, the moment the form opened, not from the tap. free_ stays
        // set; spinning_ and spun_ stop a second tap.
        GameData::getInstance().setFreeSpinTime(now_ + kFreeEverySeconds);
        startSpin(true);
    });
    onTap(kVideoButton, [this] {
        if (spinning_ || spun_)
            return;
        if (zq::UIBase* button = element(kVideoButton)) {
            button->setEnableUserTouch(false);
            button->setVisible(false);
        }
        if (zq::UIBase* idle = element(kIdleButton)) {
            idle->setVisible(true);
            idle->setEnableUserTouch(false);
        }
        trackEventToJava("revivalspin_video", "action,click");
        trackEventToJava("video", "action,revival_click");
        ADs::getInstance().showRewardADWithLoading(kVideoPlacement, kVideoId);
    });
    show(kFreeTime, !free_);
    show(kFreeCaption, !free_);
    // Stops at 0 if the free spin falls due while the form is open, as the difference would turn
    // negative.
    if (!free_)
        countdown(
            kFreeTime, [this] { return std::max<int64_t>(0, freeTime_ - eng::clock::nowSeconds()); }, hoursAndDays);
}

// Counts 0, 1 and 2 take the guided branch and ignore the weights: an odd draw gives sector 6, an
// even one sector 2.
int UIFormTurntable::drawSector(int spinCount, const std::vector<int>& weights) {
    if (spinCount < kGuidedSpins)
        return eng::random::lrand48() % 2 == 1 ? kGuidedSectorOdd : kGuidedSectorEven;
    long total = 0;
    for (int weight : weights)
        total += weight;
    if (total <= 0)
        return 0;
    long r = eng::random::lrand48() % total;
    for (int j = 0; j < static_cast<int>(weights.size()); ++j) {
        if (r <= weights[static_cast<std::size_t>(j)])
            return j;
        r -= weights[static_cast<std::size_t>(j)];
    }
    return 0;
}

// The result is five full turns plus 45 degrees per sector: sector 2 gives 6 * -45 + 2160 = 1890,
// which is 1800 + 90 and undoes the -90 of its label.
float UIFormTurntable::angleFor(int sector) {
    return float(kSectors - sector) * -kSectorDegrees + float(kFullTurnsDegrees);
}

void UIFormTurntable::initRandomGiftWithPercent() {
    std::vector<int> weights;
    const RDTurntable* table = wheelTable();
    for (int i = 0; i < kSectors; ++i) {
        const TurntableReward* row = table ? table->get(i) : nullptr;
        weights.push_back(row ? row->value0 : 0);
    }
    sector_ = drawSector(GameData::getInstance().getSpinCount(), weights);
    angle_ = angleFor(sector_);
}

// The argument is kept in freeSpin_ for continueLevel(), which reports the kind of retry.
// spinning_ goes up before the turn, so the button and refresh handlers refuse from here on.
void UIFormTurntable::startSpin(bool free) {
    freeSpin_ = free;
    spinning_ = true;
    for (const char* name : {kFreeButton, kVideoButton})
        if (zq::UIBase* button = element(name)) {
            button->setEnableUserTouch(false);
            button->setVisible(false);
        }
    if (zq::UIBase* idle = element(kIdleButton)) {
        idle->setVisible(true);
        idle->setEnableUserTouch(false);
    }
    // Closing now would lose the prize of a spin already paid for.
    if (zq::UIBase* decline = element(kDeclineButton))
        decline->setEnableUserTouch(false);
    spin();
}

void UIFormTurntable::spin() {
    initRandomGiftWithPercent();
    const TurntableReward* row = wheelTable() ? wheelTable()->get(sector_) : nullptr;
    prizes_ = row ? row->rewards : std::vector<RewardInfo>{};
    zq::SoundManager::getInstance().playSound(kSpinSound, false, 1.0f, nullptr);
    // Without a wheel node there is nothing to turn, yet the spin has been spent, so the payout
    // still comes after the delay.
    if (!wheel_) {
        scheduleOnce([this](float) { customUpdate(); }, kEndDelay, kEndTimer);
        return;
    }
    // The turn is relative and counts on the wheel starting at 0. Dividing by kSettle makes up for
    // an ease that ends at that fraction of the turn.
    auto* turn = eng::RotateBy::create(kSpinSeconds, angle_ / ActionEaseTurnTable::kSettle);
    wheel_->runAction(ActionEaseTurnTable::create(
        turn, [this] { scheduleOnce([this](float) { customUpdate(); }, kEndDelay, kEndTimer); }));
}

// Pays once: spun_ is set before anything else and stays set. The spin count goes up here, so the
// guided draws are used up by finished spins, not started ones. An empty prize list still counts
// as a spin and closes the form.
void UIFormTurntable::customUpdate() {
    if (spun_)
        return;
    spun_ = true;
    spinning_ = false;
    auto& data = GameData::getInstance();
    data.addSpinCount();
    auto& levels = LevelManager::getInstance();
    levels.setLevelUseSpin(levels.currentLevel());
    if (!prizes_.empty()) {
        GamePlayLayer* layer = GamePlayLayer::_instance;
        if (LevelController* c = layer ? layer->controller() : nullptr)
            c->setReviveTimes(c->reviveTimes + 1);
        const int kind = prizes_.front().item;
        if (kind == kReviveFive || kind == kReviveThree)
            continueLevel(kind);
        else
            grantAndShow();
    }
    close();
}

// Without a layer the flags are still set, but no level is revived. retryLevel() gets
// secondPromptShown and the target count as they stand before revive().
void UIFormTurntable::continueLevel(int kind) {
    GamePlayLayer* layer = GamePlayLayer::_instance;
    LevelController* c = layer ? layer->controller() : nullptr;
    auto& data = GameData::getInstance();
    DcUtil::retryLevel(freeSpin_ ? RetryType::Props : RetryType::Video, data.secondPromptShown,
                       c ? c->getLoseTargetCount() : 0);
    data.revivedInLevel = true;
    data.paidReviveInLevel = true;
    data.setNoReviveTimes(0);
    if (layer) {
        layer->changeEmoji(GamePlayLayer::EmojiState::Normal);
        layer->revive(kind == kReviveFive ? kMovesOfFive : kMovesOfThree);
    }
}

void UIFormTurntable::grantAndShow() {
    ++GameData::getInstance().wheelPrizeSpins;
    // The callback may run after this form has closed, so it holds a weak reference to the layer
    // and does not capture the form.
    eng::Weak<eng::Node> level(GamePlayLayer::_instance);
    RewardClaim claim;
    claim.rewards = prizes_;
    claim.onClose = [level] {
        // Back to the revive offer, while the level it belongs to is still there.
        if (level.get())
            zq::UIManager::getInstance().popUpFormByName(kReviveOffer, false);
    };
    claimReward(std::move(claim));
}

} // namespace zorm
