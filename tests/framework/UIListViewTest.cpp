// Lists: items placed in their cells by anchor type, the pool that shows 10,000 rows with a few cells, one list
// dragged at a time (and the mark cleared however a drag ends), the tutorial's pause, and buttons clipped away.

#include "WidgetFixture.h"

#include "Classes/zormCore/component/ui/widget/UIButton.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "engine/widget/Widget.h"

#include <set>

namespace {

using qbtest::FixtureElement;
using zq::CustomListView;
using zq::UIListView;
using Phase = eng::EventTouch::Phase;

constexpr int kList = zq::ui_schema::UIListView::kType;
constexpr int kBox = zq::ui_schema::UIAniBox::kType;
constexpr int kButton = zq::ui_schema::UIButton::kType;

class UIListViewTest : public qbtest::WidgetFixture {
protected:
    void TearDown() override {
        UIListView::isTutorialRunning = nullptr;
        WidgetFixture::TearDown();
    }
    // A vertical list of 600x600 at the top left of the screen, and a second one "tb2" beside it.
    UIListView* makeList(std::vector<FixtureElement> extra = {}) {
        std::vector<FixtureElement> elements = {{"tb1", "", kList, 0, 0, 600, 600, {{"bounce", 1}, {"inertia", 0}}},
                                                {"tb2", "", kList, 0, 700, 600, 500, {{"inertia", 0}}}};
        elements.insert(elements.end(), extra.begin(), extra.end());
        form_ = build(elements);
        return form_ ? form_->getChildByName<UIListView>("tb1") : nullptr;
    }
    void drag(eng::Vec2 from, eng::Vec2 by, int64_t finger = 1, bool release = true) {
        auto& events = eng::Director::getInstance().getEventDispatcher();
        events.injectTouch(Phase::Began, finger, from);
        for (int i = 1; i <= 10; ++i) {
            events.injectTouch(Phase::Moved, finger, from + by * (float(i) / 10));
            tick();
        }
        if (release)
            events.injectTouch(Phase::Ended, finger, from + by);
    }
    // Rows of 100 high, each a box of 600x100.
    static eng::Node* row() {
        auto* node = eng::Node::create();
        node->setContentSize({600, 100});
        return node;
    }
    int shownCells(UIListView* list) {
        int shown = 0;
        for (eng::Node* cell : list->getInnerContainer()->getChildren())
            shown += cell->isVisible() ? 1 : 0;
        return shown;
    }

    zq::UIBase* form_ = nullptr;
};

TEST_F(UIListViewTest, APoolOfTenThousandRowsHoldsItsFewCellsAndShowsOnlyThoseInView) {
    UIListView* list = makeList();
    ASSERT_NE(list, nullptr);
    std::vector<int> refreshed;
    list->setUseItemPoolMode(true, false, 10, 10000, row, [&](eng::Node*, int i) { refreshed.push_back(i); });
    tick();
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 10u);
    EXPECT_FLOAT_EQ(list->getLengthOfListview(), 1000000);
    EXPECT_EQ(shownCells(list), 6);
    EXPECT_EQ(refreshed, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    ASSERT_NE(list->getItemByIndexInPoolMode(0), nullptr);
    EXPECT_EQ(list->getItemByIndexInPoolMode(6), nullptr);

    // 250 down: rows 2 to 8 show; only the three new ones are filled.
    refreshed.clear();
    auto* inner = list->getListView();
    inner->setInnerContainerPosition(inner->getInnerContainerPosition() + eng::Vec2(0, 250));
    tick();
    EXPECT_EQ(refreshed, (std::vector<int>{8, 7, 6}));
    EXPECT_EQ(shownCells(list), 7);
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 10u);
    // Every shown cell lies in the window, at its row.
    const eng::Rect window(list->getListView()->convertToWorldSpace({0, 0}), {600, 600});
    for (eng::Node* cell : list->getInnerContainer()->getChildren()) {
        if (!cell->isVisible())
            continue;
        const eng::Rect box(cell->convertToWorldSpace({0, 0}), cell->getContentSize());
        EXPECT_TRUE(box.intersectsRect(window));
    }
    EXPECT_EQ(list->getItemByIndexInPoolMode(1), nullptr);
    EXPECT_NE(list->getItemByIndexInPoolMode(8), nullptr);
}

TEST_F(UIListViewTest, AGrowingPoolAddsOnePrototypePerFrameUntilTheWindowIsCovered) {
    UIListView* list = makeList();
    ASSERT_NE(list, nullptr);
    list->setUseItemPoolMode(true, true, 0, 100, row, {});
    std::vector<int> counts;
    for (int i = 0; i < 8; ++i) {
        tick();
        counts.push_back(list->getPrototypeCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 6}));
    tick();
    EXPECT_EQ(shownCells(list), 6);
}

TEST_F(UIListViewTest, PushedAndPooledItemsSitByTheirAnchorTypeAndInsertedOnesAtTheCentre) {
    UIListView* list = makeList();
    ASSERT_NE(list, nullptr);
    auto item = [] {
        auto* element = zq::UIBase::create();
        element->setContentSize({200, 80});
        element->setAnchorType(zq::UIBase::BottomLeft);
        return element;
    };
    zq::UIBase* pushed = item();
    zq::UIBase* inserted = item();
    list->pushBackCustomItem(pushed);
    list->insertCustomItem(inserted, 0);
    EXPECT_EQ(pushed->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(inserted->getPosition(), eng::Vec2(100, 40));
    ASSERT_EQ(list->getCells().size(), 2u);
    EXPECT_EQ(list->getCells()[0].get(), inserted->getParent());

    // A pooled row made by the create function sits in its cell as a pushed item does.
    zq::UIBase* pooled = nullptr;
    list->setUseItemPoolMode(true, false, 1, 10, [&] { return pooled = item(); }, {});
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(pooled->getOriginalPosition(), eng::Vec2(0, 0));
}

TEST_F(UIListViewTest, OnlyOneListScrollsAndTheMarkGoesHoweverTheDragEnds) {
    UIListView* first = makeList();
    ASSERT_NE(first, nullptr);
    auto* second = form_->getChildByName<UIListView>("tb2");
    for (UIListView* list : {first, second})
        list->setUseItemPoolMode(true, false, 10, 100, row, {});
    tick();
    const eng::Vec2 onFirst(300, 1280 - 300), onSecond(300, 1280 - 950);
    const float secondStart = second->getListView()->getInnerContainerPosition().y;

    drag(onFirst, {0, 200}, 1, false);
    EXPECT_EQ(CustomListView::scrollingListView_, first->getListView());
    drag(onSecond, {0, 200}, 2, false);
    EXPECT_FLOAT_EQ(second->getListView()->getInnerContainerPosition().y, secondStart);

    struct Ending {
        const char* name;
        std::function<void()> end;
    };
    auto& events = eng::Director::getInstance().getEventDispatcher();
    eng::Ptr<UIListView> keepFirst(first); // it leaves the scene below and comes back
    const Ending endings[] = {
        {"release", [&] { events.injectTouch(Phase::Ended, 1, onFirst + eng::Vec2(0, 200)); }},
        {"cancel", [&] { events.injectTouch(Phase::Cancelled, 1, onFirst); }},
        {"leaving the scene", [&] { first->removeFromParent(); }},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        events.cancelAllTouches();
        CustomListView::scrollingListView_ = nullptr;
        drag(onFirst, {0, 100}, 1, false);
        ASSERT_EQ(CustomListView::scrollingListView_, first->getListView());
        e.end();
        EXPECT_EQ(CustomListView::scrollingListView_, nullptr);
    }
    // With the first list gone mid-drag, the second one scrolls again; and the first, back on screen, too.
    events.cancelAllTouches();
    drag(onSecond, {0, 200}, 3);
    EXPECT_GT(second->getListView()->getInnerContainerPosition().y, secondStart);
    form_->addChild(first);
    tick();
    const float firstAt = first->getListView()->getInnerContainerPosition().y;
    drag(onFirst, {0, 200}, 4);
    EXPECT_GT(first->getListView()->getInnerContainerPosition().y, firstAt);
}

TEST_F(UIListViewTest, ListsPauseAndResumeWithTheTutorialsBroadcasts) {
    UIListView::isTutorialRunning = [] { return true; };
    UIListView* list = makeList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->getListView()->isEnabled());
    auto& ui = zq::UIManager::getInstance();
    ui.callUIRefreshFunctionsWithName(UIListView::UIListViewResumeScrollEventSTR, false);
    EXPECT_TRUE(list->getListView()->isEnabled());
    ui.callUIRefreshFunctionsWithName(UIListView::UIListViewPauseScrollEventSTR, false);
    EXPECT_FALSE(list->getListView()->isEnabled());
}

// The layout's elements inside a list become its items; one scrolled out of the window takes no touch there.
TEST_F(UIListViewTest, AButtonOutsideTheListsWindowTakesNoTouch) {
    form_ = build({
        {"tb1", "", kList, 0, 0, 600, 300, {{"bounce", 0}}},
        {"bt1", "tb1", kButton, 0, 0, 600, 200},
        {"bt2", "tb1", kButton, 0, 200, 600, 200},
    });
    ASSERT_NE(form_, nullptr);
    auto* list = form_->getChildByName<UIListView>("tb1");
    auto* below = form_->getChildByName<zq::UIButton>("bt2");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(list->getCells().size(), 2u);
    int taps = 0;
    below->setTouchEndCallback([&](zq::UIBase*) { ++taps; });
    tick();
    tap({300, 1280 - 350}); // on the hidden half of the second button, below the list
    EXPECT_EQ(taps, 0);
    tap({300, 1280 - 250}); // on its shown half
    EXPECT_EQ(taps, 1);
}

} // namespace
