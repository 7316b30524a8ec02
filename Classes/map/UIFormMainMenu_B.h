#pragma once
// The home screen, the main form "map" of the main-map game state.
//
// It owns three tab pages (shop, level map, events), each built the first time its tab is shown and afterwards only
// shown or hidden, the bottom tab bar, the title bar, the anchors of the side icons, the locator button that opens
// the side bar, and the queue of pop-ups shown on entering the map. Touch is off from construction until the queue
// has run empty; the map page starts the queue when its own return chain is done.
//
// Feature forms reach the menu by name ("map") and set `waitingForm` to hold the queue while their own follow-up
// runs; they clear it when done.

#include "Classes/common/TitleNode.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/map/BottomParentNode.h"
#include "Classes/map/MapBottomNode.h"
#include "Classes/map/MapSaleProductType.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace zorm {

class ScrollMap;

class UIFormMainMenu_B : public zq::CreateSimpleT<UIFormMainMenu_B, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    ~UIFormMainMenu_B() override;

    static constexpr const char* kForm = "map";
    static constexpr const char* kTitleAnchor = "or16";
    static constexpr const char* kBottomAnchor = "or17";
    static constexpr const char* kLocatorGroup = "or20";
    static constexpr const char* kLocatorButton = "bt1";
    static constexpr const char* kSideBar = "sidebar";
    static constexpr const char* kEnterCountKey = "EnterMainMapTimes";
    static constexpr const char* kPopQueueTimer = "updatePopForm";
    static constexpr std::array<const char*, 5> kLeftIconAnchors = {"or21", "or23", "or32", "or34", "or35"};
    static constexpr std::array<const char*, 5> kRightIconAnchors = {"or36", "or37", "or38", "or39", "or40"};
    // Parked off screen: the x of a hidden tab's anchor.
    static constexpr float kParkedX = 10000.0f;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Runs every check of the pop-up queue once, in order, then clears the launch mark.
    void checkPopForm();
    void startPopForm();
    void updatePopForm(float dt);
    // The fly-in of a side icon after its form closes the first time ("gift_event", "rich_road").
    void registerExitCallbackForFlyIcon(zq::UIBase* form, const std::string& formName);
    void flyIcon(MapSaleProductType type, float delay);
    void cancelflyIcon(MapSaleProductType type);
    // Whether the side icon of a kind may show.
    bool checkBtnEnable(MapSaleProductType type);
    void createIconBtn(MapSaleProductType type, const std::string& anchorName);
    // Appends a form to the queue; the queue shows the last added first.
    void queuePopForm(const std::string& form) { popQueue.push_back(form); }

    void changeTableState(int tab, bool shown);
    void createBoard(int tab, bool shown);
    void setVisibleLocation(bool visible);
    void loadMapSalesProduct();
    eng::Vec2 getBottomNoticePosition() const;
    void jumpToLevel(int level, bool anyLevel);
    void missionOpen() {}
    void reachTrackEvent() {}
    void registerShopAdTip() {}

    ScrollMap* scrollMap() const;
    BottomParentNode* tabPage(int tab) const { return tabPages_[tab]; }
    MapBottomNode* bottomBar() const { return bottomBar_; }
    TitleNode* titleBar() const { return titleBar_; }
    bool isOnMapTab() const { return onMapTab_; }
    unsigned mapEntryCount() const { return mapEntryCount_; }

    std::deque<std::string> popQueue;
    bool waitingForm = false;
    bool roadTipPending = false;
    // The road-gift chest the claim form opens on; 3 when none waits.
    int roadGiftIndex = 3;
    bool iconFlying = false;
    // The anchors of the icons that forms fly into, by kind.
    std::map<MapSaleProductType, zq::UIBase*> flyIconAnchors;

private:
    // n >= 2: a counted map entry that is not the day's first.
    bool counted() const { return mapEntryCount_ >= 2; }
    bool leagueFinished() const;
    std::vector<RewardInfo> teachRewards() const;
    void isPopRegister();
    void isPopStandby();
    void isPopItemTips();
    void isPopReelPack();
    void isPopNewVerGift();
    void isPopUpdateCompensat();
    void isPopWeekEvent();
    void isPopHalloween();
    void isPopTask();
    void isPopBattlePassTips();
    void isPopRichRoad();
    void isPopStreak();
    void isPopFirstVictory();
    void isPopRate();
    void isPopRoadTip();
    void isPopRoadGift();
    void isPopBackNotification();
    void isPopCompleteTip();
    void isPopReturnGift();
    void isPopFirstFullGiftOrAdTips();
    void isPopDiscount();
    void isPopDiscountOffer();
    void isPopExtraGift();
    void flyAdTipToShop();
    void isPopRoundRobin();
    void isPopDiceCol();
    void isPopTeam();
    void isPopEpi_Team();
    void isPopEpisode();
    void isPopDailySignInForm();
    void isPopBackShow();
    void isPopGivePropForm();
    // Shows one queued name; a form that sets a wait holds the queue until its own follow-up ends.
    void showPopForm(const std::string& name);
    void settleLeague();
    void showRankTip(int rank, int group);
    void endQueue();

    void initUI();
    void onTabChanged(int tab);
    bool queueRunning_ = false;

    std::array<BottomParentNode*, MapBottomNode::kTabCount> tabPages_{};
    std::map<int, eng::Vec2> tabAnchorPositions_;
    bool onMapTab_ = true;
    zq::UIBase* locatorNode_ = nullptr;
    zq::UIBase* locatorButton_ = nullptr;
    MapBottomNode* bottomBar_ = nullptr;
    bool mapWantsLocator_ = false;
    TitleNode* titleBar_ = nullptr;
    unsigned mapEntryCount_ = 0;
};

} // namespace zorm
