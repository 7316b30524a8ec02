// The element base: anchoring to the screen by its flags, the layout pass, element children, enter and out
// actions with their skip list, touch switched off, and the editor's easings.

#include "UITestSupport.h"

#include "FrameworkFixture.h"

#include "Classes/zormCore/component/ui/UIBase.h"

#include <string>
#include <vector>

namespace {

using qbtest::Bytes;
using qbtest::cat;
using qbtest::TestControl;
using zq::UIBase;
using zq::UIManager;

// A small binary layout file is written, read by UIManager, and compared with the positions,
// sizes, actions and touch state that the named elements end up with. formsFile turns a list of
// Element into bytes, load hands them to the manager, and build makes a root with children that
// find their records by form and element name, so a test that needs a layout loads it before it
// names elements. The manager is shared between tests, which is why load resets its layout data
// and TearDown resets its notch query and scale. The two tests at the end work without the fixture
// and drain the autorelease pool themselves.
Bytes i16(int v) {
    return {uint8_t((v >> 8) & 0xFF), uint8_t(v & 0xFF)};
}
// The prefix is the length in bytes, high byte first: "t" is written as 0, 1 and then its text,
// and an empty string as just 0, 0. A string over 65535 bytes would not fit, since i16 keeps only
// the low 16 bits.
Bytes str(const std::string& s) {
    return cat({i16(int(s.size())), qbtest::text(s)});
}

// The rectangle is in layout units, with x and y giving the corner nearest the layout's top left
// and y counted downwards. The defaults put the centre at (100 + 40/2, 200 + 20/2) = (120, 210),
// the point the anchoring test counts from.
struct Element {
    std::string name;
    // -1 stands for an element without flags, which stays at its layout place. 0 is a different
    // case: flags are present but no bit is set, and the element goes to the top-left corner.
    int pin = -1;
    int x = 100, y = 200, w = 40, h = 20;
    // Stored as value 17. The layout pass takes only elements that have 1 here.
    int layout = 0;
};

// A forms file of one form "t" whose elements all hang on the form.
Bytes formsFile(const std::vector<Element>& elements) {
    // The element count is one above the list's size because the form writes a record of its own,
    // "t", ahead of the others.
    Bytes out = cat({i16(0), i16(0), i16(1), i16(int(elements.size()) + 1), str("t")});
    auto record = [&](const Element& e) {
        // Values not set below go out as 0. The vector's size fixes the record length, so a record
        // has the same number of values whatever the element uses.
        std::vector<int> v(zq::kStoredLayoutValues, 0);
        // i16 masks each byte, so -1 goes out as 255, 255.
        v[2] = v[4] = -1;
        v[5] = e.pin;
        v[9] = e.x, v[10] = e.y, v[11] = e.w, v[12] = e.h;
        v[15] = v[16] = 100;
        v[17] = e.layout;
        // A record is its name, a second string left empty here, and then the values in index
        // order.
        out = cat({out, str(e.name), str("")});
        for (int value : v)
            out = cat({out, i16(value)});
    };
    // This is the extra record counted in the header; build gives the root the same name, "t", for
    // form and element.
    record({"t"});
    for (const auto& e : elements)
        record(e);
    return out;
}

class UIBaseTest : public qbtest::UIFixture {
protected:
    // Can be called repeatedly in one test: the same path is overwritten and the manager's
    // previous layout is dropped before the new one is read. Elements built earlier are not
    // touched by this function.
    void load(const std::vector<Element>& elements) {
        auto& ui = UIManager::getInstance();
        ui.resetLayoutData();
        std::string path = scratch_.string() + "/t.bin";
        Bytes bytes = formsFile(elements);
        // The stream is a temporary, so it is flushed and closed at the end of this statement.
        // With a named stream still open, the manager could read a file whose bytes are not yet on
        // disk.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ui.initUIDataWithFile(path);
    }
    // The form root and, under it, a control per element name.
    UIBase* build(const std::vector<std::string>& names) {
        UIBase* root = UIBase::create();
        root->setUIElementName("t", "t");
        for (const auto& name : names)
            root->addElement(TestControl::create("t", name, zq::UISourceControlData{0, {}}));
        // Completion is announced only after the whole list hangs on the root, and before the root
        // enters the scene.
        for (UIBase* child : root->getElementChildren())
            child->onChildCreateComplete();
        scene_->addChild(root);
        return root;
    }
    // The process id in the directory name keeps test processes that run at the same time from
    // overwriting each other's layout file.
    void SetUp() override {
        UIFixture::SetUp();
        scratch_ = std::filesystem::temp_directory_path() / ("qb-uibase-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch_);
    }
    // The notch query set by the anchoring test holds a reference to a local of that test, so it
    // must be gone before anything asks for the notch again. The scale is put back to 1 for the
    // next test.
    void TearDown() override {
        UIManager::getInstance().setNotchQuery(nullptr);
        UIManager::getInstance().setLayoutScale(1, 1);
        std::filesystem::remove_all(scratch_);
        UIFixture::TearDown();
    }
    std::filesystem::path scratch_;
};

// Each rule of the flags against the window, for an element laid out with its centre at (120, 210) of the
// 720x1280 layout; the results are screen points, y up.
TEST_F(UIBaseTest, AnchoringFlagsPlaceAgainstTheWindow) {
    constexpr int kLeft = UIBase::kKeepX, kCentreX = UIBase::kKeepCentreX, kRight = UIBase::kKeepRight;
    constexpr int kNotch = UIBase::kKeepTopBelowNotch, kCentreY = UIBase::kKeepCentreY;
    constexpr int kBottom = UIBase::kKeepBottom, kTop = UIBase::kKeepTop;
    struct Case {
        const char* name;
        int flags;
        bool notch;
        eng::Vec2 onLayoutScreen, onTallScreen;
    };
    // On the layout's own height the centre is at 1280 - 210 = 1070. The tall screen has 280 units
    // more: a bottom element stays at 1070, a centred one gains half and gets 1210, a top one
    // gains all and gets 1350. A notch takes 70 off the top place, giving 1000 and 1280.
    const Case cases[] = {
        {"none", 0, false, {0, 1280}, {0, 1560}}, // no bits: the top-left corner
        {"centre", kCentreX | kCentreY, false, {120, 1070}, {120, 1210}},
        {"bottom right", kRight | kBottom, false, {120, 1070}, {120, 1070}},
        {"top", kLeft | kTop, false, {120, 1070}, {120, 1350}},
        {"below no notch", kLeft | kNotch, false, {120, 1070}, {120, 1350}},
        {"below a notch", kLeft | kNotch, true, {120, 1000}, {120, 1280}},
    };
    for (bool tall : {false, true}) {
        setScreen(720, tall ? 1560 : 1280);
        for (const Case& c : cases) {
            // Set before build, because the elements are placed while they are being built and the
            // notch has to be known by then.
            UIManager::getInstance().setNotchQuery([&c] { return c.notch; });
            load({{"e", c.flags}});
            UIBase* root = build({"e"});
            EXPECT_EQ(root->getChildByName("e")->getWorldPosition(), tall ? c.onTallScreen : c.onLayoutScreen)
                << c.name << (tall ? " on the tall screen" : "");
            // The place after anchoring, not the raw layout place, is what the element remembers
            // as its home.
            EXPECT_EQ(root->getChildByName("e")->getOriginalPosition(), root->getChildByName("e")->getPosition());
            root->removeFromParent();
        }
    }
    // Without flags nothing moves: the layout's place, measured from the top.
    load({{"e", -1}});
    // The loop ended on the tall screen, so the height is still 1560 and the expected y is 1350.
    EXPECT_EQ(build({"e"})->getChildByName("e")->getWorldPosition(), eng::Vec2(120, 1560 - 210));
}

// Only the element whose value 17 is 1 is laid out again when the form is ready; the other keeps
// the position it was given by hand.
TEST_F(UIBaseTest, LayoutPassTakesTheScaledRectangle) {
    load({{"a", -1, 10, 20, 100, 50, 1}, {"b", -1, 10, 20, 100, 50, 0}});
    // With x doubled and y kept, the rectangle (10, 20, 100, 50) becomes (20, 20, 200, 50). Its
    // centre is at x = 20 + 100 = 120 and 20 + 25 = 45 below the top.
    UIManager::getInstance().setLayoutScale(2, 1);
    UIBase* root = build({"a", "b"});
    root->getChildByName("b")->setPosition(5, 5);
    // The root is moved so that local and screen positions differ. Element "a" must still land at
    // x = 120 on the screen, so the pass has to allow for the parent's offset of 50.
    root->setPosition(50, 0);
    root->onFormReady();
    UIBase* a = root->getChildByName("a");
    EXPECT_EQ(a->getWorldPosition(), eng::Vec2(120, 1280 - 45));
    EXPECT_EQ(a->getContentSize(), eng::Size(200, 50));
    EXPECT_EQ(a->getLayoutRect(), eng::Rect(20, 20, 200, 50));
    // The touch rectangle is relative to the element's own anchor point: half of 200 to the left
    // and half of 50 below.
    EXPECT_EQ(a->getTouchRect(), eng::Rect(-100, -25, 200, 50));
    EXPECT_EQ(root->getChildByName("b")->getPosition(), eng::Vec2(5, 5)); // value 17 not 1: left alone
}

TEST_F(UIBaseTest, ElementChildrenKeepScreenPlacesAndAreFoundDepthFirst) {
    load({{"p"}, {"x"}});
    UIBase* p = UIBase::create();
    p->setUIElementName("t", "p");
    p->setPosition(100, 100);
    scene_->addChild(p);
    UIBase* child = UIBase::create();
    child->setPosition(150, 120); // on screen
    // addElement turns the screen position into one local to the parent: (150 - 100, 120 - 100) =
    // (50, 20). The result is also stored as the child's home position.
    p->addElement(child);
    EXPECT_EQ(child->getPosition(), eng::Vec2(50, 20));
    EXPECT_EQ(child->getOriginalPosition(), eng::Vec2(50, 20));
    p->addElement(child); // already placed: ignored
    EXPECT_EQ(p->getElementChildren().size(), 1u);

    // Two elements of the same name: the one met first depth-first wins.
    UIBase* deep = UIBase::create();
    deep->setUIElementName("t", "x");
    // Placed under the first child, so the search reaches it before the shallow element that is
    // added to p afterwards.
    child->addElement(deep);
    UIBase* shallow = UIBase::create();
    shallow->setUIElementName("t", "x");
    p->addElement(shallow);
    EXPECT_EQ(p->getChildByName("x"), deep);
    EXPECT_EQ(p->getChildByName("missing"), nullptr);
    // Leaving the node tree also takes the element out of its parent's element list. Otherwise the
    // search would still come across it.
    deep->removeFromParent();
    EXPECT_EQ(p->getChildByName("x"), shallow);
    EXPECT_TRUE(child->getElementChildren().empty());
}

TEST_F(UIBaseTest, EnterActionsReturnHomeRunTheChildrenAndHonourTheSkipList) {
    load({{"p"}, {"c"}});
    std::vector<std::string> ran;
    // The runner only records the call as name:id/tag and starts nothing, so the test sees the
    // order of actions without waiting for them.
    zq::setEditorActionRunner([&](eng::Node* node, int id, const zq::UIActionWrap&, int tag) {
        ran.push_back(static_cast<UIBase*>(node)->getElementName() + ":" + std::to_string(id) + "/" +
                      std::to_string(tag));
    });
    UIBase* p = UIBase::create();
    p->setUIElementName("t", "p");
    p->setEnterActionId(11);
    p->setOutActionId(12);
    UIBase* c = UIBase::create();
    c->setUIElementName("t", "c");
    c->setEnterActionId(21);
    p->addElement(c);
    scene_->addChild(p);
    int entered = 0;
    p->enterActionDelegate += [&](UIBase*) { ++entered; };

    p->setPosition(300, 300); // moved away since the layout placed it
    p->runEnterAction();
    EXPECT_EQ(p->getPosition(), p->getOriginalPosition());
    p->runOutAction();
    // The parent comes before its child, and the tag tells an enter action (100) from an out
    // action (101). The child has no out action id, so the out run adds only the parent's entry.
    EXPECT_EQ(ran, (std::vector<std::string>{"p:11/100", "c:21/100", "p:12/101"}));
    EXPECT_EQ(entered, 1);

    ran.clear();
    // The skip list belongs to the shared manager, so the entry is taken out again below; left in
    // place, it would go on suppressing this element's enter action.
    UIManager::getInstance().registerSkipEnterActionElement("t", "p");
    p->runEnterAction();
    EXPECT_TRUE(ran.empty()); // not even the children's
    UIManager::getInstance().unRegisterSkipEnterActionElement("t", "p");

    // Without an editor action, a wrap builds the action from nothing.
    bool wrapped = false;
    c->runEnterActionBy([&](eng::FiniteTimeAction* from) -> eng::FiniteTimeAction* {
        wrapped = from == nullptr;
        return nullptr;
    });
    EXPECT_FALSE(wrapped); // c has its own action; the runner got it
    UIBase* bare = UIBase::create();
    scene_->addChild(bare);
    // With no action id there is nothing to wrap, so the callback receives null and whatever it
    // returns is run on the element. That accounts for the one running action counted below.
    bare->runEnterActionBy([&](eng::FiniteTimeAction* from) -> eng::FiniteTimeAction* {
        wrapped = from == nullptr;
        return eng::DelayTime::create(1);
    });
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(bare->getNumberOfRunningActions(), 1u);
}

// Switching touch off twice must not stack two layers, or switching it on once would leave one
// behind. The layer is still a child right after touch returns and goes with the next tick, so
// child counts taken in between include it.
TEST_F(UIBaseTest, TouchOffMakesOneLayerThatGoesTheTickAfterTouchReturns) {
    load({{"e"}});
    UIBase* root = build({"e"});
    UIBase* e = root->getChildByName("e");
    const std::size_t before = e->getChildrenCount();
    e->setTouchEnable(false);
    e->setTouchEnable(false);
    EXPECT_FALSE(e->isTouchEnable());
    EXPECT_EQ(e->getChildrenCount(), before + 1);
    e->setTouchEnable(true);
    EXPECT_TRUE(e->isTouchEnable());
    EXPECT_EQ(e->getChildrenCount(), before + 1);
    tick();
    EXPECT_EQ(e->getChildrenCount(), before);
}

// A 10 by 10 element at x = -50 lies wholly left of the window, and one at y = 1300 wholly above
// its 1280 units. Partly visible elements are not covered here.
TEST_F(UIBaseTest, InScreenTestsTheWindowRectangle) {
    UIBase* e = UIBase::create();
    e->setContentSize({10, 10});
    scene_->addChild(e);
    e->setPosition(100, 100);
    EXPECT_TRUE(e->isInScreen());
    e->setPosition(-50, 100);
    EXPECT_FALSE(e->isInScreen());
    e->setPosition(100, 1300);
    EXPECT_FALSE(e->isInScreen());
}

TEST_F(UIBaseTest, EaseTypesWrapInTheirCurve) {
    auto move = [] { return eng::MoveBy::create(1, {10, 0}); };
    EXPECT_NE(dynamic_cast<eng::EaseBackIn*>(UIBase::createUIEaseAction(zq::UIEaseType::BackIn, move())), nullptr);
    EXPECT_NE(dynamic_cast<eng::EaseOf<eng::EaseKind::ElasticInOut>*>(
                  UIBase::createUIEaseAction(zq::UIEaseType::ElasticInOut, move())),
              nullptr);
    EXPECT_NE(dynamic_cast<eng::EaseOf<eng::EaseKind::SineInOut>*>(
                  UIBase::createUIEaseAction(zq::UIEaseType::SineInOut, move())),
              nullptr);
    eng::ActionInterval* plain = move();
    // A value without a curve gives back the very same action unwrapped, so a caller can run the
    // result either way. A null action gives null, as the next check shows.
    EXPECT_EQ(UIBase::createUIEaseAction(static_cast<zq::UIEaseType>(30), plain), plain);
    EXPECT_EQ(UIBase::createUIEaseAction(zq::UIEaseType::BackOut, nullptr), nullptr);
}

} // namespace

namespace {

// The origin is minus the anchor's share of the 40 by 20 size: top right gives (-40, -20), left
// centre gives (0, -10).
TEST(UIBaseTouchRect, FollowsTheAnchorType) {
    struct Case {
        UIBase::UIAnchorType type;
        eng::Vec2 origin;
    };
    const Case cases[] = {
        {UIBase::Centre, {-20, -10}},     {UIBase::TopLeft, {0, -20}},     {UIBase::BottomLeft, {0, 0}},
        {UIBase::TopRight, {-40, -20}},   {UIBase::BottomRight, {-40, 0}}, {UIBase::TopCentre, {-20, -20}},
        {UIBase::BottomCentre, {-20, 0}}, {UIBase::LeftCentre, {0, -10}},  {UIBase::RightCentre, {-40, -10}},
    };
    for (const Case& c : cases) {
        // The pointer owns the element, which has no parent to keep it alive.
        eng::Ptr<UIBase> e = UIBase::create();
        e->setPosition(100, 200);
        e->setAnchorType(c.type);
        e->setContentSize({40, 20});
        EXPECT_EQ(e->getTouchRect(), eng::Rect(c.origin, eng::Size(40, 20))) << int(c.type);
        EXPECT_EQ(e->getTouchRectInWorldTransform(), eng::Rect(c.origin + eng::Vec2(100, 200), eng::Size(40, 20)));
    }
    eng::AutoreleasePool::drain(); // no director ticks here to do it
}

TEST(UIBaseAlign, SpansBetweenTwoElements) {
    eng::Ptr<UIBase> parent = UIBase::create(), first = UIBase::create(), second = UIBase::create(),
                     bar = UIBase::create();
    // The three are siblings, so their positions share one coordinate space and can be compared
    // directly.
    for (UIBase* e : {first.get(), second.get(), bar.get()})
        parent->addChild(e);
    first->setContentSize({20, 20});
    first->setPosition(100, 500);
    second->setContentSize({40, 40});
    second->setPosition(300, 100);
    bar->setContentSize({10, 10});
    bar->setPosition(0, 50);
    // Horizontally the bar covers both elements to their outer edges: 100 - 10 = 90 to 300 + 20 =
    // 320, so it is 230 wide with its centre at 205. Its y and height stay as they were.
    bar->alignWith(false, first.get(), second.get());
    EXPECT_EQ(bar->getPosition(), eng::Vec2(205, 50)); // from 90 to 320
    EXPECT_EQ(bar->getContentSize(), eng::Size(230, 10));
    // Vertically it fills the gap between the facing edges instead: from the first one's bottom,
    // 500 - 10 = 490, to the second one's top, 100 + 20 = 120. That is 370 high with its centre at
    // 305, while x and width stay.
    bar->alignWith(true, first.get(), second.get());
    EXPECT_EQ(bar->getPosition(), eng::Vec2(205, 305)); // from 490 down to 120
    EXPECT_EQ(bar->getContentSize(), eng::Size(230, 370));
    eng::AutoreleasePool::drain();
}

} // namespace
