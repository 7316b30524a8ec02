/*
 * Helpers that tie a form to a pay id: price text, a tap that starts payment, and a listener for
 * the granted result. buyOnTap and onBought are linked by nothing but the pay id, so a form must
 * give both the same one. The second half turns rewards into amount texts and pictures from the
 * item table.
 */
#include "Classes/shop/offers/OfferPurchase.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/LifeTime.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include <fmt/format.h>

namespace zorm::offer {

// With no store text, 4.99 gives "$ 4.99" and 5 gives "$ 5.00". The price is in whole currency
// units here, not hundredths.
std::string priceText(float price, PAY_ID payId) {
    std::string local = PaymentLogic::getInstance().getPayPrice(payId);
    return local.empty() ? fmt::format("$ {:.2f}", price) : local;
}

void showPrice(zq::UICustomBase* form, std::initializer_list<const char*> labels, float price, PAY_ID payId) {
    const std::string text = priceText(price, payId);
    for (const char* label : labels)
        form->setText(label, text);
}

std::string resultName(PAY_ID payId) {
    return PaymentLogic::getInstance().getPayConfig(payId).name;
}

// Keeps just the pay id, so the callback does not touch the form.
void buyOnTap(zq::UICustomBase* form, const char* button, PAY_ID payId) {
    form->onTap(button, [payId] { PaymentLogic::getInstance().pay(payId); });
}

// The listener is registered under the product's name, so products sharing a name would also share
// their announcements.
void onBought(zq::UIBase* owner, PAY_ID payId, std::function<void()> bought) {
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(resultName(payId), owner, std::move(bought));
}

void showBought(const std::vector<RewardInfo>& items) {
    CommonTools::getInstance().showAward(items, false, false, false, FromUIName_None, {}, false, false);
}

} // namespace zorm::offer

namespace zorm::offer {

// Durations are picked by item type before bareCurrencies is looked at. For 500 coins the text is
// "500" with the flag and "x500" without it, while other items get the "x" either way.
std::string rewardText(const RewardInfo& reward, bool bareCurrencies) {
    switch (reward.item) {
    case ItemType_FreePowerMinutes:
    case ItemType_NoLimit1:
    case ItemType_NoLimit2:
    case ItemType_NoLimit3:
    case ItemType_BundleNoLimit: return formatLifeTime(reward.num, false);
    case ItemType_Gold:
    case ItemType_SecondaryGold:
        if (bareCurrencies)
            return std::to_string(reward.num);
        break;
    default: break;
    }
    return fmt::format("x{}", reward.num);
}

eng::Node* itemIcon(const RewardInfo& reward, Icon which) {
    const auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    const Item* row = items ? items->getItemByType(reward.item) : nullptr;
    if (!row)
        return nullptr;
    // Display is tested first, so a limited reward shown that way still gets the ordinary display
    // picture; the limited one applies to Fly.
    const std::vector<int>& key = which == Icon::Display ? row->displayAnim
                                  : reward.limited       ? row->limitedAnim
                                                         : row->flyAnim;
    if (key.size() < 2 || key[0] < 0 || key[1] < 0)
        return nullptr;
    return zq::AniPlayer::create(zq::AnimationID(key[0], key[1]));
}

} // namespace zorm::offer
