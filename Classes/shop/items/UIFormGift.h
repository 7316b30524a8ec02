#pragma once
// "sc_gift" sells the reel pack while its hours last, with the time left. Once its time has run out the pack is
// offered one last time: the first press of close then only shows a hint that this is the last chance. The
// purchase handler grants the pack's product; this form thanks the player, and the pack is no longer offered.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormGift : public zq::CreateSimpleT<UIFormGift, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "sc_gift";
    static constexpr const char* kThanksForm = "tips_3";
    static constexpr const char* kBuyButton = "bt1";
    static constexpr const char* kCloseButton = "bt2";
    static constexpr const char* kLastChanceBanner = "or10";
    static constexpr const char* kBanner = "or6";
    static constexpr const char* kPackPicture = "or3";
    static constexpr const char* kLastChanceHint = "or9";
    static constexpr const char* kPriceLabel = "tb4";
    static constexpr const char* kTimeLabel = "tb5";
    static constexpr const char* kTimerRefresh = "UpdateTimerUI";
    static constexpr float kHintIn = 0.1f, kHintStay = 4.0f, kHintOut = 0.3f;

    bool init() override;

private:
    void showTime();
    void pressClose();
    void bought();

    bool lastChance_ = false;
};

} // namespace zorm
