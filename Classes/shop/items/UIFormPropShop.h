#pragma once
// "itemshop_1" sells one booster for coins in a small and a big pack, opened when the player taps a booster that
// is out (in a level or before one). It shows the two packs, the booster and what it does, under a title bar with
// the player's coins. Closing it without buying is counted; the level hears of its closing through
// "ClosePopUpForm".

#include "Classes/data/ItemType.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

struct Prop;

class UIFormPropShop : public zq::CreateSimpleT<UIFormPropShop, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "itemshop_1";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kSmallButton = "bt2";
    static constexpr const char* kBigButton = "bt3";
    static constexpr const char* kSmallIcon = "tb23";
    static constexpr const char* kBigIcon = "tb24";
    static constexpr const char* kBoosterIcon = "tb2";
    static constexpr const char* kDescription = "tb7";
    static constexpr const char* kSmallCount = "tb3";
    static constexpr const char* kBigCount = "tb4";
    static constexpr const char* kSmallPrice = "tb5";
    static constexpr const char* kBigPrice = "tb6";
    static constexpr const char* kTitleBarHolder = "or29";
    static constexpr const char* kClosedRefresh = "ClosePopUpForm";

    // Opens the shop for a booster; null when it cannot open.
    static UIFormPropShop* open(GamePropsType type);

    bool init() override;
    void initWithPropType(GamePropsType type);
    void onExit() override;
    bool hasBought() const { return bought_; }

private:
    void buy(int price, int count);
    void closeShop();

    GamePropsType type_ = GamePropsType_Hammer;
    const Prop* prop_ = nullptr;
    bool bought_ = false;
};

} // namespace zorm
