/*
 * Runs the home screen's life from construction to exit and switches its tabs. A construction
 * counts the visit and registers hooks; each entry then drops the old pages, queues pop-ups,
 * builds both bars and shows the map tab, or the events tab after a return from an event. Tab
 * changes reported by the bottom bar go through `onTabChanged` to `changeTableState`, which hands
 * a tab without a page to `createBoard`. `tabPages_` and `tabAnchorPositions_` are shared by these
 * steps, and the `backFromEvent` flag must stay set until the end of `onEnter`, because `init` and
 * `initUI` read it too.
 */
#include "Classes/map/UIFormMainMenu_B.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/EnergyTimerManager.h"
#include "Classes/data/GameData.h"
#include "Classes/map/MapFeatures.h"
#include "Classes/map/MapScrollViewNode.h"
#include "Classes/map/UIFormSideBar.h"
#include "Classes/play/SunflowerBible.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Action.h"
#include "engine/core/MainQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

namespace zorm {

namespace {

// Element names count from one while tabs count from zero: tab 0 sits in "tb1", tab 2 in "tb3".
constexpr const char* kTabAnchorFormat = "tb{}";
constexpr int kShownZ = 1, kHiddenZ = -1;
constexpr const char* kBarInRefresh = "TableEnterAction";
constexpr const char* kBarOutRefresh = "TableOutAction";
constexpr int kBarInAction = 694, kBarOutAction = 695;
// Dispatched at each entry; a leaderboard whose sign-in is under way listens for it.
constexpr const char* kLoginEvent = "LoginCustomEvent";

} // namespace

UIFormMainMenu_B::~UIFormMainMenu_B() = default;

bool UIFormMainMenu_B::init() {
    if (!UICustomBase::init())
        return false;
    LevelManager::_nowBattleType = 0;
    auto& data = GameData::getInstance();
    // A return from an event is not counted as a visit: `mapEntryCount_` stays 0 and `counted()`
    // is false. Otherwise a stored 4 becomes 5, and `mapEntryCount_` takes the 5. The flag is only
    // read here; `onEnter` clears it.
    if (!data.backFromEvent) {
        data.setEnterMainMapTimes(static_cast<int>(data.getEnterMainMapTimes()) + 1);
        mapEntryCount_ = data.getEnterMainMapTimes();
    }
    EnergyTimerManager::getInstance().runCheckEnergyRecover();
    missionOpen();
    // The developer panel's jump to a level moves the map there on the next tick.
    eng::Weak<UIFormMainMenu_B> self(this);
    // The jump runs later than the request, so the task holds a weak reference and does nothing if
    // the menu is gone by then. Passing false keeps levels above the unlocked one out of reach.
    play::SunflowerBible::registJumpLevel(this, [self](int level) {
        eng::mainQueue::post([self, level] {
            if (UIFormMainMenu_B* menu = self.get())
                menu->jumpToLevel(level, false);
        });
    });
    // These hooks run before `onEnter` has built the bars and the map page, so they cannot count
    // on either being there.
    for (const auto& built : map::features().menuBuilt)
        if (built)
            built();
    // Touch comes back when the pop-up queue has run empty.
    setTouchEnable(false);
    reachTrackEvent();
    return true;
}

void UIFormMainMenu_B::onEnter() {
    UICustomBase::onEnter();
    // A cached menu enters again with fresh pages; the last entry's pages go with their slots.
    for (BottomParentNode*& page : tabPages_) {
        if (page)
            page->removeFromParent();
        // A null slot is what makes `changeTableState` build the page anew; a pointer kept here
        // could outlive the removed page.
        page = nullptr;
    }
    GameData::getInstance().itemOfferMark = false;
    checkPopForm();
    loadMapSalesProduct();
    initUI();
    // `initUI` has to come first: the map page may ask for the locator, and `setVisibleLocation`
    // does nothing until both locator elements are known.
    changeTableState(MapBottomNode::Map, true);
    auto& data = GameData::getInstance();
    // The map page was built just above and is now hidden, the events page is built, and the shop
    // stays unbuilt because its slot is empty and it is not being shown.
    if (data.backFromEvent) {
        onMapTab_ = false;
        setVisibleLocation(false);
        for (int tab = 0; tab < MapBottomNode::kTabCount; ++tab)
            changeTableState(tab, tab == MapBottomNode::Events);
        data.backFromEvent = false;
        if (titleBar_)
            titleBar_->setDiceVisible(false);
    }
    // A leaderboard that waited for a sign-in opens again over the map.
    eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(kLoginEvent);
}

void UIFormMainMenu_B::onExit() {
    // Timer and flag are reset together; otherwise the flag would report a running queue that
    // nothing drives.
    unschedule(kPopQueueTimer);
    queueRunning_ = false;
    zq::UIManager::getInstance().removeAllPopUpForm();
    LevelManager::getInstance().lastLevelWon = false;
    UICustomBase::onExit();
}

void UIFormMainMenu_B::initUI() {
    locatorNode_ = element(kLocatorGroup);
    locatorButton_ = element(kLocatorButton);
    if (locatorButton_)
        // The side bar opens on its chapter list.
        locatorButton_->setTouchEndCallback([](zq::UIBase*) {
            if (auto* bar = zq::UIManager::getInstance().popUpFormByNameTo<UIFormSideBar>(kSideBar, false))
                bar->initUI(UIFormSideBar::ChapterList);
        });
    if (zq::UIBase* bottom = element(kBottomAnchor)) {
        // `initUI` runs at each entry, so the bar of the previous entry is removed before a new
        // one is added.
        bottom->removeAllChildren();
        bottomBar_ = MapBottomNode::create(!GameData::getInstance().backFromEvent);
        if (bottomBar_) {
            bottomBar_->setPosition({0, 0});
            bottomBar_->setTabChangeCallback([this](int tab) { onTabChanged(tab); });
            bottom->addChild(bottomBar_);
        }
        // Full-screen forms slide the bar out and back in with these broadcasts.
        auto& ui = zq::UIManager::getInstance();
        ui.registerUIRefreshFunctionWithName(kBarInRefresh, bottom, [bottom] {
            zq::PlimoActionDataManager::getInstance().runActionByNode(bottom, kBarInAction, -1);
        });
        ui.registerUIRefreshFunctionWithName(kBarOutRefresh, bottom, [bottom] {
            zq::PlimoActionDataManager::getInstance().runActionByNode(bottom, kBarOutAction, -1);
        });
    }
    if (zq::UIBase* top = element(kTitleAnchor)) {
        top->removeAllChildren();
        TitleNode::TitleSetting setting;
        setting.showShopButton = true;
        setting.showEnergyBuy = true;
        setting.showMailTip = true;
        setting.showHeadIcon = true;
        setting.showDice = true;
        setting.showSecondGold = false;
        setting.shopButtonOpensShop = false;
        setting.eventLayout = false;
        titleBar_ = TitleNode::create(setting);
        if (titleBar_) {
            titleBar_->setPosition({0, 0});
            // A pick in the title bar goes to the bottom bar and not straight to
            // `changeTableState`, which would switch the page without the bar knowing. Without a
            // bottom bar the pick is ignored.
            titleBar_->setSelectTabCallback([this](int tab) {
                if (bottomBar_)
                    bottomBar_->selectBottom(static_cast<MapBottomNode::MainTableType>(tab));
            });
            top->addChild(titleBar_);
        }
    }
    registerShopAdTip();
}

void UIFormMainMenu_B::onTabChanged(int tab) {
    onMapTab_ = tab == MapBottomNode::Map;
    if (onMapTab_)
        loadMapSalesProduct();
    else
        for (const auto& anchors : {kLeftIconAnchors, kRightIconAnchors})
            for (const char* name : anchors)
                if (zq::UIBase* anchor = element(name))
                    anchor->removeChildByName("mapicon");
    if (titleBar_) {
        titleBar_->setDiceVisible(onMapTab_);
        titleBar_->setShopTisVisible(false);
    }
    // The map's last wish is remembered while another tab is open: with a wish of true the locator
    // is hidden on the shop tab and shows again on return to the map.
    setVisibleLocation(mapWantsLocator_ && onMapTab_);
    for (int i = 0; i < MapBottomNode::kTabCount; ++i)
        changeTableState(i, i == tab);
}

void UIFormMainMenu_B::changeTableState(int tab, bool shown) {
    if (tab < 0 || tab >= MapBottomNode::kTabCount)
        return;
    BottomParentNode* page = tabPages_[tab];
    if (!page) {
        // Pages are never built to be hidden.
        if (shown)
            createBoard(tab, true);
        // `createBoard` sets visibility and order itself, so a new page skips the steps below;
        // `resetState` is called here only for pages that already exist.
        return;
    }
    page->resetState(shown);
    page->setVisible(shown);
    page->setLocalZOrder(shown ? kShownZ : kHiddenZ);
    if (zq::UIBase* anchor = element(fmt::format(kTabAnchorFormat, tab + 1))) {
        anchor->setVisible(shown);
        anchor->setLocalZOrder(shown ? kShownZ : kHiddenZ);
        const eng::Vec2 stored = tabAnchorPositions_[tab];
        // Hiding changes only x: an anchor stored at (320, 50) is parked at (10000, 50) and gets
        // 320 back when shown.
        anchor->setPosition(shown ? stored : eng::Vec2{kParkedX, stored.y});
    }
}

void UIFormMainMenu_B::createBoard(int tab, bool shown) {
    BottomParentNode* page = nullptr;
    if (tab == MapBottomNode::Map) {
        // `onEnter` runs `checkPopForm` before it shows the map tab, so whatever that sets in
        // `roadTipPending` is in place here.
        auto* mapPage = MapScrollViewNode::create(this, roadTipPending);
        // The wish is recorded on whichever tab is open, but acted on only while the map tab is;
        // `onTabChanged` applies it later.
        if (mapPage)
            mapPage->setLocationCallback([this](bool wants) {
                mapWantsLocator_ = wants;
                if (onMapTab_)
                    setVisibleLocation(wants);
            });
        page = mapPage;
    } else if (tab == MapBottomNode::Shop || tab == MapBottomNode::Events) {
        // The shop's and the events' pages come with their features; without one the tab shows the menu's backdrop.
        auto& make = tab == MapBottomNode::Shop ? map::features().shopPage : map::features().eventsPage;
        page = make ? make() : nullptr;
    }
    // This also catches a factory that returned null. The map has no such fallback: its slot stays
    // null, and `scrollMap()` then returns null.
    if (!page && (tab == MapBottomNode::Shop || tab == MapBottomNode::Events)) {
        page = new BottomParentNode();
        if (page->init())
            page->autorelease();
        else {
            // The page is deleted directly because it has not been handed to autorelease yet;
            // doing both would free it twice.
            delete page;
            page = nullptr;
        }
    }
    if (!page)
        return;
    zq::UIBase* anchor = element(fmt::format(kTabAnchorFormat, tab + 1));
    // Leaving before the slot is filled means that the next showing of the tab tries to build the
    // page again.
    if (!anchor)
        return;
    page->setVisible(shown);
    page->setLocalZOrder(shown ? kShownZ : kHiddenZ);
    anchor->setVisible(shown);
    anchor->setLocalZOrder(shown ? kShownZ : kHiddenZ);
    tabAnchorPositions_[tab] = anchor->getPosition();
    anchor->addChild(page);
    tabPages_[tab] = page;
}

void UIFormMainMenu_B::setVisibleLocation(bool visible) {
    if (!locatorNode_ || !locatorButton_)
        return;
    locatorButton_->setVisible(visible);
    locatorButton_->setEnableUserTouch(visible);
    locatorNode_->setVisible(visible);
}

eng::Vec2 UIFormMainMenu_B::getBottomNoticePosition() const {
    return bottomBar_ ? bottomBar_->getNoticePosition() : eng::Vec2{0, 0};
}

ScrollMap* UIFormMainMenu_B::scrollMap() const {
    // The cast yields null for an empty slot as well, so callers need one check for both an
    // unbuilt map page and a missing map.
    auto* page = dynamic_cast<MapScrollViewNode*>(tabPages_[MapBottomNode::Map]);
    return page ? page->scrollMap() : nullptr;
}

void UIFormMainMenu_B::jumpToLevel(int level, bool anyLevel) {
    ScrollMap* map = scrollMap();
    auto& levels = LevelManager::getInstance();
    // `anyLevel` lifts only the unlock limit, not this range. With 100 levels and 40 unlocked, a
    // jump to 60 needs `anyLevel`, while 0 and 101 are ignored either way. A request made before
    // the map page exists is dropped, not kept for later.
    if (!map || level < 1 || level > levels.levelCount())
        return;
    if (!anyLevel && level > levels.getUnlockLevelId())
        return;
    map->jumpToLevelId(level, false);
}

} // namespace zorm
