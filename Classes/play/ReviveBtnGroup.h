#pragma once
// The offer buttons of the revive offer: five more moves for coins, the same for a rewarded video (through the
// revival wheel when there is one), or, after five main levels in a row were lost without a revive, a discount
// with bonus moves. The group picks one offer as it is made and builds its layout ("or26", "or27" or "or29" of
// "more_5_b"); a revive removes the offer form and sets the level going again.
//
// Prices rise with the revives of the level: 100 coins, then 50 more for each revive not balanced by a prize of
// the wheel, and never above 200.

#include "Classes/data/UserPropertiesRecords.h"
#include "engine/scene/Node.h"

namespace zq {
class UIBase;
}

class ReviveBtnGroup : public eng::Node {
public:
    enum class Kind : int { Coin = 1, Video = 2 };
    static constexpr const char* kForm = "more_5_b";
    static constexpr const char* kDiscountLayout = "or26";
    static constexpr const char* kVideoLayout = "or27";
    static constexpr const char* kCoinLayout = "or29";
    static constexpr const char* kTouchRefresh = "MoreFormTouchBtnFunc";
    static constexpr const char* kVideoRefresh = "RewardAD_ADRevival";
    static constexpr const char* kFreeSpinMark = "tb38";
    static constexpr int kFirstPrice = 100, kPriceStep = 50, kTopPrice = 200;
    // A main level lost this many times in a row without a revive offers the discount.
    static constexpr unsigned kDiscountStreak = 5;
    static constexpr int kVideoAdId = 0;

    // What the group offers, given the level's standing.
    struct Offer {
        Kind kind = Kind::Coin;
        int price = kFirstPrice;
        bool discount = false;
    };
    struct Standing {
        bool eventLevel = false, mainLevel = true;
        int revives = 0, wheelPrizeSpins = 0;
        unsigned noReviveStreak = 0;
        float missing = 0;
        bool paidRevive = false;
    };
    static Offer chooseOffer(const Standing& standing, const user_properties::Ad& spin);

    static ReviveBtnGroup* create();
    bool init() override;

    zq::UIBase* panel() const { return panel_; }
    Kind kind() const { return kind_; }
    bool discountShown() const { return discountShown_; }
    int price() const { return price_; }

    void regiterReviveByAd(int price);
    void registerReviveByCoin(int price);
    void registerReviveByDiscount();
    void registerCheckNetAD();
    // Pays a revive with coins; short of coins the shop opens and the offer stays.
    void payByCoinCallback(int price, bool discount);
    void runOutAction();
    void setFreeTimeTb();

private:
    zq::UIBase* find(const std::string& name) const;

    zq::UIBase* panel_ = nullptr;
    Kind kind_ = Kind::Coin;
    bool discountShown_ = false;
    int price_ = kFirstPrice;
};
