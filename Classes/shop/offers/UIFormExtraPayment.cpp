/*
 * Picks a campaign for the player, puts its picture into the holder and makes the buy button pay
 * for it. init() wires the close button first, then hands the chosen offer to initBtn(), which
 * takes the picture from disk or from the texture cache. A delayed check then looks for the
 * picture by name and decides whether the form may stay.
 */
#include "Classes/shop/offers/UIFormExtraPayment.h"

#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/net/stats/UserTagManager.h"
#include "engine/action/Actions.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace zorm {

std::optional<PaymentLogic::PayInfo> UIFormExtraPayment::chosenOffer() {
    auto& payments = PaymentLogic::getInstance();
    std::vector<PaymentLogic::PayInfo> offers;
    for (const auto& [id, offer] : payments.getPayInfos())
        if (offer.startDay != 0 && offer.endDay != 0)
            offers.push_back(offer);
    std::sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) { return a.cgid < b.cgid; });
    const int wanted = UserTagManager::getInstance().isPayUser() ? kCampaignPayer : kCampaignNewPayer;
    for (const auto& offer : offers)
        if (offer.cgid == wanted && payments.checkIsCanBeBuy(offer))
            return offer;
    // No value means that no campaign suits this player, and init() then leaves the buy button
    // without an action.
    return std::nullopt;
}

bool UIFormExtraPayment::init() {
    if (!UICustomBase::init())
        return false;
    onTap(kCloseButton, [this] { closeForm(); });
    if (auto offer = chosenOffer())
        initBtn(*offer);
    return true;
}

void UIFormExtraPayment::initBtn(const PaymentLogic::PayInfo& offer) {
    zq::UIBase* holder = element(kPictureHolder);
    if (!holder || !element(kBuyButton))
        return;
    const std::string file = PaymentLogic::pictureFile(offer);
    eng::Sprite* picture = nullptr;
    // The file on disk comes first; failing that, a texture already in memory is looked up under
    // the key followed by the campaign id, so key "a" with id 12 gives "a12".
    if (eng::files::isFileExist(file)) {
        picture = eng::Sprite::create(file);
    } else if (eng::Texture2D* cached =
                   eng::TextureCache::getInstance().getTextureForKey(offer.key + std::to_string(offer.cgid))) {
        picture = eng::Sprite::createWithTexture(cached);
    }
    if (picture) {
        // The delayed check below finds the picture by this name; without it the form would be
        // removed even with its picture showing.
        picture->setName(kPicture);
        picture->setPosition({0, 0});
        holder->addChild(picture);
        // Only the id goes into the callback: offer refers to a local of init(), which is gone by
        // the time of the tap.
        const int cgid = offer.cgid;
        onTap(kBuyButton, [cgid] { PaymentLogic::getInstance().pay(cgid); });
    }
    // Without its picture the offer cannot be told apart: the form goes away.
    runAction(eng::Sequence::create({eng::DelayTime::create(kPictureWait), eng::CallFunc::create([this] {
                                         // The holder is looked up again when the wait is over,
                                         // not carried across it.
                                         zq::UIBase* shown = element(kPictureHolder);
                                         if (!shown || !shown->getChildByName(kPicture))
                                             zq::UIManager::getInstance().removePopUpFormByName(kForm);
                                     })}));
}

void UIFormExtraPayment::closeForm() {
    if (auto* map = zq::UIManager::getInstance().getFormByNameTo<UIFormMainMenu_B>(UIFormMainMenu_B::kForm))
        map->cancelflyIcon(MapSaleProductType::ExtraGift);
    setTouchEnable(false);
    close();
}

} // namespace zorm
