#pragma once
// "sc_collect" shows the reels collected so far: those shown before at once, the new ones fading in one after
// another. With the whole collection, either button goes on to the reel pack's gift.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormCollect : public zq::CreateSimpleT<UIFormCollect, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "sc_collect";
    static constexpr const char* kGiftForm = "sc_gift";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kGiftButton = "bt2";
    // Reel i is element "or<i + kFirstReel>".
    static constexpr int kFirstReel = 6;
    static constexpr float kFirstNewReelAt = 0.5f, kReelStep = 0.5f, kReelFade = 0.3f;

    bool init() override;

private:
    void showReels();
    void openGift();
};

} // namespace zorm
