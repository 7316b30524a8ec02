#pragma once
// "tower_tl": the energy shop, opened when a level needs energy that is not there, or from the title bar's energy.
// It shows the energy, the cap and the time to the next point; sells five energy for 100 coins; gives one energy for
// a video, a few times a day with a wait between two; and carries the account line (log in, or share for energy).
// A purchase or a video that fills the energy closes the form once its heart has flown into the bar.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class CheckNetADNode;

class UIFormEnergyShop_B : public zq::CreateSimpleT<UIFormEnergyShop_B, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    ~UIFormEnergyShop_B() override;

    static constexpr const char* kForm = "tower_tl";
    static constexpr const char* kVideoResult = "RewardAD_FreeTowerEnergy";
    static constexpr int kVideoAdId = 2;
    static constexpr int kPrice = 100;
    static constexpr int kEnergyForCoins = 5;
    static constexpr int kEnergyForVideo = 1;
    static constexpr const char* kVideoCounter = "towerTlVideo";
    // The share wait as the form shows it; the account service itself pays a share at most every 600 s.
    static constexpr int kShownShareWait = 14400;
    static constexpr float kTouchDelay = 0.5f;
    static constexpr const char* kFlyIcon = "targets/tili.png";
    static constexpr const char* kLifeSound = "sounds/ui_life_get.mp3";

    bool init() override;
    void setEnergy();
    void buyWithCoins();
    void onVideoWatched();
    void refreshAccount();
    void refreshShareTimer();
    int videosLeft() const;
    int cooldownLeft() const;
    CheckNetADNode* videoNode() const { return node_; }

private:
    void flyEnergy(const char* from);
    void afterFlight();
    void startLoginWait();
    void stopLoginWait();

    CheckNetADNode* node_ = nullptr;
    int videosPerDay_ = 0;
    int cooldown_ = 0;
    bool videoAsked_ = false;
    bool loginWaiting_ = false;
};

} // namespace zorm
