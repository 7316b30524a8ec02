/*
 * Fills the tables through which the game finds its code by name or number: tutorial step handlers
 * by step number, form classes by layout name and scene factories by game state. Registration
 * hands over functions, and a form or scene is built later, when its manager calls the one it was
 * given. The preload fills all three tables in one step, and a state's factory has to be there
 * before that state is set. enterToNextScene relies on this, as it sets the Loading state and
 * gives the loading scene the work to run afterwards.
 */
#include "Classes/app/RuntimeConfigManager.h"

#include "Classes/app/GameStateManager.h"
#include "Classes/app/OpenByName.h"
#include "Classes/app/Scenes.h"
#include "Classes/app/UIFormCover.h"
#include "Classes/events/daily/UIFormDailyEventMap.h"
#include "Classes/events/daily/UIFormDailyEvevtReward.h"
#include "Classes/events/dice/DicePopups.h"
#include "Classes/events/dice/UIFormDiceCol.h"
#include "Classes/events/dice/UIFormHalloweenAct.h"
#include "Classes/events/race/UIFormEpiEnd.h"
#include "Classes/events/race/UIFormEpiSode.h"
#include "Classes/events/race/UIFormEpiTeam.h"
#include "Classes/events/timed/UIFormChallengeStandby.h"
#include "Classes/events/timed/UIFormChipClearing.h"
#include "Classes/events/tower/UIFormEvent.h"
#include "Classes/events/tower/UIFormEventEnergyShop.h"
#include "Classes/events/tower/UIFormEventLose.h"
#include "Classes/events/tower/UIFormEventOp.h"
#include "Classes/events/tower/UIFormIconFly.h"
#include "Classes/features/account/UIFormDataConflict.h"
#include "Classes/features/account/UIFormFBLogoutDialog.h"
#include "Classes/features/account/UIFormPortraits.h"
#include "Classes/features/account/UIFormRegister.h"
#include "Classes/features/blindbox/UIFormBlindbox.h"
#include "Classes/features/blindbox/UIFormBlindboxSides.h"
#include "Classes/features/firstvictory/UIFormFirstVictory.h"
#include "Classes/features/gifts/UIFormReturnGift.h"
#include "Classes/features/gifts/UIFormReturnGift_Notification.h"
#include "Classes/features/league/UIFormRank.h"
#include "Classes/features/league/UIFormRankTips.h"
#include "Classes/features/mail/UIFormMailbox.h"
#include "Classes/features/missions/UIFormDailyTask.h"
#include "Classes/features/missions/UIFormTaskOp.h"
#include "Classes/features/missions/UIFormTaskTips.h"
#include "Classes/features/notices/UIFormStandbyEnterItem.h"
#include "Classes/features/notices/UIFormUpNotice.h"
#include "Classes/features/pass/UIFormBattlePassGift.h"
#include "Classes/features/pass/UIFormBattlePassTips.h"
#include "Classes/features/pass/UIFormNPSTips.h"
#include "Classes/features/pass/UIFormNewBattlePass.h"
#include "Classes/features/ranking/UIFormPlayerInfo.h"
#include "Classes/features/ranking/UIFormRanking.h"
#include "Classes/features/rewardpopup/UIFormMailTip.h"
#include "Classes/features/roadgift/UIFormDailyGift.h"
#include "Classes/features/roadgift/UIFormRoadGift.h"
#include "Classes/features/signin/UIFormDailySignIn.h"
#include "Classes/features/streak/UIFormStreakOp.h"
#include "Classes/features/team/UIFormTeamAddPoint.h"
#include "Classes/features/team/UIFormTeamHelp.h"
#include "Classes/features/team/UIFormTeamPoint.h"
#include "Classes/features/team/UIFormTeamShow.h"
#include "Classes/features/wheel/UIFormTurntable.h"
#include "Classes/features/wheel/UIFormTurntable2.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/map/UIFormSideBar.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/InLevelTeach.h"
#include "Classes/play/UIFormAddMove.h"
#include "Classes/play/UIFormGame.h"
#include "Classes/play/UIFormLose_B.h"
#include "Classes/play/UIFormMore_b.h"
#include "Classes/play/UIFormPause.h"
#include "Classes/play/UIFormPrivacy.h"
#include "Classes/play/UIFormRetryTips.h"
#include "Classes/play/UIFormStandby_B.h"
#include "Classes/play/UIFormWinCoin_B.h"
#include "Classes/shop/code/UIFormCDkey.h"
#include "Classes/shop/energy/UIFormEnergyShop_B.h"
#include "Classes/shop/items/UIFormBuyTier.h"
#include "Classes/shop/items/UIFormCollect.h"
#include "Classes/shop/items/UIFormGet.h"
#include "Classes/shop/items/UIFormGift.h"
#include "Classes/shop/items/UIFormPropShop.h"
#include "Classes/shop/items/UIFormPropShop_Lucky.h"
#include "Classes/shop/items/UIFormTestShop.h"
#include "Classes/shop/items/UIFormToShop.h"
#include "Classes/shop/offers/UIFormCompare.h"
#include "Classes/shop/offers/UIFormDiscount.h"
#include "Classes/shop/offers/UIFormExtraPayment.h"
#include "Classes/shop/offers/UIFormSpecialoff.h"
#include "Classes/shop/store/UIFormShop_New.h"
#include "Classes/shop/video/UIFormDoubleTip.h"
#include "Classes/shop/video/UIFormWatchAD.h"
#include "Classes/shop/videoshop/UIFormVideoShop.h"
#include "Classes/zormCore/component/ui/teach/TeachSteps.h"
#include "Classes/zormCore/component/ui/widget/UIWidgets.h"

namespace zorm {

namespace {

// SceneClass needs a static create() that takes no arguments and whose result converts to what
// Factory returns. The class is fixed at compile time, so the lambda captures nothing and can be
// called again whenever the state is entered.
template <class SceneClass>
zq::GameStateManager::Factory factory() {
    return [] { return SceneClass::create(); };
}

} // namespace

// Handlers are registered under plain numbers, which is why both enums are cast to int. The two
// share one table, so a value of InLevelTeachType must not equal one of TeachStepType.
void RuntimeConfigManager::registerTeachType() {
    // The framework's step kinds in this order, then the game's in-level ones; there is no kind 5.
    auto& teach = zq::TeachManager::getInstance();
    // tapStep() is called here, and what it returns is registered; the lines below work the same
    // way. A new kind of step needs a number of its own and such a function.
    teach.registerTeachSourceTypeCallBack(int(zq::TeachStepType::Tap), zq::teach::tapStep());
    teach.registerTeachSourceTypeCallBack(int(zq::TeachStepType::Drag), zq::teach::dragStep());
    teach.registerTeachSourceTypeCallBack(int(zq::TeachStepType::Wait), zq::teach::waitStep());
    teach.registerTeachSourceTypeCallBack(int(zq::TeachStepType::TimedMask), zq::teach::timedMaskStep());
    teach.registerTeachSourceTypeCallBack(int(zq::TeachStepType::MaskThenNext), zq::teach::maskThenNextStep());
    teach.registerTeachSourceTypeCallBack(int(InLevelTeachType::Element), elementTeachStep());
    teach.registerTeachSourceTypeCallBack(int(InLevelTeachType::Cells), cellsTeachStep());
    teach.registerTeachSourceTypeCallBack(int(InLevelTeachType::Swap), swapTeachStep());
}

// Meant to run once: registerForm appends to formNames_ without looking for the name, so a second
// run would put the same create functions in again but list each form twice. As long as the names
// differ, the order of the lines decides only the order of formNames().
void RuntimeConfigManager::registerUI() {
    // These controls do not pass through registerForm, so formNames() does not list them.
    zq::registerUIWidgets();

    // The name is the key under which the class is found, so a literal has to match the layout's
    // name exactly. With a misspelt one the layout would still open, but from its data alone and
    // without the class.
    registerForm<UIFormCover>("cover");
    registerForm<UIFormGame>("battleui_b");
    registerForm<UIFormPause>("option_2");
    // Takes the name from a constant of the form class, so that this list and the code that opens
    // the form can share one spelling.
    registerForm<UIFormWinCoin_B>(UIFormWinCoin_B::kForm);
    registerForm<UIFormStandby_B>(UIFormStandby_B::kForm);
    registerForm<UIFormPrivacy>(UIFormPrivacy::kForm);
    registerForm<UIFormMainMenu_B>(UIFormMainMenu_B::kForm);
    registerForm<UIFormSideBar>(UIFormSideBar::kForm);
    // Opened by name, the side bar shows its chapter list, as the map's locator button opens it.
    registerOpenedByName(UIFormSideBar::kForm, [](zq::UIBase* form) {
        // The callback gets the form as its base class, so the cast is needed to reach initUI. For
        // null or a form of another class it yields null, and nothing is set up.
        if (auto* bar = dynamic_cast<UIFormSideBar*>(form))
            bar->initUI(UIFormSideBar::ChapterList);
    });
    // The level's loss: the revive offer, the level-failed dialog and the warnings.
    registerForm<UIFormMore_b>(UIFormMore_b::kForm);
    registerForm<UIFormLose_B>(UIFormLose_B::kForm);
    registerForm<UIFormRetryTips>(UIFormRetryTips::kForm);
    registerForm<UIFormTowerFail>(UIFormTowerFail::kForm);
    // The in-level booster overlay, which the gameplay layer fills, and the welcome-back notice of the extra moves.
    registerForm<zq::UICustomBase>(GamePlayLayer::kItemUseForm);
    registerForm<UIFormAddMove>(UIFormAddMove::kForm);
    // The reward pop-up and the small pop-ups of the meta features.
    registerForm<UIFormMailTip>(UIFormMailTip::kForm);
    registerForm<UIFormFirstVictory>(UIFormFirstVictory::kForm);
    registerForm<UIFormStreakOp>(UIFormStreakOp::kForm);
    registerForm<UIFormRanking>(UIFormRanking::kForm);
    registerForm<UIFormPlayerInfo>(UIFormPlayerInfo::kForm);
    registerForm<UIFormStandbyEnterItem>(UIFormStandbyEnterItem::kForm);
    registerForm<UIFormUpNotice>(UIFormUpNotice::kForm);
    // The booster shops, the shop prompts, the gift code and the offers that sell packs for real money.
    registerForm<UIFormPropShop>(UIFormPropShop::kForm);
    registerForm<UIFormCDkey>(UIFormCDkey::kForm);
    registerForm<UIFormExtraPayment>(UIFormExtraPayment::kForm);
    registerForm<UIFormPropShop_Lucky>(UIFormPropShop_Lucky::kForm);
    registerForm<UIFormBuyTier>(UIFormBuyTier::kForm);
    // The same class under a second layout name. Each name needs its own line, as the class is
    // tied to the name and not to a group of layouts.
    registerForm<UIFormBuyTier>(UIFormBuyTier::kNewForm);
    registerForm<UIFormSpecialoff>(UIFormSpecialoff::kForm);
    registerForm<UIFormTestShop>(UIFormTestShop::kForm);
    registerForm<UIFormCompare>(UIFormCompare::kForm);
    registerForm<UIFormCollect>(UIFormCollect::kForm);
    registerForm<UIFormGift>(UIFormGift::kForm);
    registerForm<UIFormGet>(UIFormGet::kForm);
    registerForm<UIFormToShop>(UIFormToShop::kForm);
    registerForm<UIFormDiscount>(UIFormDiscount::kForm);
    registerForm<UIFormChipClearing>(UIFormChipClearing::kForm);
    registerForm<UIFormChallengeStandby>(UIFormChallengeStandby::kForm);
    registerForm<UIFormHalloweenAct>(UIFormHalloweenAct::kForm);
    // The pop-ups of the dice event are separate layouts with a class each, so registering the
    // event's main form does not cover them.
    registerForm<UIFormHalloweenHelp>(UIFormHalloweenHelp::kForm);
    registerForm<UIFormHalloweenRewards>(UIFormHalloweenRewards::kForm);
    registerForm<UIFormHalloweenLoopPop>(UIFormHalloweenLoopPop::kForm);
    registerForm<UIFormHalloweenFreeDice>(UIFormHalloweenFreeDice::kForm);
    registerForm<UIFormHalloweenStepPop>(UIFormHalloweenStepPop::kForm);
    registerForm<UIFormHalloweenPayDice>(UIFormHalloweenPayDice::kForm);
    registerForm<UIFormHalloweenIntroduce>(UIFormHalloweenIntroduce::kForm);
    registerForm<UIFormHalloweenBuyDice>(UIFormHalloweenBuyDice::kForm);
    registerForm<UIFormDiceCol>(UIFormDiceCol::kForm);
    registerForm<UIFormEpiTeam>(UIFormEpiTeam::kForm);
    registerForm<UIFormEpiSode>(UIFormEpiSode::kForm);
    registerForm<UIFormEpiEnd>(UIFormEpiEnd::kForm);
    registerForm<UIFormPortraits>(UIFormPortraits::kForm);
    registerForm<UIFormDataConflict>(UIFormDataConflict::kForm);
    registerForm<UIFormFBLogoutDialog>(UIFormFBLogoutDialog::kForm);
    // The login's success or failure line; its button closes it, and the login goes on from its close.
    registerForm<zq::UICustomBase>(DataServerManager::kLoginTipForm);
    registerForm<UIFormRegister>(UIFormRegister::kForm);
    registerForm<UIFormMailbox>(UIFormMailbox::kForm);
    registerForm<UIFormTurntable>(UIFormTurntable::kForm);
    // The blind box: its game and the forms around it.
    registerForm<UIFormBlindbox>(UIFormBlindbox::kForm);
    registerForm<UIFormBlindboxFail>(UIFormBlindboxFail::kForm);
    registerForm<UIFormBlindboxRefresh>(UIFormBlindboxRefresh::kForm);
    registerForm<UIFormBlindboxHelp>(UIFormBlindboxHelp::kForm);
    registerForm<UIFormBlindboxOp>(UIFormBlindboxOp::kForm);
    // The lucky wheels: no flow of the game offers them; opened by name they set themselves up as an offered wheel
    // would, recording the start.
    registerForm<UIFormTurntable2>(UIFormTurntable2::kGeneralForm);
    // Both wheels share one class; the callbacks below tell it which of the two it is through a
    // flag.
    registerForm<UIFormTurntable2>(UIFormTurntable2::kAdvancedForm);
    // Runs twice: false goes with kGeneralForm and true with kAdvancedForm, so the name and the
    // flag handed to initTurntableUI come from the same value and cannot drift apart.
    for (bool advanced : {false, true})
        registerOpenedByName(advanced ? UIFormTurntable2::kAdvancedForm : UIFormTurntable2::kGeneralForm,
                             [advanced](zq::UIBase* form) {
                                 // The flag is captured by value because the callback outlives its
                                 // pass of the loop: the general form's callback keeps false after
                                 // the loop has moved on to true. A form of another class is left
                                 // alone.
                                 if (auto* wheel = dynamic_cast<UIFormTurntable2*>(form))
                                     wheel->initTurntableUI(advanced, true, {});
                             });
    // The battle pass's sale and tips: one class for each pair of twins, which tells its variant by its name.
    registerForm<UIFormNewBattlePass>(UIFormNewBattlePass::kOlderForm);
    // Both twins get the same create function, but each name has to be registered: without this
    // line the newer layout would lose its class while the older one kept working.
    registerForm<UIFormNewBattlePass>(UIFormNewBattlePass::kNewerForm);
    // Has no class of its own, so the base class stands in. Going through registerForm also puts
    // the name into formNames(), where a layout that is not registered would be missing.
    registerForm<zq::UICustomBase>(UIFormNewBattlePass::kTips);
    registerForm<UIFormBattlePassGift>(UIFormBattlePassGift::kOlderForm);
    registerForm<UIFormBattlePassGift>(UIFormBattlePassGift::kNewerForm);
    registerForm<UIFormNPSTips>(UIFormNPSTips::kOlderForm);
    registerForm<UIFormNPSTips>(UIFormNPSTips::kNewerForm);
    registerForm<UIFormBattlePassTips>(UIFormBattlePassTips::kOlderForm);
    registerForm<UIFormBattlePassTips>(UIFormBattlePassTips::kNewerForm);
    // The shop and the video offers.
    registerForm<UIFormShop_New>(UIFormShop_New::kForm);
    registerForm<UIFormWatchAD>(UIFormWatchAD::kForm);
    registerForm<UIFormDoubleTip>(UIFormDoubleTip::kForm);
    registerForm<UIFormVideoShop>(UIFormVideoShop::kForm);
    registerForm<UIFormEnergyShop_B>(UIFormEnergyShop_B::kForm);
    // The team, the league, the road gifts, the daily missions, the gifts from outside and the sign-in.
    registerForm<UIFormTeamPoint>(UIFormTeamPoint::kForm);
    registerForm<UIFormTeamHelp>(UIFormTeamHelp::kForm);
    registerForm<UIFormTeamAddPoint>(UIFormTeamAddPoint::kForm);
    registerForm<UIFormTeamShow>(UIFormTeamShow::kForm);
    registerForm<UIFormRank>(UIFormRank::kForm);
    registerForm<UIFormRankTips>(UIFormRankTips::kForm);
    registerForm<UIFormRoadGift>(UIFormRoadGift::kForm);
    registerForm<UIFormDailyGift>(UIFormDailyGift::kForm);
    // Another layout on the base class, here with its name written out, so a renamed layout has to
    // be changed in this line too.
    registerForm<zq::UICustomBase>("road_view");
    registerForm<UIFormDailyTask>(UIFormDailyTask::kForm);
    registerForm<UIFormTaskOp>(UIFormTaskOp::kForm);
    registerForm<UIFormTaskTips>(UIFormTaskTips::kForm);
    registerForm<UIFormReturnGift>(UIFormReturnGift::kForm);
    // The tip takes its name from the gift form's class but runs on the base class, so none of
    // UIFormReturnGift's behaviour applies to it.
    registerForm<zq::UICustomBase>(UIFormReturnGift::kTipForm);
    registerForm<UIFormReturnGift_Notification>(UIFormReturnGift_Notification::kForm);
    registerForm<UIFormDailySignIn>(UIFormDailySignIn::kForm);
    // The weekly tower: its scene, its loss form, energy shop and opening pop-up, the icon flight; its help and
    // finished-tower tip are their layouts alone, and its own pre-level and win forms are never opened.
    registerForm<UIFormEvent>(UIFormEvent::kForm);
    registerForm<UIFormEventLose>(UIFormEventLose::kForm);
    registerForm<UIFormEventEnergyShop>(UIFormEventEnergyShop::kForm);
    registerForm<UIFormEventOp>(UIFormEventOp::kForm);
    registerForm<UIFormIconFly>(UIFormIconFly::kForm);
    // Four layouts that need no more than the base class. The list holds plain character pointers,
    // and each becomes a string when registerForm is called.
    for (const char* plain : {UIFormEvent::kHelpForm, UIFormEvent::kDoneTipForm, "event_std", "event_win"})
        registerForm<zq::UICustomBase>(plain);
    // The daily challenge: its scene and its chest's preview.
    registerForm<UIFormDailyEventMap>(UIFormDailyEventMap::kForm);
    registerForm<UIFormDailyEvevtReward>(UIFormDailyEvevtReward::kForm);
    // The forms of the later features follow in the registry's order: "battleui_b", "itemshop_1", "gift_3", ...,
    // "register", and "bag"; each joins this list with its class.
}

// No scene is created here: factory() returns a function, and create() runs only when that
// function is called. A new game state needs its line here before setGameState is used with it;
// the preload's last step depends on Cover in this way.
void RuntimeConfigManager::registerScenes() {
    auto& states = zq::GameStateManager::getInstance();
    using zq::GameState;
    // State and class are paired by these lines alone, and the names need not match: MainMap runs
    // MainScene, while Game runs GameScene.
    states.regiterGameState(GameState::Cover, factory<CoverScene>());
    states.regiterGameState(GameState::Game, factory<GameScene>());
    states.regiterGameState(GameState::MainMap, factory<MainScene>());
    // enterToNextScene expects this very class behind the Loading state; with another one its cast
    // would fail and the continuation would not be handed over.
    states.regiterGameState(GameState::Loading, factory<LoadingScene>());
    states.regiterGameState(GameState::Event, factory<EventScene>());
    states.regiterGameState(GameState::DailyEvent, factory<DailyEventScene>());
    states.regiterGameState(GameState::Activity, factory<ActivityScene>());
    states.regiterGameState(GameState::BlindBox, factory<BlindBoxScene>());
}

// The continuation is left to the loading scene, so a caller must not count on its work being done
// when this method returns. Whatever the continuation captures has to stay valid until it runs.
void RuntimeConfigManager::enterToNextScene(std::function<void()> continuation, int nextScene) {
    // The hook receives the scene of the Loading state and returns the scene to go on with, which
    // gives it the chance to prepare that scene in between. The continuation is moved into the
    // hook and nextScene is copied, so the hook does not refer to the parameters of this call.
    zq::GameStateManager::getInstance().setGameState(
        zq::GameState::Loading, false, [continuation = std::move(continuation), nextScene](eng::Scene* scene) {
            // A null or a scene of another class skips the setup and is returned as it came.
            if (auto* loading = dynamic_cast<LoadingScene*>(scene)) {
                // Given before initUI, so that the scene already holds its work when its UI is set
                // up. The lambda is not mutable, which makes its captured function const here: the
                // scene is passed it without the hook giving up its own.
                loading->setContinuation(continuation);
                // Carries a NextScene value as a plain int: a call with Map arrives here as 1, one
                // with Level as 2.
                loading->initUI(nextScene);
            }
            return scene;
        });
}

} // namespace zorm
