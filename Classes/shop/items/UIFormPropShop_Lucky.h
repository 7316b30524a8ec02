#pragma once
// "lucky_shop" offers a pack of ten of one booster for coins before a level, after two losses in a row to a player
// with coins to spare; which booster depends on how many coins. The level's start goes on through
// "RefreshForGamelayer" once the player has bought or closed it.

#include "Classes/data/ItemType.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

struct Prop;

class UIFormPropShop_Lucky : public zq::CreateSimpleT<UIFormPropShop_Lucky, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "lucky_shop";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kBuyButton = "bt3";
    static constexpr const char* kPackIcon = "tb38";
    static constexpr const char* kBoosterIcon = "tb2";
    static constexpr const char* kPriceLabel = "tb4";
    static constexpr const char* kBoosterPicture = "or9";
    static constexpr const char* kTitleBarHolder = "or29";
    static constexpr const char* kDoneRefresh = "RefreshForGamelayer";
    static constexpr int kPackCount = 10;

    // The item a booster kind grants: kinds 0-8 their booster, any other the empty bag slot.
    static ItemType itemOf(GamePropsType type);

    bool init() override;
    void initWithPropType(GamePropsType type);

private:
    void buy();
    void finish();

    GamePropsType type_ = GamePropsType_Hammer;
    const Prop* prop_ = nullptr;
};

} // namespace zorm
