#pragma once
// The top resource bar: the player's coins and energy, each with its icon.
//
// Shops, the main menu and a few feature forms put one under an element of their own. The bar is the control "or3"
// of the layout "new_top", bound by its element names; without that control it draws the two counters itself. Every
// live bar follows the coin and energy broadcasts ("updateCoinUI", "UpdateEnergyUI") while its refresh is allowed. A
// reward flight holds the bars
// (`setAllMoneyNodeRefresh(false)`) so that the counter moves when the icons land rather than before they leave, and
// granting rewards lets them go again.

#include "Classes/zormCore/component/animation/AnimationID.h"
#include "Classes/zormCore/component/ui/UIBase.h"

#include <functional>
#include <string>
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
        // Subtracted from the counters shown when the bar is built (rewards about to fly in).
        int goldOffset = 0;
        int secondGoldOffset = 0;
        // The shop button "bt4" with its ad tip; without it "or8" fills its place.
        bool showShopButton = false;
        // The energy purchase button while energy is not full.
        bool showEnergyBuy = true;
        bool showSecondGold = false;
        // The mail mark when mail waits, and the head button.
        bool showMailTip = true;
        bool showHeadIcon = true;
        // The shop button opens "shop"; otherwise it calls `selectTabCallback` with 0.
        bool shopButtonOpensShop = true;
        // The tower event's energy in place of the normal energy and dice.
        bool eventLayout = false;
        bool showDice = false;
    };

    static constexpr const char* kLayout = "new_top";
    static constexpr const char* kControl = "or3";
    static constexpr const char* kShopForm = "shop";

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
    // Called by the shop button when the setting does not open the shop itself (the main menu selects a tab).
    void setSelectTabCallback(std::function<void(int)> fn) { selectTabCallback_ = std::move(fn); }
    // Where flying coins (true) or second currency (false) land: the counter's widget.
    eng::Node* getFlyTargetUINode(bool gold);
    void setDiceVisible(bool visible);
    void setShopTisVisible(bool visible);
    zq::UIBase* control() const { return control_; }
    int shownEnergy() const { return shownEnergy_; }

    void onEnter() override;
    void onExit() override;

private:
    bool initWith(const TitleSetting& setting);
    bool initFromLayout();
    zq::UIBase* part(const std::string& name) const;
    void showLayoutCounters();
    static std::vector<TitleNode*>& live();

    TitleSetting setting_;
    bool refreshAllowed_ = true;
    int shownCoins_ = -1;
    int shownEnergy_ = -1;
    eng::Label* coins_ = nullptr;
    eng::Label* energy_ = nullptr;
    zq::UIBase* control_ = nullptr;
    std::function<void(int)> selectTabCallback_;
};

} // namespace zorm
