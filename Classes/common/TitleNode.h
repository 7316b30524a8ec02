#pragma once
// The top resource bar: coins, the second currency, energy (or the tower event's energy), the dice activity's
// progress, the player's head and frame, the mail mark and the shop button with its ad tip.
//
// Shops, the main menu, the reward pop-up and a few feature forms put one under an element of their own. The bar is
// the control "or3" of the layout "new_top", bound by its element names; without that control it draws the two
// counters itself. Every bar in the scene is in one registry, so reward code can hold all of them
// (`setAllMoneyNodeRefresh(false)`) until its icons land: while held, the coin and second-currency labels ignore
// their broadcasts ("updateCoinUI", "UpdateSecondaryGoldUI"). The offsets of the setting hold back rewards still on
// their way when the bar is built; the first refresh shows the full count.
//
// What lives above this folder reaches the bar through `sources()`: whether mail waits, the dice activity, the
// shop's statistics.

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

    // The services above this folder, filled when the game wires its services; empty slots show nothing.
    struct Sources {
        std::function<bool()> mailWaiting;
        // The dice activity: open, its points, the points of the level just won still to arrive, its time left.
        std::function<bool()> diceOpen;
        std::function<int()> diceTarget;
        std::function<int()> diceLevelAdd;
        std::function<std::string()> diceTimeLeft;
        // The shop button's statistics (the combination events of the shop's openings).
        std::function<void()> shopPressed;
        // The player's own picture was touched: the profile opens. Empty: nothing.
        std::function<void()> headPressed;
    };
    static Sources& sources();

    static constexpr const char* kLayout = "new_top";
    static constexpr const char* kControl = "or3";
    static constexpr const char* kShopForm = "shop";

    static constexpr const char* kCoinGroup = "updateCoinUI";
    static constexpr const char* kSecondGoldGroup = "UpdateSecondaryGoldUI";
    static constexpr const char* kEnergyGroup = "UpdateEnergyUI";
    static constexpr const char* kEnergyTimerGroup = "RefreshEnergyTTF";
    static constexpr const char* kMailGroup = "RefreshOptionUITip";
    static constexpr const char* kDiceGroup = "RefreshActivityPropgressBar";
    static constexpr const char* kTimerGroup = "UpdateTimerUI";
    static constexpr const char* kHeadGroup = "HeadIconCallback";
    static constexpr const char* kFrameGroup = "HeadIconFrameCallback";
    static constexpr int kEnterAction = 680;
    static constexpr int kRollSteps = 30;
    static constexpr int kDiceLap = 50;
    static constexpr float kDiceDrop = 150.0f;
    static constexpr int kThousands = 1000000;

    static TitleNode* create(const TitleSetting& setting);
    ~TitleNode() override;

    // Allows or holds the counter refresh of every live bar.
    static void setAllMoneyNodeRefresh(bool allowed);
    static void setAllShopAdTipNodeRefresh(bool visible);
    static const std::vector<TitleNode*>& liveBars() { return live(); }
    void setRefreshAllowed(bool allowed) { refreshAllowed_ = allowed; }
    bool isRefreshAllowed() const { return refreshAllowed_; }
    // Reads the counters now, when allowed.
    void refreshCounters();
    int shownCoins() const { return shownCoins_; }
    int shownSecondGold() const { return shownSecondGold_; }
    // Called by the shop button when the setting does not open the shop itself (the main menu selects a tab).
    void setSelectTabCallback(std::function<void(int)> fn) { selectTabCallback_ = std::move(fn); }
    // Where flying coins (true) or second currency (false) land: the counter's widget.
    eng::Node* getFlyTargetUINode(bool gold);
    void setDiceVisible(bool visible);
    void setShopTisVisible(bool visible);
    void runEnterAction() override;
    void runOutAction() override;
    void secondGoldRunOutAction();
    zq::UIBase* control() const { return control_; }
    int shownEnergy() const { return shownEnergy_; }
    // The second currency as the bar writes it: the number below a million, else thousands with "K".
    static std::string secondGoldText(int value);

    void onEnter() override;
    void onExit() override;

private:
    bool initWith(const TitleSetting& setting);
    bool initFromLayout();
    zq::UIBase* part(const std::string& name) const;
    void showPart(const char* name, bool visible) const;
    void initMoneyUI();
    void initUI();
    void initUIInEvent();
    void initDice();
    void initIcon();
    void intiMailTip();
    void setEnergy();
    void setEnergyEvent();
    void setGoldEvent();
    void headIcon();
    void headIconFrame();
    void refreshMailTip();
    void refreshMoney(bool coins);
    void showDice(int points);
    static std::vector<TitleNode*>& live();

    TitleSetting setting_;
    bool refreshAllowed_ = true;
    int shownCoins_ = -1;
    int shownSecondGold_ = -1;
    int shownEnergy_ = -1;
    eng::Label* coins_ = nullptr;
    eng::Label* energy_ = nullptr;
    zq::UIBase* control_ = nullptr;
    std::function<void(int)> selectTabCallback_;
};

} // namespace zorm
