/*
 * Builds the dice board from the lap and cell stored in Activity2Manager and takes a roll from the
 * button to the moment the token starts to walk. init works out the stage first, since the chest
 * and title built by initUI depend on it. Dice counters, gifts, title and time left each register
 * a function under a refresh name with UIManager and are redrawn when that name is called. A roll
 * goes through useDice, roll and ShowDiceAnimation to ShowIconFly in UIFormHalloweenActWalk.cpp.
 * Touch goes off when the roll is paid for, and the end of the walk's chain gives it back.
 */
#include "Classes/events/dice/UIFormHalloweenAct.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/LifeTime.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RDHalloweenAct.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/events/dice/DicePopups.h"
#include "Classes/events/dice/HalloweenTitleNode.h"
#include "Classes/net/Analytics.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace zorm {
namespace {

// The once-only form flag of the week's free dice.
constexpr int kFreeDiceTaken = 2;
constexpr int kNoUserType = -1;
// From this stage on the chest rests in "stand1". It equals kLoopStage of the walk, the stage at
// which ShowChestAni plays the change.
constexpr int kFirstLateStage = 5;
constexpr float kFingerDelay = 3.0f;
constexpr float kFreeDiceDelay = 1.0f;
constexpr float kCoinBarShown = 1.0f;
// Seconds from the start of the tumble to the start of the walk. It is a plain timer, not tied to
// the end of the die's animation, so a longer animation needs a larger value.
constexpr float kWalkAfterRoll = 1.2f;
constexpr int kTokenZ = 1000;
constexpr int kDiceZ = 1000;
constexpr float kTokenScale = 0.75f;
constexpr int kShowGiftAction = 728;
constexpr int kHideGiftAction = 729;
// Same value as UIFormDiceCol::kPointsPerDie; change the two together.
constexpr int kPointsPerDie = 50;
// refreshGift adds these values to a gift's base action id, so they must stay 0, 1, 2 in the order
// of the actions.
enum CoinLevel : int { kFewCoins = 0, kSomeCoins = 1, kManyCoins = 2 };
constexpr int kSomeCoinsFrom = 10, kManyCoinsFrom = 20;
// kUnset matches the initial 0 of characterState_, so the first updateCharacter plays an animation
// whichever state it is given.
enum CharacterState : int { kUnset = 0, kWithDice = 1, kWithoutDice = 2 };

// Kinds whose gift counts minutes and shows as a duration.
bool isDuration(int item) {
    return item == 14 || item == 17 || item == 18 || item == 19 || item == 49;
}
// Item 15 takes part in the coin pictures too, but GetCurrentStepGift scales ItemType_Gold alone.
bool isCoins(int item) {
    return item == ItemType_Gold || item == 15;
}
// 9 coins give 0, 10 to 19 give 1, and 20 or more give 2.
int coinLevel(int count) {
    return count < kSomeCoinsFrom ? kFewCoins : count < kManyCoinsFrom ? kSomeCoins : kManyCoins;
}

const RDHalloweenAct* boardTable() {
    return RunDataManager::getInstance().getRunData<RDHalloweenAct>(RunDataManager::HALLOWEEN_ACT);
}

Activity2Manager& manager() {
    return Activity2Manager::getInstance();
}

} // namespace

// Read from the manager at each call, so after ShowIconFly has stored a new lap this returns it
// while the token is still on its way.
int UIFormHalloweenAct::lap() {
    return manager().getHalloweenActWheel();
}

int UIFormHalloweenAct::stageOfLap(int lap) {
    const RDHalloweenAct* t = boardTable();
    return t ? t->GetCurrentWheelInStage(0, lap) : 0;
}

bool UIFormHalloweenAct::init() {
    if (!UICustomBase::init())
        return false;
    // The type is stored at the first entry, so later entries find a value other than -1 and do
    // not report the user again.
    if (manager().getHalloweenActUserType() == kNoUserType) {
        manager().setHalloweenActUserType(userType_);
        trackEventToJava("dice_event", "action,enter_user");
    }
    // Both stages start equal, so no stage animation is due on opening. This must come before
    // initUI, because InitChest and InitTitle read currentStage_.
    currentStage_ = shownStage_ = stageOfLap(lap());
    initUI();
    if (GameData::getInstance().isFirstPopForm(kFreeDiceTaken))
        scheduleOnce([this](float) { show(kFinger); }, kFingerDelay, "delayShowFinger");
    // The dice pack bought here: sparkle and the tip, unless the buy pop-up is open and answers it itself.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(dice::dicePackBought(), this, [] {
        if (zq::UIManager::getInstance().isPopUpFormExit(UIFormHalloweenBuyDice::kForm))
            return;
        CommonTools::getInstance().getCoinEffect(false);
        dice::popBoughtTip();
    });
    // The tap just starts the purchase; the sparkle and the tip come from the refresh registered
    // above, when dicePackBought is called.
    onTap(kBuyButton, [] { PaymentLogic::getInstance().pay(dice::kDicePack); });
    setText(kBuyPrice, PaymentLogic::getInstance().getPayIDPrice(dice::kDicePack));
    return true;
}

// The order counts: root_ comes first because the chest and the token become its children, and
// InitPosition fills cells_ before InitPointer looks up the token's cell.
void UIFormHalloweenAct::initUI() {
    eng::random::srand48(static_cast<long>(eng::clock::nowSeconds()));
    root_ = element(kBoardRoot);
    InitChest();
    InitPosition();
    InitPointer();
    InitTitle();

    setText(kTimeLabel, manager().GetSurplusTime(ActivityType_Dice, false));
    if (zq::UIBase* time = element(kTimeLabel))
        zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kTimerRefresh, time, [this] {
            // An empty text is taken as the end of the event. Leaving waits for the next tick, so
            // the scene change does not begin in the middle of a refresh call.
            const std::string left = manager().GetSurplusTime(ActivityType_Dice, false);
            setText(kTimeLabel, left);
            if (left.empty() && !leaving_)
                nextTick(this, [this] { leaveToMap(); });
        });
    onTap(kBackButton, [this] {
        if (zq::UIBase* back = element(kBackButton))
            back->setEnableUserTouch(false);
        leaveToMap();
    });
    // Both buttons run the same code: useDice spends a held die first and turns to coins when
    // there is none, whichever button was tapped.
    for (const char* button : {kRollButton, kCoinRollButton})
        onTap(button, [this] {
            useDice();
            trackEventToJava("dice_event", "action,dice_use");
        });
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kPropRefresh, this, [this] { RefershPropCouny(); });
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kPropRefresh, false);
    onTap(kHelpButton, [] { zq::UIManager::getInstance().popUpFormByName(UIFormHalloweenHelp::kForm, false); });
    brand_ = makeSpine("flychess_brand", element(kBrandHolder));
    if (brand_)
        brand_->setAnimation(0, "stand1", true);

    if (!GameData::getInstance().isFirstPopForm(kFreeDiceTaken)) {
        // The week's first visit: the free dice come after a moment, and only once.
        setTouch(false);
        scheduleOnce(
            [this](float) {
                setTouch(true);
                // The flag is written when the pop-up exits, not when it opens. If the pop-up
                // cannot be created the flag stays unset, and the next visit tries again.
                zq::UIBase* form = zq::UIManager::getInstance().popUpFormByName(UIFormHalloweenFreeDice::kForm, false);
                if (form)
                    form->onExitDelegate +=
                        [](zq::UIBase*) { GameData::getInstance().setFirstPopForm(kFreeDiceTaken, true); };
            },
            kFreeDiceDelay, "delayFreeDice");
    }
}

// The back button and the end of the event can both ask for the map; leaving_ lets the first
// request through and drops later ones.
void UIFormHalloweenAct::leaveToMap() {
    if (leaving_)
        return;
    leaving_ = true;
    setTouch(false);
    play::enterToNextScene([] { play::setGameState(play::State::Map); }, play::NextScene::Map);
}

void UIFormHalloweenAct::setTouch(bool on) {
    setTouchEnable(on);
}

// Returns null without a holder or when the skeleton cannot be created, so users of the spine
// members test them before playing anything.
zq::Spine* UIFormHalloweenAct::makeSpine(const char* name, eng::Node* holder) {
    if (!holder)
        return nullptr;
    zq::Spine* spine = zq::Spine::create(name);
    if (spine)
        holder->addChild(spine);
    return spine;
}

void UIFormHalloweenAct::playOnce(zq::Spine* spine, const std::string& animation, Then then) {
    if (!spine || !spine->findAnimation(animation)) {
        // Going on at the next tick, not inside this call, keeps the order the same as with a real
        // animation: the caller finishes its own work before the next step runs.
        nextTick(this, [then = std::move(then)] {
            if (then)
                then();
        });
        return;
    }
    // The listener stays on the spine after the animation ends and is also told about the loops of
    // the "stand" animation that follows. The name check drops those, and the shared flag keeps
    // the step from running twice.
    auto fired = std::make_shared<bool>(false);
    spine->setCompleteListener([animation, fired, then = std::move(then)](const zq::Spine::TrackEntryPtr& entry) {
        if (*fired || !entry || entry->getAnimation().getName() != animation)
            return;
        *fired = true;
        if (then)
            then();
    });
    spine->setAnimation(0, animation, false);
}

// ---------------------------------------------------------------- chest, cells, token, title

void UIFormHalloweenAct::InitChest() {
    // ShowChestAni calls this again after a stage change, so the skeleton is made once and later
    // calls just switch its resting animation: stage 4 gives "stand2", stage 5 "stand1".
    if (!chest_)
        chest_ = makeSpine("flychess_step", root_);
    if (chest_)
        chest_->setAnimation(0, currentStage_ < kFirstLateStage ? "stand2" : "stand1", true);
}

void UIFormHalloweenAct::InitPosition() {
    auto& ui = zq::UIManager::getInstance();
    const RDHalloweenAct* t = boardTable();
    for (int d = 0; d < kCells; ++d) {
        zq::UIBase* control = ui.createUIControlByName(kForm, kGiftControl);
        // Cell 0 sits in "or3" and cell 27 in "or30". The rest of the form uses the cell number as
        // the index into cells_, so all of these holders must exist.
        zq::UIBase* holder = element(fmt::format("or{}", d + 3));
        const std::vector<RewardInfo> gift = GetCurrentStepGift(d, lap());
        Gift g;
        if (!gift.empty() && control && t) {
            g.control = control;
            g.player = zq::AniPlayer::create(t->GetAllGiftUpAni(d));
            // The action the player starts with is the picture for few coins; refreshGift counts
            // up from it.
            if (g.player)
                g.baseAction = g.player->getPlayer()->getActionID();
        }
        if (!control || !holder)
            continue;
        // A cell without a gift still gets its entry here, so the token can stand on it, but it
        // gets none in gifts_.
        cells_.push_back({holder, kCellScale});
        if (!g.control)
            continue;
        control->setVisible(true);
        control->setPosition({0, 0});
        if (g.player) {
            g.player->setPosition({0, 0});
            if (zq::UIBase* picture = control->findChildByName(kForm, kGiftPicture))
                picture->addChild(g.player);
        }
        holder->addChild(control);
        gifts_[d] = g;
        ui.registerUIRefreshFunctionWithName(kGiftRefresh, control, [this, d] { refreshGift(d); });
    }
    ui.callUIRefreshFunctionsWithName(kGiftRefresh, false);
}

void UIFormHalloweenAct::refreshGift(int cell) {
    auto it = gifts_.find(cell);
    if (it == gifts_.end())
        return;
    Gift& g = it->second;
    auto* label = dynamic_cast<zq::UILabelBase*>(g.control->findChildByName(kForm, kGiftAmount));
    if (!label)
        return;
    const std::vector<RewardInfo> gift = GetCurrentStepGift(cell, lap());
    label->setVisible(!gift.empty());
    if (gift.empty())
        return;
    const RewardInfo& r = gift.front();
    if (isDuration(r.item)) {
        label->setString(formatLifeTime(r.num, false));
        return;
    }
    label->setString(fmt::format("x{}", r.num));
    if (!isCoins(r.item))
        return;
    // The last amount is kept so that the picture restarts just when its level changes. Going from
    // 8 to 12 coins moves the level from 0 to 1 and plays baseAction + 1; going from 12 to 15
    // changes the label alone. A cell seen for the first time counts as few coins, which is what
    // its player shows.
    const auto known = coinAmounts_.find(cell);
    const int before = known == coinAmounts_.end() ? kFewCoins : coinLevel(known->second);
    coinAmounts_[cell] = r.num;
    const int now = coinLevel(r.num);
    if (now != before && g.player)
        g.player->getPlayer()->setActionID(g.baseAction + now, true);
}

// The gift depends on the lap through its stage: the number of laps in that stage picks a
// percentage column, and gold is scaled by it. Other items keep the amount in the table.
std::vector<RewardInfo> UIFormHalloweenAct::GetCurrentStepGift(int cell, int lap) {
    const RDHalloweenAct* t = boardTable();
    if (!t)
        return {};
    auto [rewards, percents] = t->GetGoodsWithStep(cell);
    const int laps = t->GetCurrentStageWheel(0, t->GetCurrentWheelInStage(0, lap));
    // A stage of one lap uses column 0, of two laps column 1, of three or more column 2. A column
    // the table lacks counts as 0 percent, which leaves no gold.
    const std::size_t column = laps <= 1 ? 0 : laps == 2 ? 1 : 2;
    const float percent = column < percents.size() ? static_cast<float>(percents[column]) : 0.f;
    // 200 gold at 150 percent becomes 300; fractions are cut off, so 15 at 50 percent gives 7.
    for (RewardInfo& r : rewards)
        if (r.item == ItemType_Gold)
            r.num = static_cast<int>(static_cast<float>(r.num) * percent * 0.01f);
    return rewards;
}

// The token is a child of root_ while the cells hang in their own holders, so a cell's origin goes
// through world space to become a position the token can use.
eng::Vec2 UIFormHalloweenAct::GetNodePositon(eng::Node* node) const {
    if (!node || !root_)
        return {0, 0};
    return root_->convertToNodeSpace(node->convertToWorldSpace({0, 0}));
}

void UIFormHalloweenAct::InitPointer() {
    token_ = CommonTools::getInstance().getIcon(kTokenScale);
    if (!token_ || !root_)
        return;
    root_->addChild(token_, kTokenZ);
    const int cell = manager().getActivityStep(ActivityType_Dice);
    // The stored cell is checked against cells_ before use. The gift under the token is hidden, as
    // it is after a landing; RunIconMoveTo brings it back when the token leaves.
    if (cell >= 0 && cell < static_cast<int>(cells_.size())) {
        token_->setPosition(GetNodePositon(cells_[cell].holder) + kTokenOffset);
        HideStepGiftAni(cell);
    }
}

int UIFormHalloweenAct::tokenCell() const {
    if (!token_)
        return -1;
    // The match allows less than one unit of distance, which absorbs rounding after a move. It
    // compares with the same offset that InitPointer and hop add.
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (glm::distance(GetNodePositon(cells_[i].holder) + kTokenOffset, token_->getPosition()) < 1.0f)
            return static_cast<int>(i);
    return -1;
}

// Cells without a gift have no entry in gifts_, so for them this and HideStepGiftAni do nothing.
void UIFormHalloweenAct::ShowStepGiftAni(int cell) {
    auto it = gifts_.find(cell);
    if (it != gifts_.end())
        zq::PlimoActionDataManager::getInstance().runActionByNode(it->second.control, kShowGiftAction, -1);
}

void UIFormHalloweenAct::HideStepGiftAni(int cell) {
    auto it = gifts_.find(cell);
    if (it != gifts_.end())
        zq::PlimoActionDataManager::getInstance().runActionByNode(it->second.control, kHideGiftAction, -1);
}

void UIFormHalloweenAct::InitTitle() {
    turns_ = makeSpine("flychess_turns", element(kTurnsHolder));
    grow_ = makeSpine("flychess_grow", element(kGrowHolder));
    if (zq::UIBase* holder = element(kTurnsHolder)) {
        // Also called at the end of ShowAllAnimation, to put both spines back into their looping
        // animation. Stage 7, for example, shows "stand5" on turns_ and "stand4" on grow_.
        zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kTitleRefresh, holder, [this] {
            if (turns_)
                turns_->setAnimation(0, fmt::format("stand{}", std::min(currentStage_, 5)), true);
            if (grow_)
                grow_->setAnimation(0, fmt::format("stand{}", std::min(currentStage_, 4)), true);
            // The reward is attached when its slot is empty, so repeated refreshes do not stack
            // nodes in it.
            const int slot = std::min(stageOfLap(lap()), 5);
            if (turns_ && turns_->getSlotChildren(fmt::format("{}_", slot)).empty())
                attachStageReward(slot);
        });
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kTitleRefresh, false);
    }
}

void UIFormHalloweenAct::attachStageReward(int slot) {
    const RDHalloweenAct* t = boardTable();
    if (!turns_ || !t)
        return;
    if (auto* node = HalloweenTitleNode::create(currentStage_, t->GetStageReward(0, currentStage_), false, 1.0f))
        turns_->addSlotChild(fmt::format("{}_", slot), node);
}

// ---------------------------------------------------------------- counters

void UIFormHalloweenAct::RefershPropCouny() {
    auto [held, towards] = manager().GetActivityPropAndTargetCount(ActivityType_Dice);
    setText(kDiceLabel, held);
    // The square root makes the bar run ahead of the points at the start: 8 of 50 points fill 40
    // percent, 32 of 50 fill 80.
    if (auto* bar = element<zq::UIProgressBar>(kDiceBar))
        bar->setPercent(std::sqrt(static_cast<float>(towards) / kPointsPerDie) * 100.f);
    // True once the free dice pop-up has been closed. With no dice held, the roll plate and the
    // hint show before that, and the coin button after it; with dice held, the plate shows alone.
    const bool seen = GameData::getInstance().isFirstPopForm(kFreeDiceTaken);
    show(kRollPlate, held > 0 || !seen);
    show(kFreeDiceHint, held == 0 && !seen);
    show(kCoinRollButton, seen && held == 0);
    if (zq::UIBase* coinRoll = element(kCoinRollButton))
        coinRoll->setEnableUserTouch(seen && held == 0);
    refershStageTb();
    updateCharacter(held > 0);
}

void UIFormHalloweenAct::refershStageTb() {
    const RDHalloweenAct* t = boardTable();
    if (!t)
        return;
    const int current = lap();
    const int stage = t->GetCurrentWheelInStage(0, current);
    setText(kStageLaps, t->GetCurrentStageWheel(0, stage));
    // Lap 0 skips the subtraction, which takes off one more than GetCurrentStageOverWheel returns
    // and so fits laps from 1 on.
    setText(kLapsDone, current == 0 ? 0 : current - t->GetCurrentStageOverWheel(0, stage) - 1);
}

void UIFormHalloweenAct::updateCharacter(bool withDice) {
    if (!character_)
        character_ = makeSpine("Cloverkin", element(kCharacterHolder));
    const int state = withDice ? kWithDice : kWithoutDice;
    // The counters refresh far more often than the state changes; without this test each refresh
    // would restart the "show" animation.
    if (!character_ || state == characterState_)
        return;
    characterState_ = state;
    character_->setAnimation(0, withDice ? "show1" : "show2", false);
    character_->addAnimation(0, withDice ? "stand2" : "stand1", true);
}

// ---------------------------------------------------------------- the roll

void UIFormHalloweenAct::useDice() {
    if (firstRoll_) {
        firstRoll_ = false;
        hide(kFinger);
        unschedule("delayShowFinger");
    }
    // UseActivityProp both asks and spends: true means a die has been taken, so the roll must
    // follow.
    if (manager().UseActivityProp(ActivityType_Dice)) {
        setTouch(false);
        manager().AddHalloweenDailyDotValue("dice_use", 1);
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kPropRefresh, false);
        roll();
        return;
    }
    auto& data = GameData::getInstance();
    // Exactly 15 coins are enough. With fewer the buy pop-up opens and touch stays on, since no
    // roll has started.
    if (data.getGold() < kRollCoins) {
        auto* buy = zq::UIManager::getInstance().popUpFormByNameTo<UIFormHalloweenBuyDice>(
            UIFormHalloweenBuyDice::kForm, false);
        if (buy) {
            buy->setShopAction([] { zq::UIManager::getInstance().popUpFormByName(dice::kShopForm, false); });
            buy->onExitDelegate +=
                [](zq::UIBase*) { zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kPropRefresh, true); };
        }
        return;
    }
    rollWithCoins();
}

// useDice has already checked that the coins suffice; nothing is tested again here.
void UIFormHalloweenAct::rollWithCoins() {
    setTouch(false);
    manager().AddHalloweenDailyDotValue("dice_buy", 1);
    showCoinBar();
    auto& data = GameData::getInstance();
    data.setGold(data.getGold() - kRollCoins, true, false);
    trackEventToJava("coins_use", "action,dice_15");
    trackEventToJava("dice_event", "action,dice_buy");
    roll();
}

void UIFormHalloweenAct::showCoinBar() {
    zq::UIBase* holder = element(kCoinBarHolder);
    if (!holder)
        return;
    // The bar is created once and hidden after use; later rolls show the same node again and
    // replay its entry.
    if (!coinBar_) {
        TitleNode::TitleSetting setting;
        setting.showEnergy = false;
        setting.showEnergyBuy = false;
        setting.showMailTip = false;
        setting.showHeadIcon = false;
        coinBar_ = TitleNode::create(setting);
        if (coinBar_)
            holder->addChild(coinBar_);
    } else {
        coinBar_->setVisible(true);
        coinBar_->runEnterAction();
    }
    TitleNode::setAllMoneyNodeRefresh(true);
    if (coinBar_)
        coinBar_->runAction(eng::Sequence::create(eng::DelayTime::create(kCoinBarShown),
                                                  eng::CallFunc::create([bar = coinBar_] { bar->setVisible(false); })));
}

void UIFormHalloweenAct::roll() {
    const int rolled = GetRandomDiceCount();
    ShowDiceAnimation(rolled, [this, rolled] { ShowIconFly(rolled, [] {}); });
}

int UIFormHalloweenAct::GetRandomDiceCount() {
    // lrand48 is never negative, so the remainder is 0 to 5 and the roll 1 to 6: a random value of
    // 8 leaves 2 and rolls 3.
    const int rolled = static_cast<int>(eng::random::lrand48() % 6) + 1;
    eng::log::info("-----------RandomDice = {}", rolled);
    return rolled;
}

void UIFormHalloweenAct::ShowDiceAnimation(int roll, Then then) {
    zq::Spine* die = zq::Spine::create("dice_show");
    zq::UIBase* holder = element(kDiceHolder);
    // Without the die or its holder the walk starts at once, because the roll is already paid for
    // and touch is off until the chain ends.
    if (!die || !holder) {
        eng::log::info("Spine  name \"dice_show\"  is  null");
        if (then)
            then();
        return;
    }
    die->setAnimation(0, fmt::format("show{}_1", roll), false);
    // The die removes itself when its animation completes, apart from the walk's timer. The weak
    // reference covers a node that is already gone by then.
    die->setCompleteListener([weak = eng::Weak<eng::Node>(die)](const zq::Spine::TrackEntryPtr&) {
        if (eng::Node* node = weak.get())
            node->removeFromParent();
    });
    zq::SoundManager::getInstance().playSound("sounds/dice.mp3", false, 1.0f, nullptr);
    die->setPosition({0, 0});
    holder->addChild(die, kDiceZ);
    scheduleOnce(
        [then = std::move(then)](float) {
            if (then)
                then();
        },
        kWalkAfterRoll, "walkAfterRoll");
}

} // namespace zorm
