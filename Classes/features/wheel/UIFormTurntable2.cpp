/*
 * Runs the general or the advanced lucky wheel, driven by a TurntableController. initTurntableUI()
 * must come first: it builds the sectors, hands them to the controller, binds the buttons and
 * places the prizes. A tap or a finished video leads to startSpin(), update() passes on the
 * frames, and the controller's end callback calls spinEnd(), which shows the result, closes the
 * form and grants the prizes. After a general spin the advanced wheel may follow. pending_ marks
 * that the main menu still has to be released from waitingForm.
 */
#include "Classes/features/wheel/UIFormTurntable2.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/ItemNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/features/wheel/TurntableController.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/net/Analytics.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

namespace zorm {

namespace {

constexpr auto kCloseTimer = "luckyWheelClose", kGrantTimer = "luckyWheelGrant";

const Item* itemOf(ItemType kind) {
    auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    return items ? items->getItemByType(kind) : nullptr;
}

void trackSpin(const char* action) {
    trackEventToJava("lucky_spin", fmt::format("action,{}", action));
}

} // namespace

// Covers forms that go away before a spin has ended or the close button was tapped; otherwise
// waitingForm would stay set.
UIFormTurntable2::~UIFormTurntable2() {
    if (pending_)
        setMainRun();
}

bool UIFormTurntable2::init() {
    if (!UICustomBase::init())
        return false;
    // Spins are driven frame by frame; the controller counts frames, not seconds.
    scheduleUpdate();
    return true;
}

void UIFormTurntable2::update(float dt) {
    UICustomBase::update(dt);
    // There is no controller until initTurntableUI() has run. One call moves the wheel by one
    // frame whatever dt is, so a second call per frame would double its speed.
    if (controller_)
        controller_->update(dt);
}

// The top prize pays the last reward of each sector from index 1 on, so a wheel of 8 gives 7
// prizes if none is empty. Another valid k pays that sector alone, and a k out of range gives an
// empty list.
std::vector<RewardInfo> UIFormTurntable2::prizesFor(const std::vector<Turntable>& sectors, int k) {
    std::vector<RewardInfo> prizes;
    auto add = [&prizes](const Turntable& sector) {
        if (!sector.rewards.empty())
            prizes.push_back(sector.rewards.back());
    };
    if (k > kTopPrize && k < static_cast<int>(sectors.size()))
        add(sectors[static_cast<std::size_t>(k)]);
    else if (k == kTopPrize)
        for (std::size_t i = 1; i < sectors.size(); ++i)
            add(sectors[i]);
    return prizes;
}

// Pairs sectors and items by position and replaces both reward and weight. If there are fewer
// items than sectors, the rest keep what the table gave them.
void UIFormTurntable2::setUserData(bool advanced) {
    const auto& spin = UserProperties::getInstance().luckySpin;
    const auto& items = advanced ? spin.spin2Items : spin.spin1Items;
    for (std::size_t j = 0; j < sectors_.size() && j < items.size(); ++j) {
        RewardInfo reward = items[j].reward;
        reward.limited = reward.item >= ItemType_TimeProp1 && reward.item <= ItemType_TimeProp6;
        sectors_[j].rewards = {reward};
        sectors_[j].weight = items[j].probability;
    }
}

// The queued function looks the menu up by name and captures nothing, so it can still run when
// this form is gone. pending_ drops at once, which keeps the destructor from queuing it again.
void UIFormTurntable2::setMainRun() {
    pending_ = false;
    zq::Tools::pushFunctionToPlimoThread([] {
        if (auto* menu =
                dynamic_cast<UIFormMainMenu_B*>(zq::UIManager::getInstance().getFormByName(UIFormMainMenu_B::kForm)))
            menu->waitingForm = false;
    });
}

void UIFormTurntable2::initTurntableUI(bool advanced, bool recordStart, Callback callback) {
    if (built_)
        return;
    built_ = true;
    trackSpin(advanced ? "advanced_show" : "general_show");
    if (auto* table = RunDataManager::getInstance().getRunData<RDTurntableData>(RunDataManager::TURNTABLE_DATA))
        sectors_ = table->rows();
    // Must come before the controller is made: that takes its own copy of sectors_, weights
    // included, and later changes here would not reach the draw.
    setUserData(advanced);
    eng::Node* pointer = nullptr;
    if (auto* box = dynamic_cast<zq::UIAniBox*>(element(kPointerBox)))
        pointer = box->getAniPlayer();
    controller_ = std::make_shared<TurntableController>(element(kWheel), pointer, sectors_);
    controller_->setEndCallback(
        [this, advanced, recordStart, callback](int sector) { spinEnd(sector, advanced, recordStart, callback); });
    onTap(kClose, [this] { setMainRun(); });
    if (advanced)
        bindAdvanced();
    else
        bindGeneral();
    placePrizes(advanced);
}

void UIFormTurntable2::bindGeneral() {
    onTap(kSpinButton, [this] {
        // isSpinning() is false again as soon as the wheel rests, while the form stays for another
        // moment. The touch flag, cleared by startSpin(), closes that gap, so no further start is
        // counted.
        if (controller_->isSpinning() || !getEnableUserTouch())
            return;
        TurntableController::AddOrdinaryAllStartCount();
        startSpin(false);
        trackSpin("general_spin");
    });
}

void UIFormTurntable2::bindAdvanced() {
    const auto& spin = UserProperties::getInstance().luckySpin;
    // diamondSpin and cost choose the way in: false means video, true with a cost above 0 means
    // coins, true with a cost of 0 means free.
    const bool video = !spin.diamondSpin;
    show(kSpinButton, video);
    if (zq::UIBase* button = element(kSpinButton))
        button->setEnableUserTouch(video);
    if (video) {
        trackEventToJava("advanced_spinvideo", "action,show");
        zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kVideoResult, this, [this] {
            if (controller_->isSpinning())
                return;
            startSpin(true);
            trackEventToJava("advanced_spinvideo", "action,success");
        });
        onTap(kSpinButton, [] {
            trackEventToJava("advanced_spinvideo", "action,click");
            ADs::getInstance().showRewardADNoLoading(kVideoPlacement, kVideoId);
        });
    }
    const bool coins = spin.diamondSpin && spin.cost > 0;
    show(kCoinButton, coins);
    if (zq::UIBase* button = element(kCoinButton))
        button->setEnableUserTouch(coins);
    setText(kCoinPrice, spin.cost);
    onTap(kCoinButton, [this] {
        const int cost = UserProperties::getInstance().luckySpin.cost;
        auto& data = GameData::getInstance();
        if (controller_->isSpinning())
            return;
        if (data.getGold() < cost) {
            PaymentLogic::getInstance().popGiftBeforeShop();
            return;
        }
        data.setGold(data.getGold() - cost, true, true);
        startSpin(true);
        trackSpin("advanced_coin");
    });
    const bool free = spin.diamondSpin && spin.cost == 0;
    show(kFreeButton, free);
    if (zq::UIBase* button = element(kFreeButton))
        button->setEnableUserTouch(free);
    onTap(kFreeButton, [this] {
        if (controller_->isSpinning())
            return;
        startSpin(true);
        trackSpin("advanced_free");
    });
}

void UIFormTurntable2::placePrizes(bool advanced) {
    const std::string layout = advanced ? kAdvancedForm : kGeneralForm;
    for (std::size_t i = 0; i < sectors_.size(); ++i) {
        const Turntable& sector = sectors_[i];
        zq::UIBase* holder = element(sector.name);
        if (!holder || sector.rewards.empty())
            continue;
        ItemNode::ItemNodeData data;
        data.reward = sector.rewards.back();
        data.item = itemOf(data.reward.item);
        data.layoutName = layout;
        data.controlName = kPrizeControl;
        data.iconElementName = kPrizeIcon;
        if (ItemNode* icon = ItemNode::create(data)) {
            // The same angle that start() takes off the wheel's target for sector i, so the two
            // cancel out, apart from the random offset, when this sector wins.
            icon->setRotation(float(controller_->getBlockRotationByIndex(static_cast<int>(i))));
            const eng::Size size = holder->getContentSize();
            icon->setPosition(size.width / 2, size.height / 2);
            holder->addChild(icon);
        }
    }
}

void UIFormTurntable2::startSpin(bool advanced) {
    show(kSpinning, true);
    hide(kClose);
    setEnableUserTouch(false);
    controller_->start(advanced);
}

void UIFormTurntable2::spinEnd(int sector, bool advanced, bool recordStart, const Callback& callback) {
    if (recordStart) {
        UserProperties::getInstance().setTurntableStartTime(static_cast<int>(eng::clock::nowSeconds()));
        if (callback)
            callback();
    }
    zq::SoundManager::getInstance().playSound(kStopSound, false, 1.0f, nullptr);
    if (zq::UIBase* holder = element(kLightHolder)) {
        holder->setVisible(true);
        if (zq::Spine* light = zq::Spine::create(kLightSkeleton)) {
            const eng::Size size = holder->getContentSize();
            light->setPosition(size.width / 2, size.height / 2);
            holder->addChild(light);
            // Sector 3 plays rotate4_1 on the general wheel and rotate4_2 on the advanced one.
            light->setAnimation(0, fmt::format("rotate{}_{}", sector + 1, advanced ? 2 : 1), false);
        }
    }
    std::vector<RewardInfo> prizes = prizesFor(sectors_, sector);
    if (sector == kTopPrize)
        hide(kTopPrizeMark);
    bool chain = false;
    if (advanced) {
        setMainRun();
    } else {
        auto& remote = UserProperties::getInstance();
        // This spin is included in the count, so times = 3 lets the third spin since the last
        // reset lead on to the advanced wheel, if the other conditions hold.
        const int shown = remote.getShowTimes(UserProperties::AdTimes::LuckyWheel) + 1;
        remote.setShowTimes(UserProperties::AdTimes::LuckyWheel, shown);
        const auto& spin = remote.luckySpin;
        chain = shown >= spin.times && (bridge::host().hasRewardAd(kVideoPlacement) || spin.diamondSpin) &&
                eng::random::lrand48() % 100 <= spin.percent;
        // Cleared without releasing the menu: the advanced wheel is still to come, and its own
        // spinEnd() or close button does the releasing.
        if (chain)
            pending_ = false;
        else
            setMainRun();
    }
    // The form starts to leave a second later and grants the prize 0.2 s into its out action, which lasts longer.
    scheduleOnce(
        [this, prizes, chain](float) {
            close();
            scheduleOnce(
                [prizes, chain](float) {
                    // Works from copies of the prizes and the chain flag and not from the form,
                    // which may be gone when the award pop-up closes.
                    CommonTools::getInstance().showAward(
                        prizes, false, false, false, FromUIName_None,
                        [chain] {
                            if (!chain)
                                return;
                            // The count starts over only when the advanced wheel is about to open,
                            // so a missed chance leaves it high and the next general spin tries
                            // again.
                            UserProperties::getInstance().setShowTimes(UserProperties::AdTimes::LuckyWheel, 0);
                            auto* next =
                                zq::UIManager::getInstance().popUpFormByNameTo<UIFormTurntable2>(kAdvancedForm, false);
                            if (next)
                                next->initTurntableUI(true, false, {});
                        },
                        true, true);
                },
                kGrantDelay, kGrantTimer);
        },
        kCloseDelay, kCloseTimer);
}

} // namespace zorm
