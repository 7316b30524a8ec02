#include "Classes/app/RuntimeConfigManager.h"

#include "Classes/app/GameStateManager.h"
#include "Classes/app/Scenes.h"
#include "Classes/app/UIFormCover.h"
#include "Classes/features/firstvictory/UIFormFirstVictory.h"
#include "Classes/features/notices/UIFormStandbyEnterItem.h"
#include "Classes/features/notices/UIFormUpNotice.h"
#include "Classes/features/rewardpopup/UIFormMailTip.h"
#include "Classes/features/ranking/UIFormPlayerInfo.h"
#include "Classes/features/ranking/UIFormRanking.h"
#include "Classes/features/streak/UIFormStreakOp.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/map/UIFormSideBar.h"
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
#include "Classes/zormCore/component/ui/teach/TeachSteps.h"
#include "Classes/zormCore/component/ui/widget/UIWidgets.h"

namespace zorm {

namespace {

template <class SceneClass>
zq::GameStateManager::Factory factory() {
    return [] { return SceneClass::create(); };
}

} // namespace

void RuntimeConfigManager::registerTeachType() {
    // The framework's step kinds in this order, then the game's in-level ones; there is no kind 5.
    auto& teach = zq::TeachManager::getInstance();
    teach.registerTeachSourceTypeCallBack(int(zq::TeachStepType::Tap), zq::teach::tapStep());
    teach.registerTeachSourceTypeCallBack(int(zq::TeachStepType::Drag), zq::teach::dragStep());
    teach.registerTeachSourceTypeCallBack(int(zq::TeachStepType::Wait), zq::teach::waitStep());
    teach.registerTeachSourceTypeCallBack(int(zq::TeachStepType::TimedMask), zq::teach::timedMaskStep());
    teach.registerTeachSourceTypeCallBack(int(zq::TeachStepType::MaskThenNext), zq::teach::maskThenNextStep());
    teach.registerTeachSourceTypeCallBack(int(InLevelTeachType::Element), elementTeachStep());
    teach.registerTeachSourceTypeCallBack(int(InLevelTeachType::Cells), cellsTeachStep());
    teach.registerTeachSourceTypeCallBack(int(InLevelTeachType::Swap), swapTeachStep());
}

void RuntimeConfigManager::registerUI() {
    zq::registerUIWidgets();

    registerForm<UIFormCover>("cover");
    registerForm<UIFormGame>("battleui_b");
    registerForm<UIFormPause>("option_2");
    registerForm<UIFormWinCoin_B>(UIFormWinCoin_B::kForm);
    registerForm<UIFormStandby_B>(UIFormStandby_B::kForm);
    registerForm<UIFormPrivacy>(UIFormPrivacy::kForm);
    registerForm<UIFormMainMenu_B>(UIFormMainMenu_B::kForm);
    registerForm<UIFormSideBar>(UIFormSideBar::kForm);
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
    registerForm<UIFormBuyTier>(UIFormBuyTier::kNewForm);
    registerForm<UIFormSpecialoff>(UIFormSpecialoff::kForm);
    registerForm<UIFormTestShop>(UIFormTestShop::kForm);
    registerForm<UIFormCompare>(UIFormCompare::kForm);
    registerForm<UIFormCollect>(UIFormCollect::kForm);
    registerForm<UIFormGift>(UIFormGift::kForm);
    registerForm<UIFormGet>(UIFormGet::kForm);
    registerForm<UIFormToShop>(UIFormToShop::kForm);
    registerForm<UIFormDiscount>(UIFormDiscount::kForm);
    // The forms of the later features follow in the registry's order: "battleui_b", "itemshop_1", "gift_3", ...,
    // "register", and "bag"; each joins this list with its class.
}

void RuntimeConfigManager::registerScenes() {
    auto& states = zq::GameStateManager::getInstance();
    using zq::GameState;
    states.regiterGameState(GameState::Cover, factory<CoverScene>());
    states.regiterGameState(GameState::Game, factory<GameScene>());
    states.regiterGameState(GameState::MainMap, factory<MainScene>());
    states.regiterGameState(GameState::Loading, factory<LoadingScene>());
    states.regiterGameState(GameState::Event, factory<EventScene>());
    states.regiterGameState(GameState::DailyEvent, factory<DailyEventScene>());
    states.regiterGameState(GameState::Activity, factory<ActivityScene>());
    states.regiterGameState(GameState::BlindBox, factory<BlindBoxScene>());
}

void RuntimeConfigManager::enterToNextScene(std::function<void()> continuation, int nextScene) {
    zq::GameStateManager::getInstance().setGameState(
        zq::GameState::Loading, false, [continuation = std::move(continuation), nextScene](eng::Scene* scene) {
            if (auto* loading = dynamic_cast<LoadingScene*>(scene)) {
                loading->setContinuation(continuation);
                loading->initUI(nextScene);
            }
            return scene;
        });
}

} // namespace zorm
