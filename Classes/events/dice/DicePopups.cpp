/*
 * Wires up the dice event's pop-ups. Each init stops if the base form fails, then sets texts and
 * binds buttons that lead to the board, the map, the shop or a payment. Some forms have a second
 * Init method through which an opener supplies what init cannot know, such as the stage or the
 * rewards. Work that must outlast a closing form, such as granting free dice, is pushed to a later
 * tick instead of running inside the form's own callback.
 */
#include "Classes/events/dice/DicePopups.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/events/dice/DiceEntry.h"
#include "Classes/events/dice/HalloweenTitleNode.h"
#include "Classes/map/MapBottomNode.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/net/Analytics.h"
#include "Classes/play/GuideManager.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

#include <algorithm>

namespace zorm {
namespace {

constexpr const char* kTimerRefresh = "UpdateTimerUI";
constexpr const char* kMapForm = "map";
constexpr const char* kHelpForm = "f_help";
constexpr float kPanelToTab = 0.3f;
constexpr const char* kPumpSkeleton = "flychess_grow";
constexpr int kPumpStages = 4;

std::string timeLeft() {
    return Activity2Manager::getInstance().GetSurplusTime(ActivityType_Dice, false);
}

// A label that shows the event's time left now and at every tick of the one-second timer.
void showTimeLeft(zq::UICustomBase* form, const char* name) {
    form->setText(name, timeLeft());
    zq::UIBase* label = form->element(name);
    if (!label)
        return;
    // The callback keeps the bare `name` pointer, so callers must pass a string that outlives the
    // form, such as a constant.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kTimerRefresh, label, [form, label, name] {
        label->setVisible(true);
        form->setText(name, timeLeft());
    });
}

UIFormMainMenu_B* mainMenu() {
    // Null when the map form is not open, as on the board, so callers test it before use.
    return zq::UIManager::getInstance().getFormByNameTo<UIFormMainMenu_B>(kMapForm);
}

} // namespace

namespace dice {

std::string dicePackBought() {
    // The buy form registers its handler under this name, so a refresh must carry exactly this
    // text to reach it.
    return fmt::format("testShop_{}", kDicePack);
}

void popBoughtTip() {
    // When the tip closes, popBuyDice decides whether the paid-dice form follows: the event must
    // be open, the map shown and at least ten dice held.
    popUpThen(kBoughtTip, true, [] { Activity2Manager::getInstance().popBuyDice(ActivityType_Dice); });
}

} // namespace dice

// ---------------------------------------------------------------- intro

bool UIFormHalloweenIntroduce::init() {
    if (!UICustomBase::init())
        return false;
    showTimeLeft(this, kTimeLabel);
    onTap(kPlayButton, [] { dice::enterBoard(); });
    onTap(kLaterButton, [this] { showWhereItLives(); });
    onTap(kHelpButton, [] { zq::UIManager::getInstance().popUpFormByName(kHelpForm, false); });
    return true;
}

// The panel shrinks away towards the events tab, so the player sees where the board is found later.
void UIFormHalloweenIntroduce::showWhereItLives() {
    // Touches go off before the move starts, so a second tap cannot start another one over it.
    if (zq::UIBase* later = element(kLaterButton))
        later->setEnableUserTouch(false);
    setTouchEnable(false);
    UIFormMainMenu_B* menu = mainMenu();
    zq::UIBase* panel = element(kPanel);
    if (!menu || !panel || !panel->getParent())
        return;
    // MoveTo works in the coordinates of the panel's parent, so the menu's position is converted
    // into that space first.
    const eng::Vec2 target = panel->getParent()->convertToNodeSpace(menu->getBottomNoticePosition());
    panel->runAction(eng::EaseOf<eng::EaseKind::SineInOut>::create(eng::MoveTo::create(kPanelToTab, target)));
}

// ---------------------------------------------------------------- help

bool UIFormHalloweenHelp::init() {
    if (!UICustomBase::init())
        return false;
    onTap(kCloseButton, [this] { close(); });
    return true;
}

// ---------------------------------------------------------------- rewards

bool UIFormHalloweenRewards::init() {
    if (!UICustomBase::init())
        return false;
    showTimeLeft(this, kTimeLabel);
    // Starts as the gift version; an opener that wants the out-of-rolls version calls this again
    // with true.
    InitWithNeedChangeMap(false);
    onTap(kGoButton, [this] { go(); });
    return true;
}

void UIFormHalloweenRewards::InitWithNeedChangeMap(bool outOfRolls) {
    outOfRolls_ = outOfRolls;
    setText(kTitle, outOfRolls ? "Out of Rolls" : "Dice Gift");
    zq::UIBase* body = element(kBody);
    if (!body)
        return;
    // Init has already filled the body once, so the old content must go or a second call would
    // stack both versions.
    body->removeAllChildren();
    if (zq::UIBase* content =
            zq::UIManager::getInstance().createUIControlByName(kForm, outOfRolls ? kOutOfRollsBody : kGiftBody)) {
        content->setVisible(true);
        content->setPosition({0, 0});
        body->addChild(content);
    }
}

void UIFormHalloweenRewards::go() {
    if (outOfRolls_) {
        // The map then offers the next level's pre-level dialog.
        Activity2Manager::getInstance().standbyAfterRewards = true;
        play::setGameState(play::State::Map);
        return;
    }
    // The gift version switches the map's bottom bar to the shop; without the map form the tap
    // does nothing.
    if (UIFormMainMenu_B* menu = mainMenu())
        if (MapBottomNode* bottom = menu->bottomBar())
            bottom->selectBottom(MapBottomNode::Shop);
}

// ---------------------------------------------------------------- free dice

bool UIFormHalloweenFreeDice::init() {
    if (!UICustomBase::init())
        return false;
    setText("tb3", "Lucky Dice!");
    setText("tb2", "Start your trail with free dice!");
    // The label and the grant below share kFreeDice, so the number shown is the number given.
    setText("tb4", fmt::format("x{}", kFreeDice));
    setText("tb1", "Collect");
    // The dice are granted as the pop-up goes, on the tick after, once it has left the stack.
    onExitDelegate += [](zq::UIBase*) {
        zq::Tools::pushFunctionToPlimoThread([] {
            auto after = [] {
                // The tutorial points at the board's roll button, so it waits for a visit to the board.
                GuideManager* guide = GuideManager::getInstance();
                const bool onBoard = zq::UIManager::getInstance().getFormByName("f_event") != nullptr;
                // The guide is asked first whether the tutorial is still valid; once started, it
                // is entered in the guide's list.
                if (guide && onBoard && guide->isTeachIndexVaild(kBoardTutorial)) {
                    zq::TeachManager::getInstance().runTeachByIndex(kBoardTutorial);
                    guide->setTeachList(kBoardTutorial);
                }
            };
            CommonTools::getInstance().showAward(RewardInfo(ItemType_DicePack, kFreeDice, false), false, false, false,
                                                 FromUIName_None, after, false, true);
        });
    };
    return true;
}

// ---------------------------------------------------------------- buy dice

bool UIFormHalloweenBuyDice::init() {
    if (!UICustomBase::init())
        return false;
    setText(kPrice, PaymentLogic::getInstance().getPayIDPrice(dice::kDicePack));
    onTap(kBuyButton, [] { PaymentLogic::getInstance().pay(dice::kDicePack); });
    onTap(kShopButton, [this] {
        // An empty shopAction_ makes the tap do nothing; calling an empty std::function would
        // throw.
        if (shopAction_)
            shopAction_();
    });
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(dice::dicePackBought(), this, [] {
        CommonTools::getInstance().getCoinEffect(false);
        dice::popBoughtTip();
        // This handler is registered on the form itself, so removal waits for a later tick;
        // removing the form here could destroy the callback while it is still running.
        zq::Tools::pushFunctionToPlimoThread(
            [] { zq::UIManager::getInstance().removePopUpFormByName(UIFormHalloweenBuyDice::kForm); });
    });
    return true;
}

// ---------------------------------------------------------------- stage over

bool UIFormHalloweenStepPop::init() {
    if (!UICustomBase::init())
        return false;
    trackEventToJava("dice_event", "action,step_show");
    return true;
}

void UIFormHalloweenStepPop::InitWithCallBack(int stage, const std::vector<RewardInfo>& rewards,
                                              std::function<void()> then) {
    // Call this once per form: a second call would add another exit callback, title node and pump
    // on top of the first.
    if (then)
        onExitDelegate += [then = std::move(then)](zq::UIBase*) { then(); };
    trackEventToJava("step_show", fmt::format("action,show_{}", stage));
    if (zq::UIBase* holder = element(kRewardHolder))
        if (HalloweenTitleNode* node = HalloweenTitleNode::create(stage, rewards, true, 1.0f))
            holder->addChild(node);
    if (zq::UIBase* holder = element(kPumpHolder))
        if (zq::Spine* pump = zq::Spine::create(kPumpSkeleton)) {
            // Stages past the fourth reuse the last looping animation: stage 2 plays "stand2",
            // stage 6 plays "stand4".
            pump->setAnimation(0, fmt::format("stand{}", std::min(stage, kPumpStages)), true);
            holder->addChild(pump);
        }
}

// ---------------------------------------------------------------- paid dice

bool UIFormHalloweenPayDice::init() {
    if (!UICustomBase::init())
        return false;
    // The first of the pair is the number of dice. With the event closed the pair is {0, 0}, so
    // the label reads "x0" unless an opener sets it again.
    InitWithDiceCount(Activity2Manager::getInstance().GetActivityPropAndTargetCount(ActivityType_Dice).first);
    onTap(kGoButton, [] {
        // The board is entered only while the map form is open; elsewhere the tap has no effect.
        if (mainMenu())
            dice::enterBoard();
    });
    return true;
}

void UIFormHalloweenPayDice::InitWithDiceCount(int dice) {
    setText(kCount, fmt::format("x{}", dice));
}

} // namespace zorm
