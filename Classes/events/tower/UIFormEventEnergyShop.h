#pragma once
// "event_tl", the tower's energy shop: it opens when a stage is to start with no tower energy. Three energy cost 100
// coins (too few coins open the shop instead); a video gives one, a few times a day with a cooldown between. The
// form closes once the player has bought, or once a video has brought the energy to three.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <cstdint>
#include <string>

namespace zorm {

class UIFormEventEnergyShop : public zq::CreateSimpleT<UIFormEventEnergyShop, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "event_tl";
    static constexpr const char* kEnergyLabel = "tb4";
    static constexpr const char* kFullMark = "tb8";
    static constexpr const char* kCoinButton = "bt4";
    static constexpr const char* kTitleHolder = "or30";
    static constexpr const char* kVideoButton = "bt2";
    static constexpr const char* kVideoWaiting = "or32";
    static constexpr const char* kVideoWaitLabel = "tb21";
    static constexpr const char* kVideoLeftLabel = "tb23";
    static constexpr const char* kVideoRefresh = "RewardAD_FreeTowerEnergy";
    static constexpr const char* kEnergyRefresh = "UpdateEnergyUI";
    static constexpr const char* kDailyCounter = "eventTlVideo";
    static constexpr int kPrice = 100, kBought = 3;
    static constexpr int kVideoAdId = 2;
    // Above this much energy the form has done its job.
    static constexpr int kEnough = 2;

    bool init() override;
    void onExit() override;
    void setEnergyEvent();
    void registerCoinBuyEnergy(const std::string& button, int price);
    // The videos left today, and the seconds until the next may be watched.
    int videosLeft() const;
    int64_t cooldownLeft() const;

private:
    void buyWithCoins(int price);
    void onVideoReward();
    void refreshVideo();

    int cooldownSeconds_ = 0;
    int videoTimes_ = 0;
};

} // namespace zorm
