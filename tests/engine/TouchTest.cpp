// Touch dispatch through the director's dispatcher: who is asked, in which order, and what claiming, swallowing and
// stopping each do.
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

using Phase = EventTouch::Phase;

// Drives the director's event dispatcher with made-up touches and compares the callbacks that ran
// with an expected log. Each touch test builds a small node tree in a fresh running scene,
// attaches listeners that write their name and phase, ticks the director so that the draw order is
// known, then injects touches. Listeners that need special behaviour have single callbacks
// replaced after creation, and those replacements write to the log only where they say so. The
// last test uses the same dispatcher for named custom events and needs neither scene nor tick.
class TouchDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override { Director::getInstance().reset(); }

    EventDispatcher& events() { return Director::getInstance().getEventDispatcher(); }

    // Returns a plain pointer: the parent holds the node, so a test that detaches one and goes on
    // using it takes its own Ptr first.
    Node* addNode(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // A listener that writes "<name>:<phase>" into the log and answers began with `claims`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims = true, bool swallows = false) {
        // With a null node the listener is created but not registered, and the caller adds it
        // itself, for example with a fixed priority. Registering it here as well would give it two
        // places in the order.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        if (node)
            events().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // One finger, id 1, that moves 5 to the right before lifting. Unlike injectTap, which the logs
    // below show as began and ended alone, this also exercises the moved phase.
    void tap(Vec2 at = {10, 10}) {
        events().injectTouch(Phase::Began, 1, at);
        events().injectTouch(Phase::Moved, 1, at + Vec2(5, 0));
        events().injectTouch(Phase::Ended, 1, at + Vec2(5, 0));
    }

    Ptr<Scene> scene;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TouchDispatch, TopmostDrawnNodeIsAskedFirstBetweenTheFixedPriorities) {
    Node* a = addNode(scene);
    Node* b = addNode(scene, 1);
    Node* c = addNode(a);     // drawn after a, before b
    Node* d = addNode(a, -1); // drawn before a
    // All refuse the touch, so each one is asked and the log holds nothing but the order of began.
    listen(a, "a", false);
    listen(b, "b", false);
    listen(c, "c", false);
    listen(d, "d", false);
    // Fixed priorities run in ascending order around the scene graph: -5 and -1 before the nodes,
    // 5 after them.
    events().addEventListenerWithFixedPriority(listen(nullptr, "late", false), 5);
    events().addEventListenerWithFixedPriority(listen(nullptr, "early", false), -5);
    events().addEventListenerWithFixedPriority(listen(nullptr, "early2", false), -1);
    Director::getInstance().tick();

    events().injectTap({1, 1});
    EXPECT_EQ(log, (Log{"early:began", "early2:began", "b:began", "c:began", "a:began", "d:began", "late:began"}));

    // Reordering takes effect once a tick has visited the tree again.
    log.clear();
    // Now b is drawn first, then d, a and c. Touch order is the reverse of that, so b moves from
    // first to last among the nodes.
    b->setLocalZOrder(-1);
    Director::getInstance().tick();
    events().injectTap({1, 1});
    EXPECT_EQ(log, (Log{"early:began", "early2:began", "c:began", "a:began", "d:began", "b:began", "late:began"}));
}

TEST_F(TouchDispatch, ClaimingSwallowingAndStoppingAreThreeThings) {
    struct Case {
        const char* what;
        bool claims, swallows, stops;
        Log expected;
    };
    // Claiming decides whether a listener hears the later phases. Swallowing counts only together
    // with a claim and keeps the touch from those below. Stopping ends the round whatever began
    // returns, yet a claim made in the same callback still holds, so "claims and stops" goes on to
    // moved and ended.
    const Case cases[] = {
        {"claims and shares",
         true,
         false,
         false,
         {"top:began", "low:began", "top:moved", "low:moved", "top:ended", "low:ended"}},
        {"claims and swallows", true, true, false, {"top:began", "top:moved", "top:ended"}},
        {"swallow without claim passes", false, true, false, {"top:began", "low:began", "low:moved", "low:ended"}},
        {"refuses but stops", false, false, true, {"top:began"}},
        {"claims and stops", true, false, true, {"top:began", "top:moved", "top:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new director state and scene for each case, otherwise the listeners of the case before
        // would still be asked.
        SetUp();
        log.clear();
        Node* top = addNode(scene, 1);
        Node* low = addNode(scene);
        auto* lt = listen(top, "top", c.claims, c.swallows);
        if (c.stops)
            lt->onTouchBegan = [this, c](Touch*, Event* e) {
                log.push_back("top:began");
                e->stopPropagation();
                return c.claims;
            };
        listen(low, "low", true);
        Director::getInstance().tick();
        tap();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchDispatch, SwallowFlagIsReadAfterEachCallback) {
    // A tutorial layer on top decides inside began whether the touch reaches the game below, and may change its mind
    // in moved.
    Node* teach = addNode(scene, 10);
    Node* game = addNode(scene);
    auto* lt = listen(teach, "teach", true, true);
    listen(game, "game");
    // At x 50 the flag goes off and the game hears the touch; at x 150 it goes on and the game
    // hears nothing. Setting it on each began also undoes what the moved callback left behind.
    // This callback does not log, so only the teach listener's end shows up.
    lt->onTouchBegan = [&](Touch* t, Event*) {
        lt->setSwallowTouches(t->getLocation().x > 100); // pass through inside the hole
        return true;
    };
    lt->onTouchMoved = [&](Touch*, Event*) { lt->setSwallowTouches(true); };
    Director::getInstance().tick();

    events().injectTap({50, 50});
    EXPECT_EQ(log, (Log{"game:began", "teach:ended", "game:ended"}));
    log.clear();
    events().injectTap({150, 50});
    EXPECT_EQ(log, (Log{"teach:ended"}));

    log.clear();
    // Began at x 50 lets the game claim the touch. The first move then switches swallowing on, and
    // since the flag is read after the callback, the game misses that very move and the end too.
    events().injectTouch(Phase::Began, 1, {50, 50});
    events().injectTouch(Phase::Moved, 1, {60, 50});
    events().injectTouch(Phase::Ended, 1, {60, 50});
    EXPECT_EQ(log, (Log{"game:began", "teach:ended"})) << "swallowed from the first move on";
}

TEST_F(TouchDispatch, AFingerThatEndedBelongsToNobody) {
    // "low" claimed the first touch but its end was swallowed above; it must not hear the next finger's moves.
    Node* top = addNode(scene, 1);
    Node* low = addNode(scene);
    auto* lt = listen(top, "top");
    auto* ll = listen(low, "low");
    // Swallowing starts only at the end phase, so low has claimed the touch and followed its move
    // but never hears it finish. Its claim must be dropped all the same.
    lt->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("top:ended");
        lt->setSwallowTouches(true);
    };
    Director::getInstance().tick();
    tap();
    EXPECT_TRUE(ll->claimedTouches().empty());
    EXPECT_TRUE(lt->claimedTouches().empty());

    log.clear();
    lt->setSwallowTouches(false);
    // Low now refuses the next touch. Had its old claim survived, "low:moved" would appear in the
    // log.
    ll->onTouchBegan = [](Touch*, Event*) { return false; };
    tap();
    EXPECT_EQ(log, (Log{"top:began", "top:moved", "top:ended"}));
}

TEST_F(TouchDispatch, FingersGetTheLowestFreeTouchId) {
    Node* n = addNode(scene);
    std::vector<int> ids;
    auto* l = listen(n, "n");
    l->onTouchBegan = [&](Touch* t, Event*) {
        ids.push_back(t->getId());
        return true;
    };
    Director::getInstance().tick();
    auto& ev = events();
    // Finger 7001 gets id 0 and 7002 gets 1. The repeat adds nothing, lifting 7001 frees 0, and
    // 7003 takes it, which leaves two fingers down.
    ev.touchBegan(7001, {1, 1}, {1, 1});
    ev.touchBegan(7002, {2, 2}, {2, 2});
    ev.touchBegan(7002, {2, 2}, {2, 2}); // the same finger again: ignored
    ev.touchEnded(7001, {1, 1}, {1, 1});
    ev.touchBegan(7003, {3, 3}, {3, 3});
    ev.touchMoved(9999, {3, 3}, {3, 3}); // a finger that is not down: ignored
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(ev.activeTouchCount(), 2u);

    log.clear();
    ev.cancelAllTouches();
    EXPECT_EQ(log, (Log{"n:cancelled", "n:cancelled"}));
    EXPECT_EQ(ev.activeTouchCount(), 0u);
}

TEST_F(TouchDispatch, TouchCarriesStartPreviousAndViewLocation) {
    View& view = Director::getInstance().getView();
    // Other tests change the view; this one needs the game's own design size in a frame of half that.
    view.setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
    view.setFrameSize({360, 640});
    Node* n = addNode(scene);
    auto* l = listen(n, "n");
    Vec2 start, previous, now, inView;
    // Runs for both moves and the second overwrites the first, so the previous location is the
    // first move's 110, not the start's 100.
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        now = t->getLocation();
        inView = t->getLocationInView();
    };
    Director::getInstance().tick();
    events().injectTouch(Phase::Began, 1, {100, 1000});
    events().injectTouch(Phase::Moved, 1, {110, 1000});
    events().injectTouch(Phase::Moved, 1, {130, 990});
    events().injectTouch(Phase::Ended, 1, {130, 990});
    // The view is shared between tests, so the frame is put back before the checks. The expected
    // view point comes from the half-size frame: x 130 / 2 = 65, and y (1280 - 990) / 2 = 145.
    view.setFrameSize({720, 1280});
    EXPECT_EQ(start, Vec2(100, 1000));
    EXPECT_EQ(previous, Vec2(110, 1000));
    EXPECT_EQ(now, Vec2(130, 990));
    EXPECT_NEAR(inView.x, 65, 0.01);
    EXPECT_NEAR(inView.y, 145, 0.01); // from the top of the frame
}

TEST_F(TouchDispatch, MultiTouchListenerGetsWhatIsNeitherSwallowedNorStopped) {
    Node* top = addNode(scene, 1);
    auto* lt = listen(top, "top", true, false);
    auto* all = EventListenerTouchAllAtOnce::create();
    std::vector<int> seen;
    all->onTouchesBegan = [&](const std::vector<Touch*>& ts, Event*) { seen.push_back(ts.at(0)->getId()); };
    // Ends are recorded as 100 plus the id, so one list shows both phases: ids 0 and 1 begin, then
    // 101 and 100 end.
    all->onTouchesEnded = [&](const std::vector<Touch*>& ts, Event*) { seen.push_back(100 + ts.at(0)->getId()); };
    events().addEventListenerWithSceneGraphPriority(all, addNode(scene));
    Director::getInstance().tick();

    events().injectTouch(Phase::Began, 1, {1, 1});
    events().injectTouch(Phase::Began, 2, {2, 2});
    events().injectTouch(Phase::Ended, 2, {2, 2});
    events().injectTouch(Phase::Ended, 1, {1, 1});
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 101, 100}));

    seen.clear();
    lt->setSwallowTouches(true);
    events().injectTap({1, 1});
    EXPECT_EQ(seen, std::vector<int>{}) << "swallowed";
    lt->setSwallowTouches(false);
    // Refuses the touch with swallowing off, so the stop alone is what keeps it from the
    // multi-touch listener.
    lt->onTouchBegan = [](Touch*, Event* e) {
        e->stopPropagation();
        return false;
    };
    events().injectTap({1, 1});
    EXPECT_TRUE(seen.empty());
}

TEST_F(TouchDispatch, PausedDisabledAndRemovedListenersHearNothing) {
    Node* a = addNode(scene, 2);
    Node* b = addNode(scene, 1);
    auto* la = listen(a, "a");
    listen(b, "b");
    Director::getInstance().tick();

    // "a" leaves the scene without clean-up in the middle of a touch: its listener pauses and hears no end.
    events().injectTouch(Phase::Began, 1, {1, 1});
    // Keeps the node alive once the scene lets go of it, since it is added back further down.
    Ptr<Node> keepA(a);
    a->removeFromParentAndCleanup(false);
    events().injectTouch(Phase::Ended, 1, {1, 1});
    EXPECT_EQ(log, (Log{"a:began", "b:began", "b:ended"}));
    EXPECT_TRUE(la->claimedTouches().empty());

    // Back in the scene it hears again; disabled it does not.
    log.clear();
    scene->addChild(a, 2);
    Director::getInstance().tick();
    la->setEnabled(false);
    events().injectTap({1, 1});
    EXPECT_EQ(log, (Log{"b:began", "b:ended"}));

    // A listener removed by an earlier one's callback hears nothing more; one added in a callback starts next time.
    log.clear();
    la->setEnabled(true);
    // Neither is registered yet: "added" joins from inside the callback, while "b2" becomes a
    // second listener on b, so that removing by target has two to remove.
    auto* added = listen(nullptr, "added");
    auto* lb = listen(nullptr, "b2");
    events().addEventListenerWithSceneGraphPriority(lb, b);
    la->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("a:began");
        // Node a has the higher z and is asked first, so both of b's listeners are gone before
        // their turn comes in this same round.
        events().removeEventListenersForTarget(b, false);
        events().addEventListenerWithFixedPriority(added, 1);
        return false;
    };
    events().injectTap({1, 1});
    EXPECT_EQ(log, (Log{"a:began"}));
    log.clear();
    events().injectTap({1, 1});
    EXPECT_EQ(log, (Log{"a:began", "added:began", "added:ended"}));
}

TEST_F(TouchDispatch, RemovingAndReAddingDuringDispatchKeepsOneRegistration) {
    Node* a = addNode(scene);
    auto* la = listen(a, "a", false);
    // The listener takes itself out and puts itself back while it is being called. One entry per
    // tap shows that it is neither lost nor asked twice.
    la->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("a:began");
        events().removeEventListener(la);
        events().addEventListenerWithSceneGraphPriority(la, a);
        return false;
    };
    Director::getInstance().tick();
    events().injectTap({1, 1});
    events().injectTap({1, 1});
    EXPECT_EQ(log, (Log{"a:began", "a:began"}));
}

TEST_F(TouchDispatch, WatchingAncestorHearsSwallowedTouchesAndCanTakeThemOver) {
    // A list with a swallowing button: the drag still reaches the list, which takes the touch once it moves far.
    Node* list = addNode(scene);
    Node* button = addNode(list);
    Node* other = addNode(scene, -1); // below the list, not an ancestor of the button
    listen(button, "button", true, true);
    listen(other, "other");
    auto* ll = listen(list, "list", true, false);
    ll->setWatchDescendants(true);
    ll->onTouchMoved = [&](Touch* t, Event*) {
        log.push_back("list:moved");
        // Measured from the start of the touch, not from the last move. The 5 units of a tap stay
        // below 20, while the drag from y 10 to 40 covers 30 and takes over on its first move. The
        // button has already heard that move and is then cancelled. The second move asks again,
        // but no second cancel follows.
        if (glm::length(t->getLocation() - t->getStartLocation()) > 20)
            events().takeOverTouch(ll, t);
    };
    Director::getInstance().tick();

    tap(); // a short move: both hear everything, "other" nothing
    EXPECT_EQ(log, (Log{"button:began", "list:began", "button:moved", "list:moved", "button:ended", "list:ended"}));

    log.clear();
    events().injectTouch(Phase::Began, 1, {10, 10});
    events().injectTouch(Phase::Moved, 1, {10, 40});
    events().injectTouch(Phase::Moved, 1, {10, 60});
    events().injectTouch(Phase::Ended, 1, {10, 60});
    EXPECT_EQ(log, (Log{"button:began", "list:began", "button:moved", "list:moved", "button:cancelled", "list:moved",
                        "list:ended"}));

    // A stop is final even for a watcher, and taking over a touch one never claimed does nothing.
    log.clear();
    // A child of the button is drawn after it and so is asked first, ahead of both the button and
    // the watching list.
    auto* stopper = listen(addNode(button), "stopper", false);
    stopper->onTouchBegan = [&](Touch*, Event* e) {
        e->stopPropagation();
        return false;
    };
    Director::getInstance().tick();
    events().injectTouch(Phase::Began, 1, {10, 10});
    EXPECT_EQ(log, Log{});
    // Built by hand and not known to the dispatcher, so the list holds no claim on it and the call
    // reports false.
    Touch stray(5, {0, 0}, {0, 0});
    EXPECT_FALSE(events().takeOverTouch(ll, &stray));
    events().injectTouch(Phase::Ended, 1, {10, 10});
}

TEST(CustomEvents, AskRemoveAllAndRemoveInsideCallback) {
    Director::getInstance().reset();
    auto& ev = Director::getInstance().getEventDispatcher();
    int hits = 0;
    EventListenerCustom* self = nullptr;
    // The callback refers to this variable and reads it only when the event is sent, by which time
    // the assignment is done.
    self = ev.addCustomEventListener("refresh", [&](EventCustom* e) {
        ++hits;
        EXPECT_EQ(*static_cast<int*>(e->getUserData()), 7);
        ev.removeEventListener(self); // once only
    });
    ev.addCustomEventListener("refresh", [&](EventCustom*) { hits += 10; });
    ev.addCustomEventListener("other", [&](EventCustom*) { hits += 100; });
    EXPECT_TRUE(ev.hasEventListener("refresh"));
    int seven = 7;
    // The first send adds 1 and 10, the second only 10 because the first listener has removed
    // itself: 21 in all. The listener for "other" would have added 100.
    ev.dispatchCustomEvent("refresh", &seven);
    ev.dispatchCustomEvent("refresh", &seven);
    EXPECT_EQ(hits, 21);

    // Removes by name, so the remaining "refresh" listener goes and "other" stays. Sending the
    // event with nobody listening leaves the count at 21.
    ev.removeCustomEventListeners("refresh");
    EXPECT_FALSE(ev.hasEventListener("refresh"));
    EXPECT_TRUE(ev.hasEventListener("other"));
    ev.dispatchCustomEvent("refresh", &seven);
    EXPECT_EQ(hits, 21);
    Director::getInstance().reset();
}

} // namespace
