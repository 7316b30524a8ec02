/*
 * Swaps pages in and out under one anchor as the player ticks check boxes. A newly ticked box runs
 * resetAllBoard, which passes each board to changeBoardState; that toggles a page already in
 * boards_ or has createBoard make it. The entries of boards_ are weak handles, so one reads null
 * before the first build and again once its page is gone, and both cases lead to a new build.
 * initUI has to follow init, because its timer ends the touch block that init sets.
 */
#include "Classes/map/UIFormSideBar.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/NextTick.h"
#include "Classes/map/MapJumpNode.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UICheckBox.h"
#include "engine/io/Store.h"

namespace zorm {

namespace {

constexpr int kShownZ = 1;
constexpr int kHiddenZ = -1;

bool canShow(const std::function<bool()>& mark) {
    return mark && mark();
}

} // namespace

// A function-local static is constructed on first use, so the features may fill their slots in
// whatever order they start.
UIFormSideBar::Pages& UIFormSideBar::pages() {
    static Pages instance;
    return instance;
}

bool UIFormSideBar::init() {
    if (!UICustomBase::init())
        return false;
    // Touches wait until the bar has slid in.
    setTouchEnable(false);
    return true;
}

void UIFormSideBar::initUI(BoardType first) {
    // The callback unschedules its own key, so touches are switched on once and a later block set
    // by the close button is not undone by this timer.
    schedule(
        [this](float) {
            setTouchEnable(true);
            unschedule(kDelayTimer);
        },
        kTouchDelay, kDelayTimer);
    // The close button's own click action takes the bar out; nothing else may be touched meanwhile.
    if (zq::UIBase* close = element(kCloseButton))
        close->setTouchEndCallback([this](zq::UIBase*) { setTouchEnable(false); });
    // The opening page is built here. The boxes below are then set without firing their change
    // call, so registering them does not build it a second time.
    createBoard(first, true);
    registerCheckBox(kMailBox, Mailbox, first == Mailbox, {});
    registerCheckBox(kChapterBox, ChapterList, first == ChapterList, {});
    registerCheckBox(kTaskBox, DailyTasks, first == DailyTasks, [this] {
        if (hideMapHand(kTaskHand) && pages().taskHandSeen)
            pages().taskHandSeen();
    });
    if (zq::UIBase* rank = element(kRankButton))
        rank->setTouchEndCallback([this](zq::UIBase*) {
            if (hideMapHand(kRankHand))
                eng::KeyValueStore::getInstance().setBoolForKey(kRankHandKey, false);
        });
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName("RefreshOptionUITip", this, [this] { showMarks(); });
    ui.registerUIRefreshFunctionWithName("RefreshTaskUI", this, [this] { showMarks(); });
    showMarks();
}

void UIFormSideBar::showMarks() {
    show(kMailMark, canShow(pages().mailWaiting));
    // The level is tested first: at level 19 the reward slot is not asked at all, at level 20 its
    // answer decides.
    show(kTaskMark,
         LevelManager::getInstance().getUnlockLevelId() >= kTaskMarkLevel && canShow(pages().taskRewardWaiting));
}

bool UIFormSideBar::hideMapHand(const char* hand) {
    zq::UIBase* map = zq::UIManager::getInstance().getFormByName(kMapForm);
    // A closed map form and a missing hint both end as null here and answer false, so callers
    // record a hint as seen only if it was really showing.
    zq::UIBase* hint = map ? map->getChildByName(hand) : nullptr;
    if (!hint || !hint->isVisible())
        return false;
    hint->setVisible(false);
    return true;
}

void UIFormSideBar::registerCheckBox(const std::string& name, BoardType board, bool checked,
                                     std::function<void()> extra) {
    auto* box = element<zq::UICheckBox>(name);
    if (!box)
        return;
    box->setCheckedWithoutChangeCallFunc(checked);
    box->checkedChangedDelegate += [this, board, extra = std::move(extra)](zq::UICheckBox*, bool nowChecked) {
        // Runs on unticking as well as on ticking, and before the pages change.
        if (extra)
            extra();
        if (nowChecked)
            resetAllBoard(board);
    };
}

void UIFormSideBar::resetAllBoard(BoardType board) {
    for (int i = 0; i < kBoardCount; ++i)
        changeBoardState(static_cast<BoardType>(i), i == board);
}

void UIFormSideBar::changeBoardState(BoardType board, bool shown) {
    eng::Node* page = boards_[board].get();
    // A null entry means never built, dropped by refreshMailbox, or a maker that gave nothing;
    // hiding such a board needs no work.
    if (!page) {
        // A page is built only to be shown.
        if (shown)
            createBoard(board, true);
        return;
    }
    page->setVisible(shown);
    page->setLocalZOrder(shown ? kShownZ : kHiddenZ);
}

void UIFormSideBar::createBoard(BoardType board, bool shown) {
    eng::Node* page = nullptr;
    switch (board) {
    case Mailbox: page = pages().mailbox ? pages().mailbox() : nullptr; break;
    case ChapterList: page = MapJumpNode::create(); break;
    case GiftCode: page = pages().giftCode ? pages().giftCode() : nullptr; break;
    case DailyTasks: page = pages().dailyTasks ? pages().dailyTasks() : nullptr; break;
    }
    zq::UIBase* anchor = element(kPageAnchor);
    if (!page || !anchor)
        return;
    // Reached only with both a page and an anchor; otherwise the entry stays empty and the next
    // showing asks the maker again.
    boards_[board] = page;
    page->setVisible(shown);
    page->setLocalZOrder(shown ? kShownZ : kHiddenZ);
    anchor->addChild(page);
}

void UIFormSideBar::refreshMailbox() {
    // The caller's current call ends before the page goes. Clearing the entry as well makes
    // changeBoardState take the build path at the next showing.
    nextTick(this, [this] {
        if (eng::Node* page = boards_[Mailbox].get())
            page->removeFromParent();
        boards_[Mailbox] = nullptr;
    });
}

} // namespace zorm
