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
#include "Classes/map/BottomParentNode.h"
#include "Classes/map/MapBottomNode.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <array>
#include <deque>
#include <map>
#include <string>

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
    static constexpr std::array<const char*, 5> kLeftIconAnchors = {"or21", "or23", "or32", "or34", "or35"};
    static constexpr std::array<const char*, 5> kRightIconAnchors = {"or36", "or37", "or38", "or39", "or40"};
    // Parked off screen: the x of a hidden tab's anchor.
    static constexpr float kParkedX = 10000.0f;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void checkPopForm();
    void startPopForm();
    void updatePopForm(float dt);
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

private:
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
