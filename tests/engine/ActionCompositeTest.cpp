// Sequences, spawns, repeats and the wrappers: order, zero lengths, endless children, deep clones, eases over
// sequences.

#include "ActionTestSupport.h"

#include <cmath>
#include <functional>
#include <string>

namespace eng::test {
namespace {

// Counts calls; CallFunc actions built from it append their name to a shared log.
struct Log {
    // Names are joined in the order the calls happen, so one string comparison checks both the
    // order and the number of calls.
    std::string text;
    // The action keeps a pointer to this Log and its own copy of the name. The Log must therefore
    // outlive every run of the action, which is why tests declare it before the action and the
    // player.
    CallFunc* call(const std::string& name) {
        return CallFunc::create([this, name] { text += name; });
    }
};

TEST(Sequence, ChildrenRunInOrderEachFromWhereTheLastLeftOff) {
    auto node = makeNode();
    Log log;
    Ptr<Sequence> seq = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), log.call("a"),
                                         MoveTo::create(0.5f, Vec2(0, 20)), log.call("b"), ScaleTo::create(0.25f, 2));
    // 0.5 + 0.5 + 0.25; the two calls add no time.
    EXPECT_FLOAT_EQ(seq->getDuration(), 1.25f);
    Player play(seq, node);
    // The first tick starts the action at time zero and each later one adds 1/60 s. That is why
    // tick counts here are written 1 + n: 1 + 15 ticks is 0.25 s, half of the first move.
    play.ticks(1 + 15);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3f);
    EXPECT_EQ(log.text, "");
    // Reaches 0.5 s, where the first move ends. The call behind it has to run on that same tick,
    // not one later.
    play.ticks(15);
    EXPECT_EQ(log.text, "a");
    play.ticks(15); // halfway from (10, 0) to (0, 20)
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3f);
    // 15 ticks finish the second move and 15 play the scale. With the 46 ticks already played that
    // makes 76, or 1 + 75 for 1.25 s.
    EXPECT_EQ(play.toEnd(), 30);
    EXPECT_EQ(log.text, "ab");
    EXPECT_FLOAT_EQ(node->getScale(), 2);
}

TEST(Sequence, NullChildrenAreSkippedWhicheverWayItIsBuilt) {
    Ptr<Sequence> listed = Sequence::create({DelayTime::create(1), nullptr, DelayTime::create(2)});
    // A null is a child to skip and not the end of the list: the delay after the first null still
    // counts, giving 1 + 2 = 3 s. The trailing null is dropped the same way.
    Ptr<Sequence> variadic = Sequence::create(DelayTime::create(1), nullptr, DelayTime::create(2), nullptr);
    EXPECT_EQ(listed->getActions().size(), 2u);
    EXPECT_EQ(variadic->getActions().size(), 2u);
    EXPECT_FLOAT_EQ(variadic->getDuration(), 3);
    // A spawn lasts as long as its longest child, here 2.5 s, and not the sum.
    Ptr<Spawn> spawn = Spawn::create(DelayTime::create(1), nullptr, DelayTime::create(2.5f));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2.5f);
}

TEST(Spawn, ChildrenRunTogetherAndShortOnesWaitAtTheirEnd) {
    auto node = makeNode();
    Log log;
    Player play(Spawn::create(MoveBy::create(0.5f, Vec2(10, 0)), RotateBy::create(1, 90), log.call("c")), node);
    // A call has no length, so it is complete on the tick that starts the spawn.
    play.ticks(1);
    EXPECT_EQ(log.text, "c");
    // 46 ticks are 0.75 s. The move ended at 0.5 s and holds at 10, while the rotation is at 0.75
    // * 90 = 67.5.
    play.ticks(45);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getRotation(), 67.5f, 1e-3f);
    EXPECT_EQ(play.toEnd(), 15);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    // The call finished on the first tick, and the 60 ticks after it must not run it again.
    EXPECT_EQ(log.text, "c");
}

// --- zero lengths ------------------------------------------------------------------------------------------------

TEST(ZeroLength, InstantTimelinesFinishOnTheirFirstTick) {
    struct Case {
        const char* name;
        // Builds the action inside the loop below, so each case gets a fresh log and node and
        // nothing carries over between cases.
        std::function<FiniteTimeAction*(Log&)> make;
        const char* calls;
        // Where the node must end up. Zero length still means the full effect: the move by 5 and
        // then to 9 gives 9, and four repeats of a move by 1 give 4. Reversed time ends at the
        // action's start, so that case gives 0.
        float x;
    } cases[] = {
        {"empty sequence", [](Log&) { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, "", 0},
        {"empty spawn", [](Log&) { return Spawn::create(std::vector<FiniteTimeAction*>{}); }, "", 0},
        {"calls in order",
         [](Log& l) { return Sequence::create(l.call("a"), DelayTime::create(0), l.call("b"), l.call("c")); }, "abc",
         0},
        {"zero-length moves",
         [](Log& l) {
             // The second move is absolute, so the result is 9 and not 14.
             return Sequence::create(MoveBy::create(0, Vec2(5, 0)), l.call("a"), MoveTo::create(0, Vec2(9, 0)));
         },
         "a", 9},
        {"spawn", [](Log& l) { return Spawn::create(l.call("a"), MoveBy::create(0, Vec2(3, 0)), l.call("b")); }, "ab",
         3},
        {"repeat",
         [](Log& l) { return Repeat::create(Sequence::create(MoveBy::create(0, Vec2(1, 0)), l.call("r")), 4); }, "rrrr",
         4},
        {"repeat none", [](Log& l) { return Repeat::create(l.call("r"), 0); }, "", 0},
        {"ease", [](Log&) { return EaseBackOut::create(MoveBy::create(0, Vec2(10, 0))); }, "", 10},
        {"eased sequence",
         [](Log& l) { return EaseElasticOut::create(Sequence::create(l.call("a"), MoveBy::create(0, Vec2(2, 0)))); },
         "a", 2},
        {"reverse time", [](Log&) { return ReverseTime::create(MoveBy::create(0, Vec2(4, 0))); }, "", 0},
        {"nested", [](Log& l) { return Sequence::create(Spawn::create(Repeat::create(l.call("x"), 2)), l.call("y")); },
         "xxy", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = makeNode();
        Log log;
        Ptr<FiniteTimeAction> action = c.make(log);
        EXPECT_FLOAT_EQ(action->getDuration(), 0);
        Player play(action, node);
        // One tick both starts and finishes the action. A second tick would mean that an instant
        // part had put off its end.
        EXPECT_EQ(play.toEnd(), 1);
        EXPECT_EQ(log.text, c.calls);
        EXPECT_FLOAT_EQ(node->getPositionX(), c.x);
    }
}

TEST(ZeroLength, RepeatForeverOfAnInstantPlaysOncePerTick) {
    auto node = makeNode();
    Log log;
    // A pass takes no time, so time alone could never bound the passes within a tick. One pass per
    // tick is the rule that keeps such an action from looping without end.
    Player play(RepeatForever::create(Sequence::create(log.call("a"), MoveBy::create(0, Vec2(1, 0)))), node);
    // This action never finishes, so the test plays a fixed number of ticks and does not call
    // toEnd().
    EXPECT_EQ(play.ticks(10), 10);
    EXPECT_FALSE(play.done());
    EXPECT_EQ(log.text, "aaaaaaaaaa");
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST(ZeroLength, SpeedOfAZeroLengthActionEndsAtOnce) {
    auto node = makeNode();
    // With no length there is nothing to stretch: half speed must neither delay the end nor lose
    // the move.
    Player play(Speed::create(MoveBy::create(0, Vec2(3, 0)), 0.5f), node);
    EXPECT_EQ(play.toEnd(), 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3);
}

// --- repeats and endless children --------------------------------------------------------------------------------

TEST(Repeat, ByActionsAddUpAndToActionsReplay) {
    auto node = makeNode();
    Log log;
    Ptr<Repeat> repeat = Repeat::create(Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), log.call("p")), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.75f);
    Player play(repeat, node);
    // 0.25 s is exactly one pass, so the call at its end has run once and the second pass has yet
    // to move the node.
    play.ticks(1 + 15);
    EXPECT_EQ(log.text, "p");
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    // Two more passes of 15 ticks. Each move is relative, so the three add up to 30.
    EXPECT_EQ(play.toEnd(), 30);
    EXPECT_EQ(log.text, "ppp");
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);

    // Each pass of a "to" action starts where the last one ended: the second pass has nothing left to do.
    auto other = makeNode();
    Player to(Repeat::create(MoveTo::create(0.5f, Vec2(8, 0)), 2), other);
    to.ticks(1 + 15);
    EXPECT_NEAR(other->getPositionX(), 4, 1e-3f);
    // 0.75 s in all, in the middle of the second pass. If that pass went back to the first start,
    // the node would be at 4 again.
    to.ticks(30);
    EXPECT_FLOAT_EQ(other->getPositionX(), 8);
}

TEST(Repeat, RepeatForeverCarriesTheTimePastEachPassIntoTheNext) {
    auto node = makeNode();
    Player play(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))), node);
    // A pass of 0.1 s is 6 ticks, so 60 ticks make ten passes. Time left over at the end of a pass
    // has to go into the next; dropping it would let the node fall behind.
    play.ticks(1 + 60);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);
    // Half a pass more, to 10.5, shows that the eleventh pass is running from where the tenth
    // ended.
    play.ticks(3);
    EXPECT_NEAR(node->getPositionX(), 10.5f, 1e-3f);
    EXPECT_FALSE(play.done());
}

TEST(Endless, RepeatForeverInsideASequenceRunsAfterTheChildrenBeforeIt) {
    auto node = makeNode();
    Log log;
    Ptr<Sequence> seq = Sequence::create(
        MoveBy::create(0.5f, Vec2(10, 0)), log.call("s"),
        RepeatForever::create(Sequence::create(RotateBy::create(0.25f, 90), log.call("r"))), log.call("never"));
    // One endless child is enough to make the sequence endless, and the call placed after it is
    // never reached.
    EXPECT_TRUE(seq->isEndless());
    Player play(seq, node);
    play.ticks(1 + 30);
    EXPECT_EQ(log.text, "s");
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    // The endless child showed its start on the tick the move ended; four passes take another second.
    play.ticks(60);
    EXPECT_FALSE(play.done());
    EXPECT_EQ(log.text, "srrrr");
    // Four quarter turns make 360 degrees; fmod accepts a node that reports the full turn as well
    // as one that wraps to 0.
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.f), 0, 1e-2f);
}

TEST(Endless, EndlessChildrenMakeEveryWrapperEndless) {
    struct Case {
        const char* name;
        // Takes an endless action and returns it inside the wrapper under test.
        std::function<FiniteTimeAction*(FiniteTimeAction*)> wrap;
    } cases[] = {
        {"spawn", [](FiniteTimeAction* a) { return Spawn::create(a, MoveBy::create(0.5f, Vec2(10, 0))); }},
        {"repeat", [](FiniteTimeAction* a) { return Repeat::create(a, 2); }},
        {"targeted", [](FiniteTimeAction* a) { return TargetedAction::create(Node::create(), a); }},
        {"ease", [](FiniteTimeAction* a) { return EaseSineIn::create(static_cast<ActionInterval*>(a)); }},
        {"nested sequence", [](FiniteTimeAction* a) { return Sequence::create(Sequence::create(a)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = makeNode();
        int ticks = 0;
        // The repeated call is instant and so runs once per tick. The counter then equals the
        // ticks played, which proves that the wrapper passes every tick on to its child.
        Ptr<FiniteTimeAction> action = c.wrap(RepeatForever::create(CallFunc::create([&] { ++ticks; })));
        EXPECT_TRUE(action->isEndless());
        Player play(action, node);
        play.ticks(40);
        EXPECT_FALSE(play.done());
        EXPECT_EQ(ticks, 40);
    }
    // The spawn's finite child still plays out.
    auto node = makeNode();
    // The move ends after 0.5 s, well within the 100 ticks, and must hold at 10 while its endless
    // sibling goes on.
    Player play(Spawn::create(RepeatForever::create(RotateBy::create(1, 90)), MoveBy::create(0.5f, Vec2(10, 0))), node);
    play.ticks(100);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

// --- wrappers ----------------------------------------------------------------------------------------------------

TEST(Wrappers, SpeedScalesTimeAndCanChangeWhileRunning) {
    auto node = makeNode();
    Ptr<Speed> speed = Speed::create(MoveBy::create(1, Vec2(60, 0)), 2);
    Player play(speed, node);
    // 0.25 s at double speed is 0.5 s of the inner move: half of 60.
    play.ticks(1 + 15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    // The new speed applies from here on and leaves the time already played alone. The next 0.5 s
    // adds 0.25 s to the inner 0.5 s, so the node goes on from 30 to 45 without a jump.
    speed->setSpeed(0.5f);
    play.ticks(30);
    EXPECT_NEAR(node->getPositionX(), 45, 1e-3f);
    // The last 0.25 s of the inner move takes 0.5 s at half speed, hence 30 ticks.
    EXPECT_EQ(play.toEnd(), 30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(Speed::create(nullptr, 2), nullptr);
}

TEST(Wrappers, ReverseTimePlaysTheInnerActionBackwards) {
    auto node = makeNode();
    Player play(ReverseTime::create(ScaleTo::create(1, 3)), node);
    // The first tick already shows the inner action's end, scale 3. From there it runs down
    // through 2 at half time to the original 1.
    play.ticks(1);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    play.ticks(30);
    EXPECT_NEAR(node->getScale(), 2, 1e-3f);
    play.toEnd();
    EXPECT_FLOAT_EQ(node->getScale(), 1);
}

TEST(Wrappers, TargetedActionMovesTheOtherNodeInStep) {
    auto parent = makeNode(), child = makeNode();
    Log log;
    // The wrapper counts with its inner length in the sequence, so the call waits until the
    // child's move is over.
    Player play(Sequence::create(TargetedAction::create(child, MoveBy::create(0.5f, Vec2(10, 0))), log.call("done")),
                parent);
    play.ticks(1 + 15);
    EXPECT_NEAR(child->getPositionX(), 5, 1e-3f);
    play.toEnd();
    EXPECT_FLOAT_EQ(child->getPositionX(), 10);
    // The player runs on the parent, which must stay put: the wrapper sends the movement to its
    // own target alone.
    EXPECT_FLOAT_EQ(parent->getPositionX(), 0);
    EXPECT_EQ(log.text, "done");
    // Without a node to act on there is no action, and create gives null.
    EXPECT_EQ(TargetedAction::create(nullptr, DelayTime::create(1)), nullptr);
}

TEST(Wrappers, ReversedTimelinesUndoTheirForwardRun) {
    auto node = makeNode();
    Ptr<FiniteTimeAction> forward = Sequence::create(
        MoveBy::create(0.25f, Vec2(10, 0)), Spawn::create(ScaleBy::create(0.25f, 2), RotateBy::create(0.5f, 45)),
        Repeat::create(JumpBy::create(0.2f, Vec2(0, 5), 10, 1), 2));
    // Made before the forward run, so the reverse cannot depend on anything the run records.
    Ptr<FiniteTimeAction> backward = forward->reverse();
    ASSERT_TRUE(backward);
    EXPECT_FLOAT_EQ(backward->getDuration(), forward->getDuration());
    Player(forward, node).toEnd();
    // The two jumps each rise and come back down, leaving their net 5, so the node ends at 10.
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3f);
    // Runs on the same node from where the forward run left it. Each part is relative and takes
    // back its own change: the scale goes from 1 to 2 and back to 1.
    Player(backward, node).toEnd();
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3f);
    EXPECT_NEAR(node->getScale(), 1, 1e-5f);
    EXPECT_NEAR(node->getRotation(), 0, 1e-3f);
    // A part without a reverse leaves the whole without one.
    EXPECT_FALSE(
        Ptr<FiniteTimeAction>(Sequence::create(DelayTime::create(1), MoveTo::create(1, Vec2(1, 1))))->reverse());
}

// --- deep clones -------------------------------------------------------------------------------------------------

// Every action reachable from a composite, for checking that a clone shares none of them.
void collect(const Action* a, std::vector<const Action*>& out) {
    // The parent is listed before its children, so the lists of an action and its clone follow the
    // same order.
    out.push_back(a);
    // Each kind of wrapper needs its own branch here. One without a branch is listed, but its
    // inner actions are not, and a clone sharing them would go unnoticed.
    if (auto* c = dynamic_cast<const CompositeAction*>(a))
        for (auto& child : c->getActions())
            collect(child.get(), out);
    if (auto* r = dynamic_cast<const Repeat*>(a))
        collect(r->getInnerAction(), out);
    if (auto* r = dynamic_cast<const RepeatForever*>(a))
        collect(r->getInnerAction(), out);
    if (auto* e = dynamic_cast<const ActionEase*>(a))
        collect(e->getInnerAction(), out);
}

TEST(DeepClone, ACloneSharesNoPartAndRunsAlongsideTheOriginal) {
    int calls = 0;
    Ptr<Sequence> original = Sequence::create(
        MoveBy::create(0.25f, Vec2(10, 0)),
        Repeat::create(Sequence::create(ScaleBy::create(0.1f, 1.5f), CallFunc::create([&] { ++calls; })), 2),
        EaseBounceOut::create(Spawn::create(RotateBy::create(0.2f, 30), FadeOut::create(0.3f))));
    Ptr<Sequence> copy = original->clone();

    std::vector<const Action*> a, b;
    collect(original, a);
    collect(copy, b);
    ASSERT_EQ(a.size(), b.size());
    // The outer sequence, the move, the repeat with its sequence, scale and call, and the ease
    // with its spawn, rotation and fade make 10. The fixed number guards against a walk that stops
    // early in both trees alike.
    EXPECT_EQ(a.size(), 10u);
    for (const Action* part : b)
        EXPECT_EQ(std::find(a.begin(), a.end(), part), a.end());

    auto n1 = makeNode(), n2 = makeNode();
    Player p1(original, n1), p2(copy, n2);
    // The two runs are put out of step on purpose. State shared between the copies would make one
    // run disturb the other's progress.
    p1.ticks(20);
    p2.ticks(5);
    int left1 = p1.toEnd(), left2 = p2.toEnd();
    // Both runs take the same number of ticks in all, however they were split.
    EXPECT_EQ(left1 + 20, left2 + 5);
    // The clone has its own call action, but both callbacks refer to the same counter: two passes
    // in each of two runs.
    EXPECT_EQ(calls, 4);
    for (Node* n : {n1.get(), n2.get()}) {
        EXPECT_FLOAT_EQ(n->getPositionX(), 10);
        // Two passes of a relative scale multiply: 1.5 * 1.5 = 2.25.
        EXPECT_NEAR(n->getScale(), 2.25f, 1e-5f);
        EXPECT_FLOAT_EQ(n->getRotation(), 30);
        EXPECT_EQ(n->getOpacity(), 0);
    }
}

// --- eases over sequences ----------------------------------------------------------------------------------------

TEST(EasedSequence, TheEaseReshapesTheWholeTimeline) {
    auto node = makeNode();
    Player play(
        EaseSineInOut::create(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)))),
        node);
    play.ticks(1 + 15); // eased time 0.1464 is 0.293 of the first half
    EXPECT_NEAR(node->getPositionX(), 29.29f, 0.01f);
    // The second move has not begun, so it must not have touched y yet.
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
    play.ticks(30); // eased time 0.8536 is 0.707 of the second half
    // The first move has to be left at its exact end once eased time is past the boundary, not at
    // its last value before it.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 70.71f, 0.01f);
    play.toEnd();
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
}

TEST(EasedSequence, SwingingEasesCrossBoundariesBothWaysAndEndExactly) {
    // The split at 0.8 lies where bounce, back and elastic curves swing back over it.
    constexpr float kSplit = 0.8f;
    const EaseKind kinds[] = {EaseKind::BackIn,    EaseKind::BackOut,    EaseKind::BackInOut,
                              EaseKind::BounceIn,  EaseKind::BounceOut,  EaseKind::BounceInOut,
                              EaseKind::ElasticIn, EaseKind::ElasticOut, EaseKind::ElasticInOut};
    for (EaseKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto node = makeNode();
        int calls = 0;
        // The two moves last 0.8 s and 0.2 s, 1 s in all, so seconds played and the ease's input
        // are the same number.
        Player play(
            createEase(kind, Sequence::create(MoveBy::create(kSplit, Vec2(100, 0)), CallFunc::create([&] { ++calls; }),
                                              MoveBy::create(1 - kSplit, Vec2(0, 50)))),
            node);
        for (int tick = 0; !play.done(); ++tick) {
            play.ticks(1);
            // The loop's first tick is time zero, in step with the player. The clamp keeps the
            // final tick from asking for a time past 1.
            float e = easing::apply(kind, std::min(1.f, tick * kTick));
            // Before the split only the first move shows; after it the first is complete and the second shows.
            float x = e < kSplit ? 100 * e / kSplit : 100;
            // Eased time 0.9 is halfway through the second move: 50 * 0.1 / 0.2 = 25. A curve that
            // overshoots to 1.1 gives 75, so the move must go past its target and not be cut off
            // there.
            float y = e < kSplit ? 0 : 50 * (e - kSplit) / (1 - kSplit);
            ASSERT_NEAR(node->getPositionX(), x, 0.05f) << "tick " << tick;
            ASSERT_NEAR(node->getPositionY(), y, 0.05f) << "tick " << tick;
        }
        // However far the curve swung on the way, the last tick must land on the targets
        // themselves, which is why this check is tighter than those in the loop.
        EXPECT_FLOAT_EQ(node->getPositionX(), 100);
        EXPECT_FLOAT_EQ(node->getPositionY(), 50);
        // The call sits on the split, and a curve may cross it several times in both directions.
        // It must still run just once.
        EXPECT_EQ(calls, 1);
    }
}

} // namespace
} // namespace eng::test
