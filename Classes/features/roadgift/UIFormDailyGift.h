#pragma once
// "dailygift" claims a reached road gift chest: the chest opens with its two rewards on it, and the player takes
// them plainly ("bt1" or "bt4") or doubled by a rewarded video ("bt3"). The grant runs once per form, whichever
// button or late video result asks for it; the chest after this one is presented when the reward pop-up closes.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <vector>

namespace zq {
class Spine;
}

namespace zorm {

class UIFormDailyGift : public zq::CreateSimpleT<UIFormDailyGift, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "dailygift";
    static constexpr const char* kPlain = "bt1";
    static constexpr const char* kClose = "bt2";
    static constexpr const char* kVideo = "bt3";
    static constexpr const char* kPlainBesideVideo = "bt4";
    static constexpr const char* kVideoWait = "or6";
    static constexpr const char* kChestHolder = "or3";
    static constexpr const char* kRewardTemplate = "or9";
    static constexpr const char* kRewardIcon = "or11";
    static constexpr const char* kRewardCount = "tb10";
    static constexpr const char* kSkeleton = "baoxiang2";
    static constexpr const char* kLight = "dbs_giftlight";
    static constexpr const char* kVideoRefresh = "RewardAD_DailyGift";
    static constexpr const char* kVideoPlacement = "freevideo";
    static constexpr int kVideoSource = 28;
    static constexpr float kIconScale = 1.1f;

    bool init() override;
    void initUI(int kind);
    void receiveReward(int kind);
    eng::Node* getRewardItem(int kind, int index, const std::vector<RewardInfo>& rewards, bool countOnly);
    void receiveReward2(int kind, const std::vector<RewardInfo>& rewards, bool doubled);
    bool isGranted() const { return granted_; }

private:
    void attachRewards(int kind);
    void standOpen(int kind);

    int kind_ = -1;
    bool received_ = false;
    bool granted_ = false;
    bool standing_ = false;
    zq::Spine* chest_ = nullptr;
    std::vector<RewardInfo> rewards_;
};

} // namespace zorm
