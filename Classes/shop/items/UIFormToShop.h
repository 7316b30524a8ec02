#pragma once
// "toshop" tells a player who keeps running short of coins that the shop has packs (and that a purchase removes the
// ads), and its one button takes them there. The shop learns from `openedFromPrompt` that the prompt opened it; it
// clears the flag when it closes.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormToShop : public zq::CreateSimpleT<UIFormToShop, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "toshop";
    static constexpr const char* kShopForm = "shop";
    static constexpr const char* kGoButton = "bt1";

    static inline bool openedFromPrompt = false;

    bool init() override;

private:
    void goToShop();
};

} // namespace zorm
