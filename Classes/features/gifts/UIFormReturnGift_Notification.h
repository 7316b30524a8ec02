#pragma once
// "back_gift": the gift a tapped notification carried. Its rewards stand in a row; on the press each flies to its
// place (coins to the title bar, items to the bag) and is granted when its first icon lands, so a game ended during
// the flight grants nothing. The form closes when the largest entry has landed, or at once when nothing can fly.
//
// Entries of a negative kind or a count below 1 are left out; a flight that cannot start counts as landed.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <vector>

namespace zorm {

class UIFormReturnGift_Notification : public zq::CreateSimpleT<UIFormReturnGift_Notification, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "back_gift";
    static constexpr const char* kButton = "bt1";
    static constexpr const char* kCoinGroup = "or6";
    static constexpr const char* kCoinTarget = "or7";
    static constexpr const char* kIcons = "or8";
    static constexpr const char* kItemGroup = "or9";
    static constexpr const char* kItemIdle = "or10";
    static constexpr const char* kBag = "or13";
    static constexpr const char* kCountFont = "fonts/num.fnt";
    static constexpr float kCountSize = 40.0f;
    static constexpr float kFlightDelay = 0.55f;
    static constexpr float kGroupDelay = 0.5f;
    static constexpr float kCloseDelay = 1.0f;

    // The entries that can be shown and granted.
    static std::vector<RewardInfo> usable(const std::vector<RewardInfo>& rewards);

    bool init() override;
    void initUI();
    void rewardCallback();
    void showCoinGroup(bool show);
    void showItemGroup(bool a, bool b);
    bool isGranted(std::size_t i) const { return i < granted_.size() && granted_[i]; }

private:
    void fly(std::size_t i, bool largestEntry, bool largestItem, bool firstItem);
    void landed(std::size_t i);
    void finish(float delay);

    std::vector<RewardInfo> rewards_;
    std::vector<bool> granted_;
    bool finishing_ = false;
};

} // namespace zorm
