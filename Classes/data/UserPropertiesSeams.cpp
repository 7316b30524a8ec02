// The remote records as the services below the remote configuration read them: each slot of seam/UserProperties.h
// answers from the one UserProperties instance, converting the record into the few values that service uses.

#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/UserProperties.h"

namespace {

UserProperties& up() {
    return UserProperties::getInstance();
}

// The fields are filled by position: show, level, times, time. An ad record supplies no delay
// here, so time is 0.
seam::InterRule fromAd(const UserProperties::Ad& ad) {
    return {ad.show, ad.level, ad.times, 0};
}

// Victory and fail rules come from levelAds, which is indexed by position and may hold fewer
// entries than expected. The size check turns a missing entry into a default rule with show false
// instead of reading past the end.
seam::InterRule interRule(seam::InterKind kind) {
    auto& u = up();
    switch (kind) {
    case seam::InterKind::Victory:
        return u.levelAds.size() > UserProperties::VictoryInter ? fromAd(u.levelAds[UserProperties::VictoryInter])
                                                                : seam::InterRule{};
    case seam::InterKind::Fail:
        return u.levelAds.size() > UserProperties::FailInter ? fromAd(u.levelAds[UserProperties::FailInter])
                                                             : seam::InterRule{};
    // Of the five kinds, this one alone carries a delay in time; level stays 0 because these three
    // records are not read for a level.
    case seam::InterKind::Open: return {u.openInter.show, 0, u.openInter.times, u.openInter.time};
    case seam::InterKind::Exit: return {u.exitInter.show, 0, u.exitInter.times, 0};
    case seam::InterKind::HomeCustom: return {u.homeCustom.show, 0, u.homeCustom.times, 0};
    }
    return {};
}

// Tiers keep the order of the record, and the offer is returned by value, so a caller's list does
// not change when the record does.
seam::ValueOffer currentValueOffer() {
    seam::ValueOffer offer;
    offer.compareGift = up().valueOffer.compareGift;
    for (const auto& tier : up().valueOffer.gift)
        offer.tiers.push_back({tier.payId, tier.price, tier.giftItems});
    return offer;
}

} // namespace

// The slots read the instance at call time rather than capturing values now, so a record updated
// later is seen without connecting again.
void UserProperties::connectSeams() {
    auto& slots = seam::userProperties();
    slots.returnPlayerBackMoves = [] { return up().backMoves; };
    slots.utcTimeOffsetMinutes = [] { return up().utcTimeOffset; };
    slots.addAllPayment = [](float price, int payId) { up().addAllPayment(price, payId); };
    slots.addVideoTimesOneday = [](bool add) { up().addVideoTimesOneday(add); };
    slots.addInterTimesOneday = [](bool add) { up().addInterTimesOneday(add); };
    slots.valueOffer = currentValueOffer;
    slots.discountOffer = [] {
        const auto& d = up().discountOffer;
        // The result is built before the reference ends with the lambda, so no reference leaves
        // it.
        return seam::DiscountOffer{d.payId, d.price, d.giftItems};
    };
    slots.beginnerPack = [] {
        const auto& b = up().beginnerPack;
        return seam::BeginnerPack{b.gold, b.item, b.booster, b.unlimitedLife};
    };
    slots.interRule = interRule;
    slots.freeVideoLimits = [] {
        auto limits = up().getTimesCD(TimesCDType::MapVideo);
        return std::pair{limits.times, limits.cd};
    };
}
