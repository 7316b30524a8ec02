// The scene graph: placement, cascading colour, sibling order, tags and names, the exit callback, and what happens
// to a node's actions and timers when it leaves, returns or dies.

#include "ActionTestSupport.h"

#include "engine/core/Log.h"

#include <functional>
#include <string>

namespace eng::test {
namespace {

using NodeGraph = SceneTest;

void expectVec(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(NodePlacement, ChildrenArePlacedRelativeToTheirParent) {
    auto parent = makeNode();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setPosition(100, 50);
    child->setPosition(10, 10);
    grandchild->setPosition(1, 2);
    expectVec(child->convertToWorldSpace({0, 0}), {110, 60});
    expectVec(grandchild->convertToWorldSpace({0, 0}), {111, 62});

    // Scaling and turning the parent carries its children along; the round trip gives the point back.
    parent->setScale(2);
    expectVec(grandchild->convertToWorldSpace({0, 0}), {122, 74});
    parent->setRotation(90); // clockwise: +x of the parent points down the screen
    expectVec(child->convertToWorldSpace({0, 0}), {120, 30});
    expectVec(grandchild->convertToNodeSpace(grandchild->convertToWorldSpace({3, 4})), {3, 4});

    // The anchor point is the part of the parent's content that sits on its position.
    auto box = makeNode();
    box->setContentSize({40, 20});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(100, 100);
    Node* corner = Node::create();
    box->addChild(corner);
    expectVec(corner->convertToWorldSpace({0, 0}), {80, 90});
    Rect bounds = box->getBoundingBox();
    EXPECT_EQ(bounds, Rect(80, 90, 40, 20));
}

TEST(NodeColour, ColourAndOpacityCascadeOnlyWhereAsked) {
    auto root = makeNode();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    leaf->setColor({200, 100, 50});
    leaf->setOpacity(200);
    root->setColor({128, 128, 128});
    root->setOpacity(128);
    EXPECT_EQ(mid->getDisplayedColor(), (Rgb{255, 255, 255}));
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200);

    root->setCascadeColorEnabled(true);
    root->setCascadeOpacityEnabled(true);
    EXPECT_EQ(mid->getDisplayedColor(), (Rgb{128, 128, 128}));
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);
    // The middle node does not pass it on.
    EXPECT_EQ(leaf->getDisplayedColor(), (Rgb{200, 100, 50}));
    mid->setCascadeColorEnabled(true);
    mid->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->getDisplayedColor(), (Rgb{100, 50, 25}));
    EXPECT_EQ(leaf->getDisplayedOpacity(), 100);

    // Later changes and later children follow; switching it off gives the children their own values back.
    root->setOpacity(255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200);
    Node* late = Node::create();
    late->setColor({10, 255, 255});
    mid->addChild(late);
    EXPECT_EQ(late->getDisplayedColor(), (Rgb{5, 128, 128}));
    root->setCascadeColorEnabled(false);
    EXPECT_EQ(mid->getDisplayedColor(), (Rgb{255, 255, 255}));
    EXPECT_EQ(leaf->getDisplayedColor(), (Rgb{200, 100, 50}));
    EXPECT_EQ(leaf->getColor(), (Rgb{200, 100, 50}));
}

TEST_F(NodeGraph, EqualZKeepsInsertionOrderInDrawingAndVisits) {
    std::vector<Node*> made;
    auto add = [&](const char* name, int z) {
        Node* n = Node::create();
        n->setName(name);
        scene()->addChild(n, z);
        made.push_back(n);
        return n;
    };
    add("a", 0);
    add("b", -1);
    Node* c = add("c", 0);
    add("d", 1);
    add("e", -1);
    add("f", 0);
    auto order = [&] {
        scene()->sortAllChildren();
        std::string names;
        for (Node* n : scene()->getChildren())
            names += n->getName();
        return names;
    };
    EXPECT_EQ(order(), "beacfd");
    c->setLocalZOrder(-1); // joins the end of its new z
    EXPECT_EQ(order(), "becafd");
    tick(1);
    // A tick numbers the nodes in drawing order: the scene itself after its negative-z children.
    std::vector<Node*> byVisit = scene()->getChildren();
    for (std::size_t i = 1; i < byVisit.size(); ++i)
        EXPECT_LT(byVisit[i - 1]->getVisitOrder(), byVisit[i]->getVisitOrder());
    EXPECT_GT(scene()->getChildByName("a")->getVisitOrder(), scene()->getVisitOrder());
    EXPECT_LT(scene()->getChildByName("c")->getVisitOrder(), scene()->getVisitOrder());
}

// Advances once per tick visit, like a clip that plays itself as it is drawn; may run an extra step of its own.
class SelfUpdating : public Node {
public:
    static SelfUpdating* create() { return createAutoreleased<SelfUpdating>(); }
    bool init() override {
        setWantsTickVisit(true);
        return true;
    }
    void onTickVisit() override {
        ++steps;
        if (onStep)
            onStep();
    }
    int steps = 0;
    std::function<void()> onStep;
};

TEST_F(NodeGraph, SelfUpdatingNodesAdvanceInTheTickVisitOnlyWhileShown) {
    // What hides the clip, and whether it advances.
    struct Case {
        const char* name;
        bool hideSelf, hideParent, hideGrandparent;
        int steps;
    };
    const Case cases[] = {
        {"shown", false, false, false, 3},
        {"hidden itself", true, false, false, 0},
        {"parent hidden", false, true, false, 0},
        {"grandparent hidden", false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* grandparent = addNode();
        Node* parent = addNode(grandparent);
        auto* clip = SelfUpdating::create();
        parent->addChild(clip);
        clip->setVisible(!c.hideSelf);
        parent->setVisible(!c.hideParent);
        grandparent->setVisible(!c.hideGrandparent);
        tick(3);
        EXPECT_EQ(clip->steps, c.steps);
        // Hidden or not, it keeps its place in the touch order.
        EXPECT_GT(clip->getVisitOrder(), parent->getVisitOrder());
        grandparent->setVisible(true);
        parent->setVisible(true);
        clip->setVisible(true);
        tick(1);
        EXPECT_EQ(clip->steps, c.steps + 1);
        grandparent->removeFromParent();
    }
}

TEST_F(NodeGraph, ASelfUpdatingNodeMayRemoveItselfAndItsSiblingsDuringTheTickVisit) {
    Node* row = addNode();
    Weak<SelfUpdating> first = SelfUpdating::create();
    Weak<Node> doomed = Node::create();
    auto* last = SelfUpdating::create();
    row->addChild(first.get());
    row->addChild(doomed.get());
    row->addChild(last);
    first->onStep = [&] {
        row->removeChild(doomed.get());
        first->removeFromParent();
    };
    tick(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(doomed);
    // The sibling after them is neither skipped nor visited twice.
    EXPECT_EQ(last->steps, 1);
    EXPECT_GT(last->getVisitOrder(), row->getVisitOrder());
}

TEST(NodeIdentity, TagsAndNamesFindAndRemoveChildren) {
    auto parent = makeNode();
    Node* byTag = Node::create();
    Node* byName = Node::create();
    Node* twin = Node::create();
    parent->addChild(byTag, 0, 7);
    parent->addChild(byName, 2, std::string("label"));
    parent->addChild(twin, 1, 7);
    EXPECT_EQ(byTag->getTag(), 7);
    EXPECT_EQ(byName->getLocalZOrder(), 2);
    EXPECT_EQ(parent->getChildByTag(7), byTag); // the first added wins
    EXPECT_EQ(parent->getChildByName("label"), byName);
    EXPECT_EQ(parent->getChildByName<Scene>("label"), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(parent->getChildByTag(Node::kInvalidTag), nullptr);

    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), twin);
    parent->removeChildByName("label");
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST(NodeIdentity, ANodeWithAParentCannotBeAddedTwice) {
    auto first = makeNode(), second = makeNode();
    Node* child = Node::create();
    first->addChild(child);
    std::string logged;
    log::setSink([&](log::Level, std::string_view m) { logged += m; });
    second->addChild(child);
    log::setSink(nullptr);
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_FALSE(logged.empty());
}

// --- leaving, returning, dying -----------------------------------------------------------------------------------

TEST_F(NodeGraph, OneExitCallbackThatAlsoFiresForDescendants) {
    Node* parent = addNode();
    Node* child = addNode(parent);
    std::string log;
    parent->setOnExitCallback([&] { log += "first"; });
    parent->setOnExitCallback([&] { log += "P"; }); // replaces, does not add
    child->setOnExitCallback([&] { log += "c"; });
    parent->removeFromParent();
    EXPECT_EQ(log, "Pc");
}

TEST_F(NodeGraph, AnExitCallbackMayRemoveOrMoveItsOwnNode) {
    struct Case {
        const char* name;
        // What the callback does with the node leaving; `elsewhere` is another node in the scene.
        std::function<void(Node* self, Node* elsewhere)> exit;
        bool staysAlive, keepsItsAction;
    };
    const Case cases[] = {
        {"removes itself", [](Node* self, Node*) { self->removeFromParent(); }, false, false},
        {"removes itself without clean-up", [](Node* self, Node*) { self->removeFromParentAndCleanup(false); }, false,
         false},
        {"moves elsewhere",
         [](Node* self, Node* elsewhere) {
             Ptr<Node> keep(self);
             self->removeFromParentAndCleanup(false);
             elsewhere->addChild(self);
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* elsewhere = addNode();
        Weak<Node> node = addNode();
        node->runAction(RepeatForever::create(RotateBy::create(1, 60)));
        int exits = 0;
        node->setOnExitCallback([&, self = node.get()] {
            ++exits;
            c.exit(self, elsewhere);
        });
        node->removeFromParent();
        tick(1);
        EXPECT_EQ(exits, 1);
        ASSERT_EQ(bool(node), c.staysAlive);
        if (c.staysAlive) {
            EXPECT_EQ(node->getParent(), elsewhere);
            EXPECT_TRUE(node->isRunning());
            EXPECT_EQ(node->getNumberOfRunningActions(), c.keepsItsAction ? 1u : 0u);
            node->setOnExitCallback(nullptr);
        }
        elsewhere->removeFromParent();
    }
}

TEST_F(NodeGraph, ReparentingWithoutCleanUpKeepsActionsAndTimers) {
    Ptr<Node> node = addNode();
    Node* other = addNode();
    int fired = 0;
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->schedule([&](float) { ++fired; }, "count");
    tick(1 + 30);
    EXPECT_EQ(fired, 31);

    node->removeFromParentAndCleanup(false);
    tick(20); // out of the scene nothing runs
    EXPECT_EQ(fired, 31);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_TRUE(node->isScheduled("count"));

    other->addChild(node);
    tick(30);
    EXPECT_EQ(fired, 61);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(NodeGraph, CleanUpAndDeathEndTheNodesTimersAndActions) {
    auto& scheduler = director().getScheduler();
    std::size_t before = scheduler.timerCount();
    Node* cleaned = addNode();
    cleaned->schedule([](float) {}, "a");
    cleaned->runAction(RepeatForever::create(RotateBy::create(1, 1)));
    Ptr<Node> kept = cleaned;
    cleaned->removeFromParent();
    EXPECT_EQ(scheduler.timerCount(), before);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);

    // Taken out without clean-up and then dropped: its timers die with it.
    Weak<Node> dropped = addNode();
    dropped->schedule([](float) {}, 0.5f, "b");
    dropped->scheduleOnce([](float) {}, 1, "c");
    EXPECT_EQ(scheduler.timerCount(), before + 2);
    dropped->removeFromParentAndCleanup(false);
    tick(1);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(scheduler.timerCount(), before);
}

TEST_F(NodeGraph, ATimerCallbackMayRemoveItsNodeStopItselfOrReplaceItself) {
    Weak<Node> doomed = addNode();
    int calls = 0;
    doomed->schedule(
        [&, node = doomed.get()](float) {
            ++calls;
            node->removeFromParent(); // the last reference goes: the node dies inside its own callback
        },
        "die");
    tick(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(doomed);

    Node* node = addNode();
    std::string log;
    node->schedule(
        [&, node](float) {
            log += "s";
            node->unschedule("stop");
        },
        "stop");
    node->schedule(
        [&, node](float) {
            log += "r";
            node->unschedule("swap");
            node->schedule([&](float) { log += "n"; }, "swap");
        },
        "swap");
    tick(3);
    EXPECT_EQ(log, "srnn");
}

} // namespace
} // namespace eng::test
