#pragma once
// The way of player data, payments and ads to UserProperties: remote configuration and the user properties sent to the
// host. `UserProperties::connectSeams` fills the slots at start-up; an empty slot does the neutral thing named.

#include "Classes/data/RewardInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace seam {

// One purchasable tier of the chased gift pack ("value_offer").
struct GiftTier {
    int payId = -1;
    float price = 0;
    std::vector<RewardInfo> items;
};
struct ValueOffer {
    bool compareGift = false;
    std::vector<GiftTier> tiers;
};
struct DiscountOffer {
    int payId = -1;
    float price = 0;
    std::vector<RewardInfo> items;
};
// The shop's beginner pack ("beginner_pack").
struct BeginnerPack {
    int gold = 0, item = 0, booster = 0, unlimitedLife = 0;
};
// An interstitial rule of the remote records: "show_inter_victory", "show_inter_fail", "show_openinter" (times is
// the daily limit, time the delay), "show_exitinter", "show_homecustom" (times is the minimum background seconds).
struct InterRule {
    bool show = false;
    int level = 0, times = 0, time = 0;
};
enum class InterKind { Victory, Fail, Open, Exit, HomeCustom };

struct UserProperties {
    // The extra moves for a returning player. Empty: 0.
    std::function<int()> returnPlayerBackMoves;
    // The "utctime" offset of the server clock. Empty: 0.
    std::function<int()> utcTimeOffsetMinutes;
    // addAllPayment(price, payId). Empty: nothing.
    std::function<void(float, int)> addAllPayment;
    // addVideoTimesOneday(add), addInterTimesOneday(add). Empty: nothing.
    std::function<void(bool)> addVideoTimesOneday, addInterTimesOneday;
    // The current records. Empty: a record with no tiers, no items, pay id -1 and zero counts.
    std::function<ValueOffer()> valueOffer;
    std::function<DiscountOffer()> discountOffer;
    std::function<BeginnerPack()> beginnerPack;
    // Empty: show off.
    std::function<InterRule(InterKind)> interRule;
    // getTimesCD(0): free videos a day and their cool-down in minutes. Empty: 0 and 0.
    std::function<std::pair<int, int>()> freeVideoLimits;
};
UserProperties& userProperties();

// setUserProperty(name, value): passes the pair to the host and logs it, as the remote-configuration service does.
void setUserProperty(const std::string& name, int value);

} // namespace seam
