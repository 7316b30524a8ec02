#pragma once
// "buy_tier" and "nbuy_tier" buy the battle pass's current tier for 100 coins: the pass adds the tier's points as
// bought and the unlock note "ps_unlock" springs up. With fewer coins the shop opens instead and nothing changes.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormBuyTier : public zq::CreateSimpleT<UIFormBuyTier, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "buy_tier";
    static constexpr const char* kNewForm = "nbuy_tier";
    static constexpr const char* kUnlockForm = "ps_unlock";
    static constexpr const char* kBuyButton = "bt2";
    static constexpr const char* kTitleBarHolder = "or12";
    // The unlock note's skeleton and the slot where its word shows.
    static constexpr const char* kUnlockSkeleton = "or5";
    static constexpr const char* kUnlockWord = "tb1";
    static constexpr const char* kWordSlot = "word";
    static constexpr int kPrice = 100;

    bool init() override;
    // Takes the coins and buys the tier; false (and the shop opened) when the coins are short.
    bool buyTier();
};

} // namespace zorm
