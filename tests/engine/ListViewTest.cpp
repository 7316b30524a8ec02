// List view: layout with margin and gravity, item bookkeeping, reaching items with anchors, the items nearest to the
// view's edges, the magnet, and no work per item while at rest.
#include "engine/widget/ListView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {

using Phase = EventTouch::Phase;

// An item that counts how often it is moved.
class CountingItem : public Node {
public:
    static CountingItem* create(Size size, Vec2 anchor = {0.5f, 0.5f}) {
        auto* n = createAutoreleased<CountingItem>();
        n->setContentSize(size);
        n->setAnchorPoint(anchor);
        return n;
    }
    // Layout reaches items through this virtual call, so counting here catches moves to an
    // unchanged position too.
    void setPosition(const Vec2& p) override {
        ++moves;
        Node::setPosition(p);
    }
    // Shared by all items and not reset between tests, so a test that reads it has to zero it
    // first.
    static inline int moves = 0;
};

const Size kView{200, 300};
const Vec2 kViewAt{100, 100};

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        list = ListView::create();
        list->setContentSize(kView);
        list->setPosition(kViewAt);
        scene->addChild(list);
    }
    void TearDown() override { Director::getInstance().reset(); }

    // `n` rows of 100, no margin: the inner container is 100 n high.
    void fillRows(int n) {
        for (int i = 0; i < n; ++i)
            list->pushBackCustomItem(CountingItem::create({150, 100}));
        list->forceDoLayout();
        Director::getInstance().tick();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            Director::getInstance().tick();
    }
    float innerY() const { return list->getInnerContainerPosition().y; }
    Rect box(long i) const { return list->getItem(i)->getBoundingBox(); }

    Ptr<Scene> scene;
    Ptr<ListView> list;
};

TEST_F(ListViewTest, LaysItemsOutWithMarginAndGravity) {
    struct Case {
        ScrollDirection direction;
        ListView::Gravity gravity;
        std::vector<Rect> expected; // bounding boxes in the inner container
    };
    using G = ListView::Gravity;
    // Sizes 50x100 (anchor centre), 30x50 (anchor 0,0), 80x80 (ignoring its anchor), margin 10.
    const Case cases[] = {
        {ScrollDirection::Vertical, G::Left, {{0, 200, 50, 100}, {0, 140, 30, 50}, {0, 50, 80, 80}}},
        {ScrollDirection::Vertical, G::Right, {{150, 200, 50, 100}, {170, 140, 30, 50}, {120, 50, 80, 80}}},
        {ScrollDirection::Vertical, G::CenterHorizontal, {{75, 200, 50, 100}, {85, 140, 30, 50}, {60, 50, 80, 80}}},
        {ScrollDirection::Horizontal, G::Top, {{0, 200, 50, 100}, {60, 250, 30, 50}, {100, 220, 80, 80}}},
        {ScrollDirection::Horizontal, G::Bottom, {{0, 0, 50, 100}, {60, 0, 30, 50}, {100, 0, 80, 80}}},
        {ScrollDirection::Horizontal, G::CenterVertical, {{0, 100, 50, 100}, {60, 125, 30, 50}, {100, 110, 80, 80}}},
    };
    list->pushBackCustomItem(CountingItem::create({50, 100}));
    list->pushBackCustomItem(CountingItem::create({30, 50}, {0, 0}));
    auto* third = CountingItem::create({80, 80});
    third->setIgnoreAnchorPointForPosition(true);
    list->pushBackCustomItem(third);
    list->setItemsMargin(10);
    // The same items are laid out again for each case, so a layout must not build on the positions
    // left by the last one. Vertical runs down from the container's top at 300: the first item
    // takes 300 to 200, the margin leaves 190, the second ends at 140, the third at 50. Horizontal
    // runs right from 0: 50 + 10 = 60, then 60 + 30 + 10 = 100.
    for (const Case& c : cases) {
        list->setDirection(c.direction);
        list->setGravity(c.gravity);
        list->forceDoLayout();
        for (long i = 0; i < 3; ++i)
            EXPECT_EQ(box(i), c.expected[static_cast<std::size_t>(i)]) << static_cast<int>(c.gravity) << " item " << i;
    }
    EXPECT_EQ(list->getInnerContainerSize(), kView) << "short content still fills the view";

    // Long content grows the container along the direction only.
    list->setDirection(ScrollDirection::Vertical);
    list->setItemsMargin(100);
    list->forceDoLayout();
    // Heights of 100 + 50 + 80 plus two margins of 100 make 430; there is no margin after the last
    // item.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 430));
    EXPECT_FLOAT_EQ(innerY(), kView.height - 430) << "the top stays in view";
}

TEST_F(ListViewTest, InsertRemoveAndFind) {
    Node* a = CountingItem::create({10, 10});
    Node* b = CountingItem::create({10, 10});
    Node* c = CountingItem::create({10, 10});
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(c);
    list->insertCustomItem(b, 1);
    list->pushBackCustomItem(b); // already in the list: ignored
    EXPECT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(1), b);
    EXPECT_EQ(list->getIndex(c), 2);
    // Indexes outside the list give null, and getIndex() gives -1 for a node the list does not
    // hold.
    EXPECT_EQ(list->getItem(3), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
    EXPECT_EQ(b->getParent(), list->getInnerContainer());

    list->removeItem(0);
    EXPECT_EQ(list->getIndex(a), -1);
    EXPECT_EQ(list->getIndex(b), 0);
    list->removeLastItem();
    EXPECT_EQ(list->getItems().size(), 1u);
    list->insertCustomItem(CountingItem::create({10, 10}), 99); // past the end: appended
    EXPECT_EQ(list->getIndex(b), 0);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_TRUE(list->getInnerContainer()->getChildren().empty());
}

TEST_F(ListViewTest, JumpsAndScrollsBringAnItemPointToAViewPoint) {
    fillRows(20); // inner 2000 high; row i spans 1900 - 100 i .. 2000 - 100 i
    struct Case {
        long index;
        Vec2 ratio, anchor;
        float y;
    };
    const Case cases[] = {
        {10, {0.5f, 0.5f}, {0.5f, 0.5f}, 150 - 950},
        {0, {0.5f, 1}, {0.5f, 1}, -1700}, // the top
        {3, {0.5f, 0}, {0.5f, 0}, -1600}, // row 3's bottom at the view's bottom
        {19, {0.5f, 1}, {0.5f, 1}, 0},    // would leave space below the last row: brought into range
        {40, {0.5f, 1}, {0.5f, 1}, 0},    // no such row: no move
    };
    // The inner y is the view point minus the row point: row 10's centre is at 950 and the view's
    // at 150, giving -800. Row 19 would need 300 - 100 = 200 and is held at 0. Row 40 expects the
    // 0 left by the case before it, so the order of the table matters.
    for (const Case& c : cases) {
        list->jumpToItem(c.index, c.ratio, c.anchor);
        EXPECT_FLOAT_EQ(innerY(), c.y) << c.index;
    }
    list->scrollToItem(10, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.5f);
    EXPECT_TRUE(list->isAutoScrolling());
    ticks(31);
    EXPECT_FLOAT_EQ(innerY(), -800);
}

TEST_F(ListViewTest, ItemsNearestToTheViewsEdges) {
    fillRows(20);
    list->jumpToTop(); // rows 0, 1, 2 show
    EXPECT_EQ(list->getTopmostItemInCurrentView(), list->getItem(0));
    EXPECT_EQ(list->getCenterItemInCurrentView(), list->getItem(1));
    // Rows 2 and 3 have their centres at 50 and -50, equally far from the bottom edge; the earlier
    // row is expected.
    EXPECT_EQ(list->getBottommostItemInCurrentView(), list->getItem(2));
    list->jumpToDestination({0, -870}); // row centres at 280, 180, 80, -20 for rows 8 to 11
    EXPECT_EQ(list->getTopmostItemInCurrentView(), list->getItem(8));
    // Row 11 wins although its centre is below the view: it is 20 from the edge, while row 10's is
    // 80.
    EXPECT_EQ(list->getBottommostItemInCurrentView(), list->getItem(11));
    // The row whose bottom is nearest to the top of the view is the one just above it.
    EXPECT_EQ(list->getClosestItemToPositionInCurrentView({0.5f, 1}, {0.5f, 0}), list->getItem(7));
}

TEST_F(ListViewTest, MagnetSnapsTheNearestItemAfterRelease) {
    fillRows(20);
    list->setMagneticType(ListView::MagneticType::Center);
    // Without inertia the release leads straight to the snap, so the outcome depends on the drag
    // distance alone.
    list->setInertiaScrollEnabled(false);
    auto& ev = Director::getInstance().getEventDispatcher();
    auto dragBy = [&](float dy) {
        Vec2 from = kViewAt + Vec2(100, 100);
        ev.injectTouch(Phase::Began, 1, from);
        ev.injectTouch(Phase::Moved, 1, from + Vec2(0, dy));
        ev.injectTouch(Phase::Ended, 1, from + Vec2(0, dy));
        ticks(60);
    };
    struct Case {
        float drag, snappedY;
    };
    for (Case c : {Case{30, -800}, Case{70, -700}, Case{-60, -900}}) {
        // Each drag starts again from -800. Rows are centred at multiples of 100, so -770 goes
        // back to -800, -730 goes on to -700 and -860 goes to -900.
        list->jumpToItem(10, {0.5f, 0.5f}, {0.5f, 0.5f}); // -800
        dragBy(c.drag);
        EXPECT_FLOAT_EQ(innerY(), c.snappedY) << c.drag;
    }

    // After a glide the magnet still has the last word.
    list->setInertiaScrollEnabled(true);
    list->jumpToItem(10, {0.5f, 0.5f}, {0.5f, 0.5f});
    Vec2 from = kViewAt + Vec2(100, 50);
    ev.injectTouch(Phase::Began, 1, from);
    // A tick between the moves spreads the drag over several frames, which gives the release a
    // speed to glide with.
    for (int i = 1; i <= 4; ++i) {
        ev.injectTouch(Phase::Moved, 1, from + Vec2(0, 20.f * i));
        ticks(1);
    }
    ev.injectTouch(Phase::Ended, 1, from + Vec2(0, 80));
    EXPECT_TRUE(list->isAutoScrolling());
    ticks(300);
    // The finger alone moves the list 80, to -720, so ending above -700 shows that the glide
    // carried it further.
    EXPECT_GT(innerY(), -700);
    EXPECT_FLOAT_EQ(std::fmod(innerY(), 100.f), 0) << innerY() << " centres a row";
}

TEST_F(ListViewTest, MagnetOutOfRangeOnlyWhenAllowed) {
    // Rows of 250 in a view of 300: centring the first row would leave 25 of space above it.
    for (int i = 0; i < 4; ++i)
        list->pushBackCustomItem(CountingItem::create({150, 250}));
    list->setMagneticType(ListView::MagneticType::Center);
    list->setInertiaScrollEnabled(false);
    list->forceDoLayout();
    Director::getInstance().tick();
    // The top position for 4 * 250 = 1000 of content is -700. Centring row 0, whose centre is at
    // 875, needs 150 - 875 = -725, which is 25 past it.
    const float top = kView.height - 1000;
    auto& ev = Director::getInstance().getEventDispatcher();
    for (bool allowed : {false, true}) {
        list->setMagneticAllowedOutOfBoundary(allowed);
        list->jumpToTop();
        Vec2 from = kViewAt + Vec2(100, 100);
        ev.injectTouch(Phase::Began, 1, from);
        ev.injectTouch(Phase::Moved, 1, from + Vec2(0, 10));
        ev.injectTouch(Phase::Ended, 1, from + Vec2(0, 10));
        float lowest = innerY();
        for (int i = 0; i < 90; ++i) {
            ticks(1);
            // The overshoot is gone by the end, as the list is back at the top in both cases, so
            // the lowest point has to be caught on the way.
            lowest = std::min(lowest, innerY());
        }
        EXPECT_FLOAT_EQ(innerY(), top) << allowed;
        if (allowed)
            EXPECT_NEAR(lowest, top - 25, 1e-3);
        else
            EXPECT_FLOAT_EQ(lowest, top);
    }
}

TEST_F(ListViewTest, ListAtRestDoesNoWorkPerItem) {
    fillRows(200);
    // Filling the list has already moved the rows, so the count starts here.
    CountingItem::moves = 0;
    ticks(30);
    // Scrolling moves the inner container and leaves the rows' own positions alone.
    list->jumpToPercentVertical(30);
    ticks(30);
    EXPECT_EQ(CountingItem::moves, 0);
    list->pushBackCustomItem(CountingItem::create({150, 100}));
    ticks(3);
    // The 200 old rows and the new one move once each; the further ticks must not lay the list out
    // again.
    EXPECT_EQ(CountingItem::moves, 201) << "one layout, once";
}

} // namespace
