#pragma once
// What every form that sells a pack for real money does the same way: its price label, its buy button and the
// showing of its result.
//
// The purchase handler (PaymentLogic::onPurchaseResult) grants and records every pack, whichever forms are open by
// then; it then broadcasts the product's name. A selling form only listens for that name and shows what was bought,
// never granting it again, so a result that comes after the form closed is still granted once, and a failed or
// cancelled purchase changes nothing on the form.

#include "Classes/data/RewardInfo.h"
#include "Classes/shop/PaymentLogic.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {
class Node;
}
namespace zq {
class UIBase;
class UICustomBase;
} // namespace zq

namespace zorm::offer {

// "$ 4.99" of the configured price, or the store's own price text for the pay id when it has one.
std::string priceText(float price, PAY_ID payId);
// Fills every named label of the form with the price text.
void showPrice(zq::UICustomBase* form, std::initializer_list<const char*> labels, float price, PAY_ID payId);
// The name under which the purchase handler announces a granted purchase of the pay id.
std::string resultName(PAY_ID payId);
// A tap on the button starts the purchase of the pay id (the result comes later, or never).
void buyOnTap(zq::UICustomBase* form, const char* button, PAY_ID payId);
// Runs `bought` on the element when a purchase of the pay id has been granted; nothing after the element is gone.
void onBought(zq::UIBase* owner, PAY_ID payId, std::function<void()> bought);
// The reward pop-up over what the purchase handler granted; it shows and grants nothing more.
void showBought(const std::vector<RewardInfo>& items);

} // namespace zorm::offer

namespace zorm::offer {

// An item's amount on an offer: durations as a life time ("2h"), coins and gems bare when `bareCurrencies`, the rest
// "x3".
std::string rewardText(const RewardInfo& reward, bool bareCurrencies = false);
// Which of an item row's pictures an offer shows.
enum class Icon { Fly, Display };
// The item's picture from the item table: with Fly its first animation key, or its second for a one-hour copy; with
// Display the third. Null when the table has no row or picture for it.
eng::Node* itemIcon(const RewardInfo& reward, Icon which);

} // namespace zorm::offer
