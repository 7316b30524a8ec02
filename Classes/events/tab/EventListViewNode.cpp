/*
 * Builds the events list from scratch on every refresh: refreshListView() empties the list view,
 * then adds a header, the one page picked by bigPageIndex(), the small entries in rows of two, and
 * a footer. A refresh runs at set-up, on several named UI broadcasts, and one tick late through
 * postRefresh() when a countdown ends or a form closes. The page helpers look elements up by name
 * and do nothing when one is absent. The action methods write their flags and statistics first,
 * then leave through the slots held by events_tab::openers() or open a form by name.
 */
#include "Classes/events/tab/EventListViewNode.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/StandbyOpener.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/events/race/ChapterSystem.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/features/missions/MissionSystem.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIFlowLayoutPanel.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "engine/widget/ScrollView.h"

namespace zorm {

namespace {

// The big pages' controls of "eventlist", by page index.
constexpr const char* kBigPageControls[EventListViewNode::kBigPages] = {"or18", "or25", "or33", "or56", "or44",
                                                                        "or63", "or10", "or74", "or1"};
// The blind box shows as a page once the player is this far.
constexpr int kBlindBoxLevel = 56;
constexpr const char* kBlindBoxTag = "blind_box";
// The daily flag set once the dice page was used, and the once-only flag of the dice's first visit.
constexpr ReachType kDiceUsedToday = 8;
constexpr FormType kDiceFirstVisit = 4;
constexpr int kEnterActivityStats = 45;
// The list assembly's passes: one per slot, and a last one that only closes the row.
constexpr int kAssemblyPasses = EventListViewNode::kEntrySlots + 1;
constexpr int kEmptySlot = 2;

zq::UIManager& ui() {
    return zq::UIManager::getInstance();
}

} // namespace

namespace events_tab {
// The one shared instance is made on the first call, so the slots can be filled at any point of
// start-up. Callers get a reference, and a change to a slot counts from the next tap on.
Openers& openers() {
    static Openers o;
    return o;
}
zq::UIBase* openForm(const std::string& form) {
    if (auto& popUp = openers().popUp)
        return popUp(form);
    return zq::UIManager::getInstance().popUpFormByName(form, false);
}
} // namespace events_tab

// A node comes back unless the base class fails to initialise. It is autoreleased, so the caller
// must add it to a parent or retain it to keep it.
EventListViewNode* EventListViewNode::create() {
    auto* node = new EventListViewNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool EventListViewNode::init() {
    if (!BottomParentNode::init())
        return false;
    rootPanel = ui().createUIControlByName(kShopList, kRootPanel, true);
    // Without the panel the node still counts as initialised: listView stays null, and
    // refreshListView() then returns at once instead of touching a list that is not there.
    if (!rootPanel)
        return true;
    rootPanel->setVisible(true);
    rootPanel->setPosition({0, 0});
    addChild(rootPanel);
    initUI();
    return true;
}

void EventListViewNode::initUI() {
    listView = rootPanel->getChildByName<zq::UIListView>(kList);
    // The registrations belong to rootPanel, not to the list's elements, because they must survive
    // the rebuild that each of them starts.
    for (const char* name :
         {"LogoutCallback", "LoginSuccessSpecialCallback", "RefreshRankUI", "RefreshListView", "RefreshTaskUI"})
        ui().registerUIRefreshFunctionWithName(name, rootPanel, [this] { refreshListView(); });
    // This one leaves the list as it is and only passes the signal on to "RefreshEventRed".
    ui().registerUIRefreshFunctionWithName("RefreshNewBattlePassEnable", rootPanel, [] {
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName("RefreshEventRed", true);
    });
    refreshListView();
}

void EventListViewNode::refreshListView() {
    if (!listView)
        return;
    eng::ScrollView* scroll = listView->getListView();
    // The scroll position has to be read before the items go, since the emptied list has none to
    // give back.
    const float percent = scroll ? scroll->getScrolledPercentVertical() : 0.f;
    // The map holds plain pointers to controls of the old list. Clearing it before the items are
    // removed keeps getMapItem() from handing out a control that is gone.
    passEntries.clear();
    entries_.clear();
    listView->removeAllItems();
    if (zq::UIBase* header = ui().createUIControlByName(kShopList, kHeader, true))
        listView->pushBackCustomItem(header);
    bigPageNode();

    int count = 0;
    int lastRowCount = -1;
    zq::UIFlowLayoutPanel* row = nullptr;
    for (int r = 0; r < kAssemblyPasses; ++r) {
        // A row opens at each new even count. The comparison with lastRowCount keeps a slot
        // without an entry from opening a second row: if slot 0 gives nothing, count is still 0
        // and the same row is used again. With four entries, rows open at counts 0, 2 and 4, the
        // last one staying empty.
        if (count % 2 == 0 && count != lastRowCount) {
            row = dynamic_cast<zq::UIFlowLayoutPanel*>(ui().createUIControlByName(kShopList, kRow, false));
            if (row)
                listView->pushBackCustomItem(row);
            lastRowCount = count;
        }
        if (r < kEntrySlots && r != kEmptySlot)
            layoutPushBack(row, count, buildEntry(r));
    }
    if (zq::UIBase* footer = ui().createUIControlByName(kShopList, kFooter, true))
        listView->pushBackCustomItem(footer);
    // The jump comes last because a percentage only means the same place once the full content is
    // back. At 0 the list already stands at the top.
    if (percent > 0)
        listView->jumpToPercent(percent);
}

// Works out the page anew and also stores it in bigPage, which shownBigPage() reports. The first
// open feature wins, so the order of the branches is the priority: with both the dice and a pass
// running, the dice page shows. The newer pass must be tested before the older one, whose
// condition is true for both.
int EventListViewNode::bigPageIndex() {
    auto& pass = NewBattlePassManager::getInstance();
    const int unlocked = LevelManager::getInstance().getUnlockLevelId();
    if (Activity2Manager::getInstance().AvtivityIsOpen(0))
        bigPage = Dice;
    else if (unlocked >= kBlindBoxLevel && ActConfig::getInstance().getActSurplusTime(kBlindBoxTag) > 0)
        bigPage = BlindBox;
    else if (TeamPointSystem::getInstance().isOpen() && !TeamPointSystem::getInstance().isCompleted())
        bigPage = Team;
    // The reel pack's two open tests are false in this game, so its page never wins the priority.
    else if (pass.isBattlePassEnable() && pass.isNewVariant())
        bigPage = NewerBattlePass;
    else if (pass.isBattlePassEnable())
        bigPage = OlderBattlePass;
    else if (EventManager::getInstance().isEventOpen())
        bigPage = Tower;
    else if (ChapterSystem::getInstance().ChapterEventListShow())
        bigPage = Race;
    else
        bigPage = DailyTasks;
    return bigPage;
}

void EventListViewNode::bigPageNode() {
    const int index = bigPageIndex();
    // The page index is used directly as the array index, so kBigPageControls and the BigPage enum
    // must keep the same order; Race, 7, takes "or74". If the control cannot be made, the list
    // goes on without a big page.
    zq::UIBase* page = ui().createUIControlByName(kBigPagesForm, kBigPageControls[index], true);
    if (!page)
        return;
    page->setScale(kBigPageScale);
    listView->pushBackCustomItem(page);
    switch (index) {
    case Dice: halloweenNode(page); break;
    case BlindBox: blindboxNode(page); break;
    case Team: teamNode(page); break;
    case ReelPack: reelPackNode(page); break;
    case OlderBattlePass: battlePassNode(page); break;
    case NewerBattlePass: newBattlePassNode(page); break;
    case Tower: dailyEvent(page); break;
    case Race: chapterNode(page); break;
    default: dailyTaskNode(page); break;
    }
}

// A null entry means the slot has nothing to show. It leaves count alone, so the next entry moves
// up into its place and no gap appears in the row.
void EventListViewNode::layoutPushBack(zq::UIFlowLayoutPanel* row, int& count, zq::UIBase* entry) {
    if (!entry)
        return;
    ++count;
    entries_.push_back(entry->getElementName());
    // A row that could not be made leaves its entries off the list; they still count, so the rows stay paired.
    if (row)
        row->pushBack(entry);
}

// The slot number fixes an entry's place in the list, so swapping two cases swaps them on screen.
// A new slot also needs kEntrySlots raised, or the assembly loop never reaches it.
zq::UIBase* EventListViewNode::buildEntry(int slot) {
    switch (slot) {
    case 0: return registerADBtn();
    case 1: return starBoxNode();
    case 3: return blindboxEntry();
    case 4: return teamEntry();
    case 5: return firstVictoryNode();
    case 6: return dailyTaskEntry();
    case 7: return newBattlePassEntry();
    case 8: return battlePassEntry();
    case 9: return reelPackEntry();
    case 10: return chapterEntry();
    case 11: return weekEvent();
    default: return nullptr;
    }
}

zq::UIBase* EventListViewNode::entryControl(const std::string& name) {
    return ui().createUIControlByName(kEntriesForm, name, true);
}

std::vector<std::string> EventListViewNode::shownEntries() const {
    return entries_;
}

// Gives null when that pass has no entry in the current list. The pointer is good only until the
// next refreshListView(), so callers should ask again and not keep it.
zq::UIBase* EventListViewNode::getMapItem(ItemsType type) const {
    auto it = passEntries.find(type);
    return it == passEntries.end() ? nullptr : it->second;
}

// The rebuild waits for the next tick because it removes elements whose own callbacks may have
// asked for it, such as the countdown label that just reached 0.
void EventListViewNode::postRefresh() {
    nextTick(this, [this] { refreshListView(); });
}

// --- helpers

zq::UIBase* EventListViewNode::child(zq::UIBase* page, const std::string& name) {
    return page ? page->getChildByName(name) : nullptr;
}

void EventListViewNode::showUI(zq::UIBase* page, const std::string& name, bool visible, bool withEnterAction) {
    zq::UIBase* element = child(page, name);
    if (!element)
        return;
    // The enter action plays only when the element is being shown; hiding ignores withEnterAction.
    if (visible && withEnterAction)
        element->runEnterAction();
    element->setVisible(visible);
}

void EventListViewNode::setLabel(zq::UIBase* page, const std::string& name, const std::string& text) {
    // The cast gives null both for a missing element and for one that is not a label, so either
    // case is skipped.
    if (auto* label = dynamic_cast<zq::UILabelBase*>(child(page, name)))
        label->setFormatString(text);
}

void EventListViewNode::setLabel(zq::UIBase* page, const std::string& name, int number) {
    if (auto* label = dynamic_cast<zq::UILabelBase*>(child(page, name)))
        label->setString(number);
}

void EventListViewNode::trackEventToJava(const std::string& event, const std::string& parameters) {
    bridge::host().trackEvent(event, parameters);
}

void EventListViewNode::onTap(zq::UIBase* page, const std::string& name, std::function<void()> fn) {
    if (zq::UIBase* element = child(page, name))
        element->setTouchEndCallback([fn = std::move(fn)](zq::UIBase*) { fn(); });
}

// The refresh function is registered on the label, so it goes when the label does. Without
// waitForTick, a time already at 0 asks for a rebuild straight away. The feature's open test must
// therefore turn false at 0, or each rebuild would build the countdown again and ask for the next
// one.
void EventListViewNode::countdown(zq::UIBase* page, const std::string& name, std::function<int()> secondsLeft,
                                  bool waitForTick) {
    zq::UIBase* label = child(page, name);
    if (!label)
        return;
    auto write = [this, page, name, secondsLeft = std::move(secondsLeft)] {
        const int left = secondsLeft();
        if (left > 0)
            setLabel(page, name, TimeSystem::formatTime(left, true, false, false, false, true));
        else
            postRefresh();
    };
    if (!waitForTick)
        write();
    ui().registerUIRefreshFunctionWithName(kTimerRefresh, label, write);
}

zq::UIBase* EventListViewNode::openThenRefresh(const std::string& form) {
    zq::UIBase* opened = events_tab::openForm(form);
    // The form can outlive this node, so the handler checks a weak reference before it touches the
    // node. The form is returned so that a caller can tell whether it opened; null means no
    // refresh was hooked up.
    if (opened)
        opened->onExitDelegate += [weak = eng::Weak<eng::Node>(this), this](zq::UIBase*) {
            if (weak.get())
                postRefresh();
        };
    return opened;
}

// --- entry actions

void EventListViewNode::halloweenPlay() {
    auto& data = GameData::getInstance();
    // The flag is set together with the report, so "dice_playclick" goes out for the first play of
    // the day only.
    if (!data.isDailyFirstReach(kDiceUsedToday)) {
        data.setDailyFirstReach(kDiceUsedToday, true);
        trackEventToJava("dice_playclick", "default,default");
    }
    if (!data.isFirstPopForm(kDiceFirstVisit))
        data.setFirstPopForm(kDiceFirstVisit, true);
    if (auto& enter = events_tab::openers().enterScene)
        enter(events_tab::Scene::Dice, 0);
}

void EventListViewNode::weekPlay() {
    // The battle type and the tower's flags are written before the scene opener runs, so whatever
    // it starts already finds them set.
    LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::WeekEvent);
    auto& tower = EventManager::getInstance();
    tower.newBadge = false;
    tower.enteredFromEntry = true;
    UserBehaviorAnalyze::getInstance().userBehaviorStats(kEnterActivityStats);
    if (auto& enter = events_tab::openers().enterScene)
        enter(events_tab::Scene::Tower, 2);
}

// Each tap reports "play_click". Only a free play goes on to the scene, with backFromEvent set
// first; otherwise the "mh_refresh" form opens and the method ends there.
void EventListViewNode::blindboxPlay(bool free) {
    trackEventToJava("blind_box", "action,play_click");
    if (!free) {
        events_tab::openForm("mh_refresh");
        return;
    }
    trackEventToJava("blind_box", "action,start_free");
    GameData::getInstance().backFromEvent = true;
    if (auto& enter = events_tab::openers().enterScene)
        enter(events_tab::Scene::BlindBox, 1);
}

void EventListViewNode::chapterPlay() {
    // The click is reported only if the form really opened.
    if (openThenRefresh("episode"))
        trackEventToJava("race", "action,event_icon_click");
}

void EventListViewNode::reelPackBtn() {
    // The reel pack never opens in this game (both its open tests are false), so its buttons are never built; the
    // form names stay for the day it does.
    trackEventToJava("reel_pack", "action,play_click");
    events_tab::openForm("sc_collect");
}

void EventListViewNode::toStandby() {
    standby::open(LevelManager::getInstance().getUnlockLevelId(), standby::kMainLevel);
}

void EventListViewNode::toDailyTask() {
    // The pending mark is cleared before the form is opened, so the form already sees it as false.
    MissionSystem::getInstance().introPending = false;
    events_tab::openForm("daily_task");
}

} // namespace zorm
