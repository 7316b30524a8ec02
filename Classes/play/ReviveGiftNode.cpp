/*
 * Builds the gift pack's panel with its price and buy button, and revives the level once the
 * purchase is reported back. The button starts the payment and does no more; the result arrives
 * through a refresh function registered under the product's id, which runs payCallback. That marks
 * the level as revived, reports the purchase, takes the pack off offer and lets popTips schedule
 * the moves before commonReviveEnd closes the offer.
 */
#include "Classes/play/ReviveGiftNode.h"

#include "Classes/board/LevelController.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/GameData.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/LossList.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/play/UIFormMore_b.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

namespace {

constexpr auto kForm = "more_5_b";
constexpr auto kPrice = "tb8", kBuyButton = "bt3";
constexpr auto kTipsForm = "tips_3";
constexpr auto kMovesSound = "sounds/battle_5step_add.mp3";
constexpr float kMovesDelay = 1.5f;
// The two big packs give ten moves, the others five.
constexpr int kBigPacks[] = {200, 201};

} // namespace

ReviveGiftNode* ReviveGiftNode::create() {
    // An empty slot counts as not on sale, so the caller gets null in both cases.
    if (!loss::services().giftPackOnSale || !loss::services().giftPackOnSale())
        return nullptr;
    auto* node = new ReviveGiftNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ReviveGiftNode::init() {
    if (!Node::init())
        return false;
    panel_ = zq::UIManager::getInstance().createUIControlByName(kForm, kPanel, true);
    // Without its panel the node is still valid, but it shows nothing and registers no purchase
    // callback.
    if (!panel_)
        return true;
    panel_->setVisible(true);
    addChild(panel_);
    play::placeCentre(panel_, 0, 0);
    if (auto* label = dynamic_cast<zq::UILabelBase*>(panel_->findChildByName(kForm, kPrice)))
        label->setString(PaymentLogic::getInstance().getPayIDPrice(kPayId));
    if (auto* button = panel_->findChildByName(kForm, kBuyButton)) {
        button->setEnableUserTouch(true);
        button->setTouchEndCallback([](zq::UIBase*) {
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName("MoreFormTouchBtnFunc", false);
            PaymentLogic::getInstance().pay(kPayId);
        });
    }
    // The name comes out as testShop_15. The closure holds a bare this, so the registration must
    // not outlast the node.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(fmt::format("testShop_{}", kPayId), panel_,
                                                                   [this] { payCallback(kPayId); });
    return true;
}

void ReviveGiftNode::payCallback(int payId) {
    bridge::host().trackEvent("battlepass", "action,buy_inlevel");
    if (loss::services().giftPackBought)
        loss::services().giftPackBought();
    auto& data = GameData::getInstance();
    // Both marks are set, as for a coin revive: the pack counts as a paid one when the next offer
    // of this level is chosen.
    data.revivedInLevel = data.paidReviveInLevel = true;
    GamePlayLayer* layer = GamePlayLayer::_instance;
    LevelController* c = layer ? layer->controller() : nullptr;
    DcUtil::retryLevel(RetryType::BattlePass, data.secondPromptShown, c ? c->getLoseTargetCount() : 0);
    GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType::Pay, payId);
    zorm::CommonTools::getInstance().getCoinEffect(true);
    PaymentLogic::getInstance().setPayIDEnable(payId, false);
    // The moves are scheduled before the offer is closed, and on the scene, so they do not depend
    // on this node staying.
    popTips(payId);
    zorm::UIFormMore_b::commonReviveEnd();
}

void ReviveGiftNode::popTips(int payId) {
    GamePlayLayer* layer = GamePlayLayer::_instance;
    if (layer)
        if (LevelController* c = layer->controller())
            c->resetMovesTink();
    zq::UIManager::getInstance().popUpFormByName(kTipsForm, true);
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene)
        return;
    // The layer can go away during the 1.5 s wait; the watch then gives null, and neither the
    // sound nor the moves follow.
    eng::Weak<eng::Node> watch(layer);
    // Product 15 is not among the big packs, so it gives five moves.
    const bool big = std::find(std::begin(kBigPacks), std::end(kBigPacks), payId) != std::end(kBigPacks);
    scene->runAction(eng::Sequence::create({eng::DelayTime::create(kMovesDelay), eng::CallFunc::create([watch, big] {
                                                auto* running = dynamic_cast<GamePlayLayer*>(watch.get());
                                                if (!running)
                                                    return;
                                                zq::SoundManager::getInstance().playSound(kMovesSound, false, 1.0f,
                                                                                          nullptr);
                                                running->revive(big ? GamePlayLayer::kMoves10 : GamePlayLayer::kMoves5);
                                            })}));
}
