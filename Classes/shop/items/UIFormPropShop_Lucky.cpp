/*
 * Sells ten of one booster, chosen before the form opens by a static kind on GamePlayLayer that
 * init reads. Filling the form sets the record that buy takes its price from. Closing and buying
 * both end in finish, which tells the waiting level to go on and then closes the form.
 */
#include "Classes/shop/items/UIFormPropShop_Lucky.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/shop/items/BoosterPurchase.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"

namespace zorm {

namespace {

constexpr ItemType kEmptyBagSlot = static_cast<ItemType>(53);

// Clears the holder itself, but after the key check, so a record without a picture leaves the
// present one in place.
void addAnimation(zq::UIBase* holder, const std::vector<int>& key) {
    if (!holder || key.size() < 2 || key[0] < 0 || key[1] < 0)
        return;
    holder->removeAllChildren();
    if (zq::AniPlayer* player = zq::AniPlayer::create(zq::AnimationID(key[0], key[1]))) {
        player->setPosition({0, 0});
        holder->addChild(player);
    }
}

} // namespace

// The kind's number is the index into the table, so the entries must keep the order of the enum: 0
// gives ItemType_Prop1, 6 gives ItemType_PreProp1, 8 gives ItemType_PreProp3, and 9 or -1 falls
// outside.
ItemType UIFormPropShop_Lucky::itemOf(GamePropsType type) {
    static constexpr ItemType kItems[] = {ItemType_Prop1,    ItemType_Prop2,    ItemType_Prop3,
                                          ItemType_Prop4,    ItemType_Prop5,    ItemType_Prop6,
                                          ItemType_PreProp1, ItemType_PreProp2, ItemType_PreProp3};
    return type >= 0 && type < static_cast<int>(std::size(kItems)) ? kItems[type] : kEmptyBagSlot;
}

bool UIFormPropShop_Lucky::init() {
    if (!UICustomBase::init())
        return false;
    onTap(kCloseButton, [this] { finish(); });
    onTap(kBuyButton, [this] { buy(); });
    // luckyShopKind has to be set before the form is popped up; a later change is not noticed.
    initWithPropType(static_cast<GamePropsType>(GamePlayLayer::luckyShopKind));
    return true;
}

// An unknown kind clears prop_ but still sets type_. The form then keeps the layout's look, and
// buy refuses because of the null record.
void UIFormPropShop_Lucky::initWithPropType(GamePropsType type) {
    const auto* props = RunDataManager::getInstance().getRunData<RDPropData>(RunDataManager::PROP);
    prop_ = props ? props->getPropByType(type) : nullptr;
    type_ = type;
    if (!prop_)
        return;
    addAnimation(element(kPackIcon), prop_->bigPackAnim);
    addAnimation(element(kBoosterIcon), prop_->smallPackAnim);
    // The lucky pack costs what the big pack does, for ten.
    setText(kPriceLabel, prop_->bigPrice);
    // The picture starts on the first booster; the others follow it in order.
    CommonTools::getInstance().changeAniAction(element(kBoosterPicture), type, true);
    if (zq::UIBase* holder = element(kTitleBarHolder)) {
        holder->removeAllChildren();
        TitleNode::TitleSetting setting;
        setting.showShopButton = false;
        if (TitleNode* bar = TitleNode::create(setting))
            holder->addChild(bar);
    }
}

// The null check comes first, as the price is read from the record. A refused purchase leaves the
// form open, so the level keeps waiting until the player closes it or buys.
void UIFormPropShop_Lucky::buy() {
    if (!prop_ || !booster::buy(type_, prop_->bigPrice, itemOf(type_), kPackCount, type_ + 1))
        return;
    GameInfoStats::getInstance().statsBuyItem(type_, kPackCount);
    finish();
}

// The guard keeps the level from being told twice, for example by a tap on close while a purchase
// is already closing the form.
void UIFormPropShop_Lucky::finish() {
    if (isClosing())
        return;
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kDoneRefresh, true);
    close();
}

} // namespace zorm
