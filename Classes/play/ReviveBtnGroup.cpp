/*
 * Picks one offer for a lost level, builds its layout and turns a press into a paid revive. init
 * gathers the standing from the running level and the player's data, chooseOffer decides from that
 * standing and the spin settings alone, and a register method wires the buttons. Coin and discount
 * presses end in payByCoinCallback, which takes the gold, revives the layer and closes through
 * commonReviveEnd. The video button hands over to the revival wheel or to the advert.
 */
#include "Classes/play/ReviveBtnGroup.h"

#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/LossList.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/play/UIFormMore_b.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/core/Missing.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr auto kCoinButton = "bt8", kCoinPrice = "tb19";
constexpr auto kDiscountButton = "bt2", kDiscountTag = "tb11";
constexpr auto kVideoCoinButton = "bt5", kVideoCoinPrice = "tb14";
constexpr auto kVideoButton = "bt6", kVideoWaiting = "or45";
constexpr auto kVideoPlacement = "freevideo";
constexpr int kStatVideoOffer = 18;
constexpr int kDiscountPrice = 100;
constexpr float kShareTolerance = 1e-3f;

void track(const char* event, const std::string& params) {
    bridge::host().trackEvent(event, params);
}

// Without a running level the share is 0, which cannot pass a percent of 0 or more, so the
// ordinary video offer is then ruled out.
float missingFraction() {
    GamePlayLayer* layer = GamePlayLayer::_instance;
    LevelController* c = layer ? layer->controller() : nullptr;
    return c ? c->getTargetCountPersent() : 0.0f;
}

int missingGoals() {
    GamePlayLayer* layer = GamePlayLayer::_instance;
    LevelController* c = layer ? layer->controller() : nullptr;
    return c ? c->getLoseTargetCount() : 0;
}

} // namespace

// Tests the cases in order, and the first that fits wins: an event level's first revive, the
// discount after a losing streak, then the ordinary price with a choice of video or coins. It
// reads nothing but its arguments, so a standing made by hand is enough to try it.
ReviveBtnGroup::Offer ReviveBtnGroup::chooseOffer(const Standing& s, const user_properties::Ad& spin) {
    Offer offer;
    if (s.eventLevel && s.revives == 0) {
        // An event level's first revive is always offered for a video; that offer needs no missing share.
        offer.kind = Kind::Video;
        offer.price = kFirstPrice;
        return offer;
    }
    // The discount has a fixed price, however many revives the level has had, and its kind stays
    // Coin.
    if (s.mainLevel && s.noReviveStreak >= kDiscountStreak) {
        offer.discount = true;
        offer.price = kFirstPrice;
        return offer;
    }
    // With 3 revives and 2 prize spins the price is 100 + 50 * 1 = 150; with 3 revives and no
    // prize, 250 is cut to 200. The max keeps a surplus of prizes from taking the price below 100.
    offer.price = std::min(kFirstPrice + kPriceStep * std::max(s.revives - s.wheelPrizeSpins, 0), kTopPrice);
    // The share is a ratio of counts: 3 of 10 missing is 30 %, which must not pass a percent of 30 by rounding.
    const bool video =
        s.revives < spin.times && s.missing * 100.0f > float(spin.percent) + kShareTolerance && !s.paidRevive;
    // With spin.times at 2, revives 0 and 1 can still get the video and revive 2 cannot. A revive
    // already paid for in this level rules it out too.
    offer.kind = video ? Kind::Video : Kind::Coin;
    return offer;
}

ReviveBtnGroup* ReviveBtnGroup::create() {
    auto* group = new ReviveBtnGroup();
    if (!group->init()) {
        delete group;
        return nullptr;
    }
    group->autorelease();
    return group;
}

bool ReviveBtnGroup::init() {
    if (!Node::init())
        return false;
    auto& data = GameData::getInstance();
    GamePlayLayer* layer = GamePlayLayer::_instance;
    LevelController* c = layer ? layer->controller() : nullptr;
    Standing standing;
    standing.eventLevel = loss::isEvent();
    standing.mainLevel = loss::isMain();
    standing.revives = c ? c->reviveTimes : 0;
    standing.wheelPrizeSpins = data.wheelPrizeSpins;
    standing.noReviveStreak = data.getNoReviveTimes();
    standing.missing = missingFraction();
    standing.paidRevive = data.paidReviveInLevel;
    const Offer offer = chooseOffer(standing, UserProperties::getInstance().revivalSpin);
    kind_ = offer.kind;
    price_ = offer.price;
    discountShown_ = offer.discount;
    if (offer.discount)
        LevelManager::getInstance().setBoolVar(LevelManager::VarBool::Unnamed, true);

    // The discount is tested first because its offer also has the kind Coin and would otherwise
    // get the coin layout.
    const char* layout = offer.discount ? kDiscountLayout : offer.kind == Kind::Video ? kVideoLayout : kCoinLayout;
    panel_ = zq::UIManager::getInstance().createUIControlByName(kForm, layout, true);
    // A layout that cannot be built is noted, and the group still comes out valid but empty: find
    // then returns null, and no button is wired.
    if (!panel_) {
        eng::missing::note(std::string(kForm) + "/" + layout);
        return true;
    }
    panel_->setVisible(true);
    addChild(panel_);
    // The panel's centre goes on the group's origin, so whoever holds the group positions it by
    // its centre.
    play::placeCentre(panel_, 0, 0);
    if (offer.discount)
        registerReviveByDiscount();
    else if (offer.kind == Kind::Video)
        regiterReviveByAd(offer.price);
    else
        registerReviveByCoin(offer.price);
    return true;
}

zq::UIBase* ReviveBtnGroup::find(const std::string& name) const {
    // Null for a missing panel or name, so the result has to be tested before use.
    return panel_ ? panel_->findChildByName(kForm, name) : nullptr;
}

void ReviveBtnGroup::registerReviveByCoin(int price) {
    if (auto* label = dynamic_cast<zq::UILabelBase*>(find(kCoinPrice)))
        label->setString(std::to_string(price));
    // The closure keeps the price that the label was given, so the press charges what the player
    // sees.
    if (auto* button = find(kCoinButton))
        button->setTouchEndCallback([this, price](zq::UIBase*) {
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kTouchRefresh, false);
            payByCoinCallback(price, false);
        });
}

void ReviveBtnGroup::registerReviveByDiscount() {
    if (auto* tag = find(kDiscountTag))
        tag->setVisible(true);
    if (auto* button = find(kDiscountButton))
        button->setTouchEndCallback([this](zq::UIBase*) {
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kTouchRefresh, false);
            auto& behaviour = zorm::UserBehaviorAnalyze::getInstance();
            if (auto* data = behaviour.getData())
                data->at(zorm::RDGameTrait::todayDiscountRevive) = 0;
            behaviour.save(zorm::SaveType::EveryDay);
            // The flag adds the form's bonus moves and reports the try as a discount.
            payByCoinCallback(kDiscountPrice, true);
        });
}

// This layout has a coin button as well, so the price is what a player pays who would rather not
// watch the video.
void ReviveBtnGroup::regiterReviveByAd(int price) {
    zorm::UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatVideoOffer);
    if (auto* label = dynamic_cast<zq::UILabelBase*>(find(kVideoCoinPrice)))
        label->setString(std::to_string(price));
    if (auto* button = find(kVideoCoinButton))
        button->setTouchEndCallback([this, price](zq::UIBase*) {
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kTouchRefresh, false);
            payByCoinCallback(price, false);
        });
    registerCheckNetAD();
    const bool freeSpin = loss::services().freeSpinDue && loss::services().freeSpinDue();
    if (auto* mark = find(kFreeSpinMark))
        mark->setVisible(freeSpin);
    // A free spin shows its mark instead, and the video button's showing is then not tracked.
    if (!freeSpin) {
        track("revivalspin_video", "action,showbutton");
        track("video", "action,revival_button_show");
    }
}

void ReviveBtnGroup::registerCheckNetAD() {
    auto* button = find(kVideoButton);
    if (!button)
        return;
    button->setTouchEndCallback([this](zq::UIBase* pressed) {
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kTouchRefresh, false);
        // Turned off before anything opens, so a second press cannot ask for another advert.
        pressed->setEnableUserTouch(false);
        GameInfoStats::getInstance().statsClickEvent(GameInfoStats::EventClickStatsType::RevivalVideo);
        // The wheel, when there is one, takes over from the offer; without it the video itself is the revive.
        if (loss::services().openRevivalWheel && loss::services().openRevivalWheel()) {
            // The offer form goes away here, and the return keeps the advert from being requested
            // on top of the wheel.
            zq::UIManager::getInstance().removePopUpFormByName(kForm);
            return;
        }
        if (auto* waiting = find(kVideoWaiting))
            waiting->setVisible(true);
        ADs::getInstance().showRewardADWithLoading(kVideoPlacement, kVideoAdId);
    });
}

void ReviveBtnGroup::payByCoinCallback(int price, bool discount) {
    auto& data = GameData::getInstance();
    // Tested before any report or change, so a player short of gold leaves with nothing spent and
    // the level not marked as revived.
    if (data.getGold() < price) {
        PaymentLogic::getInstance().popGiftBeforeShop();
        return;
    }
    // Reported before the revive, while the goals still missing are those of the lost level.
    DcUtil::retryLevel(discount ? RetryType::Discount : RetryType::Coin, data.secondPromptShown, missingGoals());
    GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType::CoinRevival, 0);
    data.setGold(data.getGold() - price, true, true);
    track("coins_use", fmt::format("action,revival_{}", price));
    data.revivedInLevel = true;
    // chooseOffer reads this mark as paidRevive, so later offers in this level are not the
    // ordinary video.
    data.paidReviveInLevel = true;
    auto* form = zq::UIManager::getInstance().getPopUpFormTo<zorm::UIFormMore_b>(kForm);
    // The bonus is read while the form is still up, and is 0 without a form or a discount.
    const int bonus = discount && form ? form->bonusMoves() : 0;
    if (GamePlayLayer* layer = GamePlayLayer::_instance)
        layer->revive(GamePlayLayer::kMoves5 + bonus);
    // Comes last, since ending the revive takes the offer form away and the bonus above is read
    // from it.
    zorm::UIFormMore_b::commonReviveEnd();
}

void ReviveBtnGroup::runOutAction() {
    if (panel_)
        panel_->runOutAction();
}

void ReviveBtnGroup::setFreeTimeTb() {
    if (auto* mark = find(kFreeSpinMark))
        mark->setVisible(false);
}
