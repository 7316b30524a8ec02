#pragma once
// The top resource bar: the player's coins and energy, each with its icon.
//
// Shops and a few feature forms put one under an element of their own. Every live bar follows the coin and energy
// broadcasts ("updateCoinUI", "UpdateEnergyUI") while its refresh is allowed. A reward flight holds the bars
// (`setAllMoneyNodeRefresh(false)`) so that the counter moves when the icons land rather than before they leave, and
// granting rewards lets them go again.

#include "Classes/zormCore/component/animation/AnimationID.h"
#include "Classes/zormCore/component/ui/UIBase.h"

#include <vector>

namespace eng {
class Label;
}

namespace zorm {

class TitleNode : public zq::UIBase {
public:
    // What the bar shows besides coins: the booster shops put their booster's animation in it.
    struct TitleSetting {
        zq::AnimationID animation{-1, -1};
        bool showEnergy = true;
    };

    static constexpr const char* kCoinGroup = "updateCoinUI";
    static constexpr const char* kEnergyGroup = "UpdateEnergyUI";

    static TitleNode* create(const TitleSetting& setting);
    ~TitleNode() override;

    // Allows or holds the counter refresh of every live bar.
    static void setAllMoneyNodeRefresh(bool allowed);
    void setRefreshAllowed(bool allowed) { refreshAllowed_ = allowed; }
    bool isRefreshAllowed() const { return refreshAllowed_; }
    // Reads the counters now, when allowed.
    void refreshCounters();
    int shownCoins() const { return shownCoins_; }
    int shownEnergy() const { return shownEnergy_; }

    void onEnter() override;
    void onExit() override;

private:
    bool initWith(const TitleSetting& setting);
    static std::vector<TitleNode*>& live();

    TitleSetting setting_;
    bool refreshAllowed_ = true;
    int shownCoins_ = -1;
    int shownEnergy_ = -1;
    eng::Label* coins_ = nullptr;
    eng::Label* energy_ = nullptr;
};

} // namespace zorm
