// Actions run by the director on nodes in a scene: tags, waiting for the scene, and callbacks that remove their own
// node or replace their own action.

#include "ActionTestSupport.h"

#include "engine/core/Log.h"

#include <functional>

namespace eng::test {
namespace {

using ActionRun = SceneTest;

// Hands back the same action, so that tagging fits inside a runAction call.
Action* tagged(Action* a, int tag) {
    a->setTag(tag);
    return a;
}

TEST_F(ActionRun, StopByTagStopsTheFirstOrEveryActionWithTheTag) {
    Node* node = addNode();
    Action* a = node->runAction(tagged(RepeatForever::create(RotateBy::create(1, 90)), 1));
    node->runAction(tagged(MoveBy::create(1, Vec2(60, 0)), 2));
    Action* c = node->runAction(tagged(RepeatForever::create(ScaleBy::create(1, 2)), 1));
    node->runAction(tagged(RepeatForever::create(SkewBy::create(1, 1, 1)), 1));
    EXPECT_EQ(node->getActionByTag(1), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 4u);

    node->stopActionByTag(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(1), c);
    // 31 ticks are 30/60 s, so the move has covered 30 of its 60. The rotation was stopped before
    // its first tick and must read exactly 0.
    tick(31);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);

    // Takes the two remaining actions with tag 1. The one-second move is just halfway and stays,
    // hence the count of 1.
    node->stopAllActionsByTag(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_NE(node->getActionByTag(2), nullptr);
    node->stopActionByTag(7); // no such tag: nothing happens
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionRun, ACallbackCanStopItsOwnActionByTag) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(tagged(RepeatForever::create(Sequence::create(CallFuncN::create([&](Node* n) {
                                                                      ++calls;
                                                                      n->stopActionByTag(5);
                                                                  }),
                                                                  DelayTime::create(0.1f))),
                           5));
    // Twenty ticks cover 19/60 s, time for three more passes of 0.1 s, so a single call shows that
    // the loop really stopped.
    tick(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRun, OneActionRunsOnOneNodeAtATime) {
    Node* first = addNode();
    Node* second = addNode();
    Ptr<MoveBy> move = MoveBy::create(0.5f, Vec2(10, 0));
    first->runAction(move);
    // The next call is refused because the action is still running on the first node. The empty
    // sink keeps the message this is expected to log out of the test output.
    log::setSink([](log::Level, std::string_view) {});
    second->runAction(move);
    log::setSink(nullptr);
    second->runAction(move->clone());
    tick(31);
    EXPECT_FLOAT_EQ(first->getPositionX(), 10);
    // The clone alone moved this node; had the refused call run as well, the distance would not be
    // 10.
    EXPECT_FLOAT_EQ(second->getPositionX(), 10);
    first->runAction(move); // finished, so free to run again
    tick(31);
    EXPECT_FLOAT_EQ(first->getPositionX(), 20);
}

TEST_F(ActionRun, ActionsOnANodeOutsideTheSceneWaitUntilItEnters) {
    Ptr<Node> node = Node::create();
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    tick(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    scene()->addChild(node);
    // The ten ticks spent outside do not count. The action starts from t = 0 here and is halfway
    // through its 0.5 s after fifteen more ticks.
    tick(1 + 15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3f);
    tick(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRun, ANodeTakenOutWithoutCleanUpIsKeptWithItsActionsUntilTheyEnd) {
    Weak<Node> weak = addNode();
    weak->runAction(Sequence::create(DelayTime::create(0.2f), FadeOut::create(0.1f)));
    weak->removeFromParentAndCleanup(false);
    // Thirty ticks exceed the 0.3 s timeline, so the untouched opacity proves it was paused.
    tick(30);
    ASSERT_TRUE(weak); // held by its paused actions, waiting to be added again
    EXPECT_EQ(weak->getOpacity(), 255);
    scene()->addChild(weak.get());
    tick(1 + 18);
    EXPECT_EQ(weak->getOpacity(), 0);
    EXPECT_EQ(weak->getNumberOfRunningActions(), 0u);
    weak->removeFromParent();
    // Removal with cleanup drops the last hold on the node; the weak pointer is checked after one
    // more tick.
    tick(1);
    EXPECT_FALSE(weak);
}

// --- callbacks that destroy their own node -----------------------------------------------------------------------

struct RemovalCase {
    const char* name;
    // Builds the action; `remove` takes the node out of the scene, `after` must never be called.
    std::function<Action*(FiniteTimeAction* remove, FiniteTimeAction* after)> make;
};

TEST_F(ActionRun, ACallbackThatRemovesItsOwnNodeEndsEverythingSafely) {
    const RemovalCase cases[] = {
        {"sequence", [](auto remove, auto after) { return Sequence::create(remove, after); }},
        {"spawn", [](auto remove, auto after) { return Spawn::create(remove, after, MoveBy::create(1, Vec2(1, 0))); }},
        {"repeat", [](auto remove, auto after) { return Repeat::create(Sequence::create(remove, after), 3); }},
        {"repeat forever",
         [](auto remove, auto after) {
             return RepeatForever::create(Sequence::create(DelayTime::create(0.1f), remove, after));
         }},
        {"eased sequence",
         [](auto remove, auto after) {
             return EaseBounceOut::create(
                 Sequence::create(MoveBy::create(0.2f, Vec2(5, 0)), remove, after, MoveBy::create(0.2f, Vec2(0, 5))));
         }},
        {"nested",
         [](auto remove, auto after) { return Sequence::create(Spawn::create(Sequence::create(remove)), after); }},
        {"speed", [](auto remove, auto after) { return Speed::create(Sequence::create(remove, after), 3); }},
        {"reverse time",
         [](auto remove, auto after) {
             return Sequence::create(ReverseTime::create(Sequence::create(remove, DelayTime::create(0.1f))), after);
         }},
        {"endless sequence",
         [](auto remove, auto after) {
             return Sequence::create(DelayTime::create(0.1f), RepeatForever::create(Sequence::create(remove, after)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        Node* child = addNode(node);
        // An endless action on the child shows that removing the parent also ends what runs
        // further down the tree.
        child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        // The raw pointers dangle once the callback has removed the nodes, so what follows the
        // ticks goes through these weak ones.
        Weak<Node> weakNode = node, weakChild = child;
        int after = 0, removals = 0;
        node->runAction(c.make(CallFuncN::create([&](Node* n) {
                                   ++removals;
                                   n->removeFromParent();
                               }),
                               CallFunc::create([&] { ++after; })));
        // Outlasts the longest finite timeline here, 0.4 s or 25 ticks, so a leftover callback
        // would have had time to fire.
        tick(40);
        EXPECT_EQ(removals, 1);
        EXPECT_EQ(after, 0);
        EXPECT_FALSE(weakNode);
        EXPECT_FALSE(weakChild);
        // The manager covers the whole scene, so zero also rules out the child's endless rotation,
        // and the next case starts with nothing running.
        EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionRun, RemoveSelfAndARemovedParentEndTheRestOfTheTimeline) {
    Node* node = addNode();
    Weak<Node> weak = node;
    int after = 0;
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    tick(10);
    EXPECT_FALSE(weak);
    EXPECT_EQ(after, 0);

    // A child's callback removes its parent: both go, along with the parent's own actions.
    Node* parent = addNode();
    Node* child = addNode(parent);
    Weak<Node> weakParent = parent;
    parent->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++after; })));
    // The action runs on the child, but TargetedAction passes the parent to the callback. The
    // child is thus destroyed by its own action, through its parent.
    child->runAction(TargetedAction::create(parent, CallFuncN::create([](Node* p) { p->removeFromParent(); })));
    // The parent's callback was due after 0.5 s, or 31 ticks, so it would have fired by now.
    tick(40);
    EXPECT_FALSE(weakParent);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionRun, ACallbackCanReplaceOrRestartItsOwnAction) {
    Node* node = addNode();
    node->runAction(Sequence::create(CallFuncN::create([](Node* n) {
                                         n->stopAllActions();
                                         n->runAction(MoveBy::create(0.25f, Vec2(10, 0)));
                                     }),
                                     MoveBy::create(0.25f, Vec2(0, 99))));
    // One tick runs the callback, the next shows the new move at t = 0, and fifteen more complete
    // its 0.25 s.
    tick(1 + 1 + 15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);

    // Restarting the very action whose callback is running: it plays three times in all.
    Node* again = addNode();
    int passes = 0;
    // Declared before it is assigned because the callback captures it by reference; a copy taken
    // during creation would still be empty. It also keeps the action alive while it is stopped.
    Ptr<Sequence> seq;
    seq = Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFuncN::create([&](Node* n) {
                               if (++passes < 3) {
                                   // The action counts as running during its own callback, so it
                                   // has to be stopped before it can be run again.
                                   n->stopAction(seq);
                                   n->runAction(seq);
                               }
                           }));
    again->runAction(seq);
    tick(60);
    EXPECT_EQ(passes, 3);
    // Each pass adds 1 to x, so 3 shows that each restart played the move in full.
    EXPECT_FLOAT_EQ(again->getPositionX(), 3);
    EXPECT_EQ(again->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace eng::test
