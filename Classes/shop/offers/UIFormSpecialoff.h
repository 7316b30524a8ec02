#pragma once
// "specialoff" sells the first pack of the chased value offer for real money: its items in wells (laid out by how
// many there are), its discount and its price. The purchase handler grants the pack; this form shows it and closes.
// Without a first pack in the remote record there is nothing to sell, and the form closes at once.

#include "Classes/data/UserPropertiesRecords.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormSpecialoff : public zq::CreateSimpleT<UIFormSpecialoff, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "specialoff";
    static constexpr const char* kBuyButton = "bt2";
    static constexpr const char* kDiscountLabel = "tb3";
    static constexpr const char* kPriceLabel = "tb2";
    // The template of one item, and its parts.
    static constexpr const char* kItemTemplate = "or16";
    static constexpr const char* kItemIcon = "or15";
    static constexpr const char* kItemAmount = "tb4";
    static constexpr const char* kItemGlow = "or20";
    static constexpr float kCoinGlowScale = 1.1f;

    bool init() override;
    // The first holder of an offer of `count` items: seven, six and other counts each have their own row of holders.
    static int firstHolder(std::size_t count);

private:
    void fillItems();
    void bought();

    user_properties::GiftInfo tier_;
};

} // namespace zorm
