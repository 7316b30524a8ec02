#pragma once
// The main menu's events tab: one scrolling list of every live event and meta feature that is open now. A header,
// one big page for the most important running feature (a fixed priority: dice, blind box, team points, reel pack,
// the two passes, the tower, the race, and the day's missions when nothing else runs), the other open features as
// small entries two to a row, and a footer.
//
// The page keeps no feature state: each builder asks its feature's service whether it is open and what to show,
// and its buttons open the feature's form or scene by name. The list is rebuilt whole whenever something it shows
// may have changed (a login, a claimed reward, a countdown reaching 0); rebuilt elements take their named refresh
// registrations with them. Countdown labels listen to the one-second "UpdateTimerUI", so a feature whose time runs
// out leaves the list within a second without telling anyone.
//
// The builders are split by job: EventListBigPages.cpp (the big pages), EventListEntries.cpp (the small entries),
// EventListDailyTask.cpp (the missions' big page) and EventListAdReward.cpp (the free video's draw).

#include "Classes/data/RewardInfo.h"
#include "Classes/map/BottomParentNode.h"
#include "Classes/zormCore/component/ui/UIBase.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zq {
class UIListView;
class UIFlowLayoutPanel;
} // namespace zq

namespace zorm {

class EventListViewNode : public BottomParentNode {
public:
    // Keys of the pass entries built in the current list.
    enum ItemsType : int { OlderPass = 1, NewerPass = 2 };
    // The big pages in the order of the "eventlist" layout.
    enum BigPage : int {
        Dice = 0,
        BlindBox = 1,
        Team = 2,
        ReelPack = 3,
        OlderBattlePass = 4,
        NewerBattlePass = 5,
        Tower = 6,
        Race = 7,
        DailyTasks = 8,
    };
    static constexpr int kBigPages = 9;
    static constexpr int kEntrySlots = 12;

    static constexpr const char* kShopList = "shoplist";
    static constexpr const char* kBigPagesForm = "eventlist";
    static constexpr const char* kEntriesForm = "eventpage";
    static constexpr const char* kRootPanel = "or2";
    static constexpr const char* kList = "tb1";
    static constexpr const char* kHeader = "tb3";
    static constexpr const char* kRow = "tb8";
    static constexpr const char* kFooter = "tb5";
    static constexpr float kBigPageScale = 1.055f;
    static constexpr const char* kTimerRefresh = "UpdateTimerUI";

    static EventListViewNode* create();
    bool init() override;
    void resetState(bool shown) override { tabActive = shown; }

    void refreshListView();
    int bigPageIndex();
    // The page shown now and its entries (for the tests and the console): the big page's index, and the control
    // names of the small entries in list order.
    int shownBigPage() const { return bigPage; }
    std::vector<std::string> shownEntries() const;
    zq::UIListView* list() const { return listView; }
    zq::UIBase* getMapItem(ItemsType type) const;

    // The free video's weighted draw: the entry whose weight the left-over draw is at most, or -1 when the table has
    // no weight at all.
    static int drawAdReward(const std::vector<int>& weights, long draw);

    // --- shared helpers of every builder
    static void showUI(zq::UIBase* page, const std::string& name, bool visible, bool withEnterAction);
    static void setLabel(zq::UIBase* page, const std::string& name, const std::string& text);
    static void setLabel(zq::UIBase* page, const std::string& name, int number);
    static void trackEventToJava(const std::string& event, const std::string& parameters);
    static zq::UIBase* child(zq::UIBase* page, const std::string& name);
    // Runs fn on a tap (touch end) of the named element of the page.
    static void onTap(zq::UIBase* page, const std::string& name, std::function<void()> fn);
    // A countdown label: on every one-second broadcast the seconds left are written while above 0; at 0 the list is
    // rebuilt on the next tick. The first text is written at once unless `waitForTick`.
    void countdown(zq::UIBase* page, const std::string& name, std::function<int()> secondsLeft,
                   bool waitForTick = false);
    // Opens a pop-up by name, and rebuilds the list when it closes.
    zq::UIBase* openThenRefresh(const std::string& form);

    // --- entry actions (the buttons of the big pages and the small entries)
    void halloweenPlay();
    void weekPlay();
    void blindboxPlay(bool free);
    void chapterPlay();
    void reelPackBtn();
    void toStandby();
    void toDailyTask();

    bool tabActive = true;
    int taskCursor = 0;
    bool teamEnded = false;

private:
    EventListViewNode() = default;
    void initUI();
    void bigPageNode();
    void layoutPushBack(zq::UIFlowLayoutPanel* row, int& count, zq::UIBase* entry);
    zq::UIBase* buildEntry(int slot);
    zq::UIBase* entryControl(const std::string& name);
    void postRefresh();

    // Big pages.
    void halloweenNode(zq::UIBase* page);
    void blindboxNode(zq::UIBase* page);
    void teamNode(zq::UIBase* page);
    void teamProgress(zq::UIBase* page);
    void reelPackNode(zq::UIBase* page);
    void battlePassNode(zq::UIBase* page);
    void newBattlePassNode(zq::UIBase* page);
    void dailyEvent(zq::UIBase* page);
    void chapterNode(zq::UIBase* page);
    void blindboxCountdown(zq::UIBase* page, const std::string& label);
    void passCountdown(zq::UIBase* page, const std::string& label, const std::string& mark);

    // Small entries.
    zq::UIBase* registerADBtn();
    zq::UIBase* starBoxNode();
    zq::UIBase* blindboxEntry();
    zq::UIBase* teamEntry();
    zq::UIBase* firstVictoryNode();
    zq::UIBase* dailyTaskEntry();
    zq::UIBase* newBattlePassEntry();
    zq::UIBase* battlePassEntry();
    zq::UIBase* reelPackEntry();
    zq::UIBase* chapterEntry();
    zq::UIBase* weekEvent();
    void onAdReward();

    // The missions' big page.
    void dailyTaskNode(zq::UIBase* page);
    void refreshTaskItemGroup(zq::UIBase* page, int group, bool fade);
    void setTask(zq::UIBase* page, bool doneToday);
    void claimTaskGroup(zq::UIBase* page, int group);
    void claimTaskBundle(zq::UIBase* page);

    zq::UIBase* rootPanel = nullptr;
    zq::UIListView* listView = nullptr;
    eng::Node* adChecker = nullptr;
    std::map<ItemsType, zq::UIBase*> passEntries;
    int bigPage = Dice;
    std::vector<std::string> entries_;
};

// How the tab leaves for a feature's scene. The scenes live in the application, which fills the slot at start-up;
// empty, nothing happens (a test's wish).
namespace events_tab {
enum class Scene : int { Tower = 6, Dice = 8, BlindBox = 9 };
struct Openers {
    // Through the loading scene (its picture chosen by `next`) into the game state of the scene.
    std::function<void(Scene scene, int next)> enterScene;
    // Opens a pop-up by name (the forms of other features are asked for by name only). Empty: the UI manager's
    // pop-up without blur.
    std::function<zq::UIBase*(const std::string& form)> popUp;
};
Openers& openers();
zq::UIBase* openForm(const std::string& form);
// Seconds to the end of the tower's days (Thursday's end in the server's week).
int towerSecondsLeft();
} // namespace events_tab

} // namespace zorm
