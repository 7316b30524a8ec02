/*
 * Shows one booster record's two packs and sells either for coins. init wires the buttons and
 * fills the form with the hammer; open then fills it again with the booster asked for, so filling
 * has to be repeatable. The taps read the current record, and a successful purchase leads from buy
 * to close. Whatever way the form goes, onExit broadcasts its closing.
 */
#include "Classes/shop/items/UIFormPropShop.h"

#include "Classes/common/TitleNode.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/shop/items/BoosterPurchase.h"
#include "Classes/shop/offers/OfferPurchase.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"

#include <fmt/format.h>

namespace zorm {

namespace {

// Boosters past the first three are named by their own kind in the coin analytics.
constexpr int kNumberedFromOne = GamePropsType_ColorHammer + 1;

// Draws nothing for a missing holder or a key that is too short or negative, so {} and {-1, -1}
// both mean no picture. It adds to the holder without clearing it; the caller does that first.
void addAnimation(zq::UIBase* holder, const std::vector<int>& key) {
    if (!holder || key.size() < 2 || key[0] < 0 || key[1] < 0)
        return;
    if (zq::AniPlayer* player = zq::AniPlayer::create(zq::AnimationID(key[0], key[1]))) {
        player->setPosition({0, 0});
        holder->addChild(player);
    }
}

} // namespace

// The pop-up has already run init by the time it is returned filled with the hammer, and this
// second fill replaces it.
UIFormPropShop* UIFormPropShop::open(GamePropsType type) {
    auto* shop = zq::UIManager::getInstance().popUpFormByNameTo<UIFormPropShop>(kForm, false);
    if (shop)
        shop->initWithPropType(type);
    return shop;
}

bool UIFormPropShop::init() {
    if (!UICustomBase::init())
        return false;
    onTap(kCloseButton, [this] { closeShop(); });
    // The record is looked up at the tap, not when the button is wired, so one registration serves
    // whichever booster is set later.
    onTap(kSmallButton, [this] {
        if (prop_)
            buy(prop_->smallPrice, prop_->smallItemCount);
    });
    onTap(kBigButton, [this] {
        if (prop_)
            buy(prop_->bigPrice, prop_->bigItemCount);
    });
    // Opened by name alone (the console, a layout), it sells the hammer.
    initWithPropType(GamePropsType_Hammer);
    return true;
}

// A kind without a record leaves the form as it was: type_ and prop_ change together or not at
// all, so a purchase cannot mix one booster's kind with another's price.
void UIFormPropShop::initWithPropType(GamePropsType type) {
    const auto* props = RunDataManager::getInstance().getRunData<RDPropData>(RunDataManager::PROP);
    const Prop* prop = props ? props->getPropByType(type) : nullptr;
    if (!prop)
        return;
    type_ = type;
    prop_ = prop;
    // Without this the hammer's pictures from init would stay under those of the booster asked
    // for.
    for (const char* holder : {kSmallIcon, kBigIcon, kBoosterIcon})
        if (zq::UIBase* element = this->element(holder))
            element->removeAllChildren();
    addAnimation(element(kSmallIcon), prop->smallPackAnim);
    addAnimation(element(kBigIcon), prop->bigPackAnim);
    // The record's own booster animation is its work on the board; at rest the shop shows the booster's picture.
    if (zq::UIBase* holder = element(kBoosterIcon))
        if (eng::Node* picture =
                offer::itemIcon(RewardInfo(static_cast<ItemType>(prop->itemType), 1), offer::Icon::Fly))
            holder->addChild(picture);
    setText(kDescription, prop->description);
    // The labels come from smallCount and bigCount, while the buttons buy smallItemCount and
    // bigItemCount, which are separate fields of the record.
    setText(kSmallCount, fmt::format("x{}", prop->smallCount));
    setText(kBigCount, fmt::format("x{}", prop->bigCount));
    setText(kSmallPrice, prop->smallPrice);
    setText(kBigPrice, prop->bigPrice);
    if (zq::UIBase* holder = element(kTitleBarHolder)) {
        holder->removeAllChildren();
        TitleNode::TitleSetting setting;
        setting.animation =
            prop->anim.size() >= 2 ? zq::AnimationID(prop->anim[0], prop->anim[1]) : zq::AnimationID(-1, -1);
        setting.showShopButton = false;
        if (TitleNode* bar = TitleNode::create(setting))
            holder->addChild(bar);
    }
}

// Needs prop_ to be set, which both button callbacks check. When the coin purchase is refused, the
// form stays open with nothing recorded; the statistics, bought_ and the closing follow success.
void UIFormPropShop::buy(int price, int count) {
    const int number = type_ < kNumberedFromOne ? type_ + 1 : type_;
    if (!booster::buy(type_, price, static_cast<ItemType>(prop_->itemType), count, number))
        return;
    GameInfoStats::getInstance().statsBuyItem(type_, count);
    bought_ = true;
    close();
}

// A purchase closes through close() and so skips the count; the bought_ check also keeps out a tap
// on close that comes after one.
void UIFormPropShop::closeShop() {
    if (!bought_) {
        auto& payments = PaymentLogic::getInstance();
        payments.setPropshopCloseTimes(payments.getPropshopCloseTimes() + 1);
    }
    close();
}

// Sent from onExit rather than from the close button, so listeners hear of a purchase and of any
// other removal as well.
void UIFormPropShop::onExit() {
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kClosedRefresh, true);
    UICustomBase::onExit();
}

} // namespace zorm
