#pragma once
// "compare" sets the value offer's three packs side by side, under the offer's countdown. Buying one of the outer two
// packs marks it bought and shuts its button while the form stays open; the middle pack (bundles that open into
// several boosters) closes the form. The purchase handler grants every pack; this form shows the goods. A pack that the
// remote record lacks is hidden, and the form closes when the offer's time runs out.

#include "Classes/data/UserPropertiesRecords.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <array>

namespace zorm {

class UIFormCompare : public zq::CreateSimpleT<UIFormCompare, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "compare";
    // One outer pack's elements: its panel, button, first item's count, bought mark and two price labels.
    struct OuterPack {
        std::size_t tier;
        const char *panel, *button, *count, *boughtMark, *price, *oldPrice;
    };
    static constexpr std::array<OuterPack, 2> kOuterPacks{{
        {0, "or2", "bt1", "tb1", "or22", "tb5", "tb13"},
        {2, "or4", "bt3", "tb4", "or23", "tb7", "tb14"},
    }};
    static constexpr std::size_t kMiddleTier = 1;
    static constexpr const char* kMiddlePanel = "or3";
    static constexpr const char* kMiddleButton = "bt2";
    static constexpr const char* kMiddleFirstCount = "tb2";
    static constexpr const char* kMiddleSecondCount = "tb3";
    static constexpr const char* kMiddlePicture = "or16";
    static constexpr const char* kUnlimitedMark = "or17";
    static constexpr const char* kThirdItemPlate = "or18";
    static constexpr const char* kThirdItemTime = "tb12";
    static constexpr const char* kMiddlePrice = "tb6";
    static constexpr const char* kCountdown = "tb11";

    bool init() override;
    // Seconds left of the offer: its start plus its hours, less now.
    static int64_t secondsLeft();

private:
    void initOuter(const OuterPack& pack);
    void initMiddle();

    user_properties::GiftPay offer_;
};

} // namespace zorm
