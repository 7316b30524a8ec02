// The director's tick: its fixed order, switching scenes, the main-thread queue, the background and the time scale.

#include "ActionTestSupport.h"

#include "engine/core/MainQueue.h"
#include "engine/input/EventDispatcher.h"

#include <string>
#include <thread>
#include <vector>

namespace eng::test {
namespace {

using DirectorTick = SceneTest;

// A node whose per-frame update writes to a log.
class Updating : public Node {
public:
    static Updating* create(std::string* log, const char* name, int priority) {
        return createAutoreleased<Updating>(log, name, priority);
    }
    bool init(std::string* log, const char* name, int priority) {
        // The name is kept as a bare pointer, so callers pass string literals, which outlive the
        // node. The log must outlive it too.
        log_ = log;
        name_ = name;
        scheduleUpdate(priority);
        return true;
    }
    void update(float) override { *log_ += name_; }

private:
    std::string* log_ = nullptr;
    const char* name_ = "";
};

// The nodes are added in nearly the reverse of the expected order, so a scheduler that followed
// insertion would fail. Priorities -3, 0 and 2 give "-02", framed by the action "A" in front and
// the timer "T" behind, once per tick.
TEST_F(DirectorTick, ActionsRunFirstThenUpdatesByPriorityThenTimers) {
    std::string log;
    Node* timed = addNode();
    timed->schedule([&](float) { log += "T"; }, "t");
    scene()->addChild(Updating::create(&log, "2", 2));
    scene()->addChild(Updating::create(&log, "0", 0));
    scene()->addChild(Updating::create(&log, "-", -3));
    Node* acting = addNode(); // added last, yet its action runs first
    acting->runAction(RepeatForever::create(CallFunc::create([&] { log += "A"; })));
    tick(1);
    EXPECT_EQ(log, "A-02T");
    tick(2);
    EXPECT_EQ(log, "A-02TA-02TA-02T");
}

// A scene that records its life into a log shared by the test.
class LoggedScene : public Scene {
public:
    static LoggedScene* create(std::string* log, const char* name) {
        return createAutoreleased<LoggedScene>(log, name);
    }
    // Sets up the base scene first, then starts a repeating timer and a one-shot action, so the
    // log can tell what runs once from what goes on.
    bool init(std::string* log, const char* name) {
        Scene::init();
        log_ = log;
        name_ = name;
        // Started while being built, before it is running: these wait for the scene to enter.
        schedule([this](float) { *log_ += std::string(name_) + ".timer "; }, "t");
        runAction(CallFunc::create([this] { *log_ += std::string(name_) + ".action "; }));
        return true;
    }
    // Writes to the log while being destroyed, so a test must have the scene torn down before its
    // local log goes out of scope.
    ~LoggedScene() override { *log_ += std::string(name_) + ".destroyed "; }
    void onEnter() override {
        // Records whether the director already names this scene as the running one by the time it
        // enters; code run from onEnter may ask for it.
        bool running = Director::getInstance().getRunningScene() == this;
        *log_ += std::string(name_) + (running ? ".enter(running) " : ".enter ");
        Scene::onEnter();
    }
    void onExit() override {
        *log_ += std::string(name_) + ".exit ";
        Scene::onExit();
    }

private:
    std::string* log_ = nullptr;
    const char* name_ = "";
};

TEST_F(DirectorTick, ANewSceneReplacesTheOldOneOnTheNextTick) {
    std::string log;
    director().replaceScene(LoggedScene::create(&log, "old"));
    // Lets the first scene enter and run, then drops its log, so that what follows holds the
    // switch alone.
    tick(1);
    log.clear();

    // Built while the old one runs; nothing of it runs yet.
    Scene* old = scene();
    director().replaceScene(LoggedScene::create(&log, "new"));
    // replaceScene merely queues the new scene: the old one is still current and the new one has
    // logged nothing, although its init has already run.
    EXPECT_EQ(scene(), old);
    EXPECT_NE(director().getNextScene(), nullptr);
    EXPECT_EQ(log, "");
    tick(1);
    // The whole switch happens in one tick: the old scene exits and is destroyed before the new
    // one enters, and the new action and timer run in that same tick. On the next tick just the
    // timer is left, as the CallFunc ran once.
    EXPECT_EQ(log, "old.exit old.destroyed new.enter(running) new.action new.timer ");
    log.clear();
    tick(1);
    EXPECT_EQ(log, "new.timer ");
    // Reset tears the scene down while `log` still exists, and the log shows exit coming before
    // destruction.
    director().reset();
    EXPECT_EQ(log, "new.timer new.exit new.destroyed ");
}

// A layer that, like the game's in-level layer, is reachable through a static that its constructor sets and its
// destructor clears.
class SoleLayer : public Layer {
public:
    static inline SoleLayer* live = nullptr;
    static SoleLayer* create() { return createAutoreleased<SoleLayer>(); }
    bool init() override {
        live = this;
        return Layer::init();
    }
    // Clears the pointer without checking whose it is. If an old layer died after a new one was
    // made, it would wipe the pointer to the new one, so the switch has to destroy the old scene
    // first.
    ~SoleLayer() override { live = nullptr; }
};

TEST_F(DirectorTick, TheOldScenesLayerIsGoneBeforeTheNewSceneBuildsItsOwn) {
    // The old layer is busy in every way a node can be: none of it may keep it alive past the switch.
    auto* oldLayer = SoleLayer::create();
    scene()->addChild(oldLayer);
    oldLayer->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    oldLayer->schedule([](float) {}, "t");
    oldLayer->scheduleUpdate();
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [](Touch*, Event*) { return true; };
    auto& events = director().getEventDispatcher();
    events.addEventListenerWithSceneGraphPriority(touch, oldLayer);
    events.addEventListenerWithSceneGraphPriority(EventListenerCustom::create("refresh", [](EventCustom*) {}),
                                                  oldLayer);
    Node* rider = Node::create();
    oldLayer->addChild(rider);
    rider->runAction(MoveBy::create(5, Vec2(1, 0)));
    tick(2);
    ASSERT_EQ(SoleLayer::live, oldLayer);

    // The new scene makes its layer as it enters, as the level's form does.
    Scene* next = Scene::create();
    // Starts as the old layer rather than null, so the check below also fails if the enter
    // callback never ran.
    SoleLayer* seenAtEnter = oldLayer;
    // `next` is captured by value and the locals by reference; the callback runs inside the tick
    // below, while they are still alive.
    next->setOnEnterCallback([&, next] {
        seenAtEnter = SoleLayer::live;
        next->addChild(SoleLayer::create());
    });
    director().replaceScene(next);
    tick(1);
    EXPECT_EQ(seenAtEnter, nullptr);
    ASSERT_NE(SoleLayer::live, nullptr);
    EXPECT_EQ(SoleLayer::live->getParent(), next);
    // The custom listener was bound to the old layer, so it must have gone with it.
    EXPECT_FALSE(events.hasEventListener("refresh"));
}

TEST_F(DirectorTick, ExitCallbacksFireWhenTheSceneIsTornDown) {
    std::string log;
    Node* node = addNode();
    node->setOnExitCallback([&] { log += "a"; });
    // This node is a child of the first, so "ab" also shows that a parent's exit callback fires
    // before its child's.
    addNode(node)->setOnExitCallback([&] { log += "b"; });
    director().replaceScene(Scene::create());
    tick(1);
    EXPECT_EQ(log, "ab");
    // After the switch this node belongs to the new scene, which leaves through reset() instead of
    // through a replacement; its callback must fire all the same.
    addNode()->setOnExitCallback([&] { log += "c"; });
    director().reset();
    EXPECT_EQ(log, "abc");
}

TEST_F(DirectorTick, TheMainQueueIsFirstInFirstOutFromAnyThread) {
    constexpr int kThreads = 4, kEach = 500;
    // One list per posting thread. The threads merely post; the closures that write here run
    // during the tick on the test thread, so the lists need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&seen, t] {
            for (int i = 0; i < kEach; ++i)
                mainQueue::post([&seen, t, i] { seen[static_cast<std::size_t>(t)].push_back(i); });
        });
    for (auto& p : posters)
        p.join();
    // After the joins all 4 x 500 = 2000 closures are queued and none has run.
    EXPECT_EQ(mainQueue::size(), static_cast<std::size_t>(kThreads * kEach));
    tick(1);
    // Threads may interleave in any way, so order is checked within each thread's own list: 0, 1,
    // 2 up to 499.
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(s[static_cast<std::size_t>(i)], i);
    }
}

TEST_F(DirectorTick, AClosurePostedWhileTheQueueDrainsRunsOnTheNextTick) {
    std::string log;
    mainQueue::post([&] {
        log += "1";
        mainQueue::post([&] { log += "3"; });
    });
    mainQueue::post([&] { log += "2"; });
    tick(1);
    // "1" posts "3" while the queue is draining. "2" was already queued and still runs in this
    // tick, but "3" waits, so a closure that keeps posting cannot trap the tick in an endless
    // drain.
    EXPECT_EQ(log, "12");
    tick(1);
    EXPECT_EQ(log, "123");
}

TEST_F(DirectorTick, NothingRunsInTheBackground) {
    std::string log;
    // A weak reference shows when the scene is destroyed without keeping it alive.
    Weak<Scene> first = scene();
    Node* node = addNode();
    node->schedule([&](float) { log += "t"; }, "t");
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    // One tick logs a single "t" and merely starts the move, so the position is still 0 when
    // checked below.
    tick(1);
    director().stopAnimation();
    mainQueue::post([&] { log += "q"; });
    director().replaceScene(Scene::create());
    uint64_t ticks = director().getTicks();
    // Thirty ticks while stopped must change nothing: no timer, no movement, no queued closure, no
    // scene switch and no tick count.
    tick(30);
    EXPECT_EQ(log, "t");
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(director().getTicks(), ticks);
    EXPECT_EQ(director().getRunningScene(), first.get());

    director().startAnimation();
    tick(1);
    // The first tick after the restart runs the waiting closure and makes the pending switch. The
    // old timer adds no second "t", since its scene was replaced before timers ran.
    EXPECT_EQ(log, "tq");
    EXPECT_FALSE(first);
}

TEST_F(DirectorTick, TheTimeScaleAppliesToActionsAndTimersAndIsResetWithTheDirector) {
    director().getScheduler().setTimeScale(2);
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 2 * kTick);
    Node* node = addNode();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 1, "second");
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    // The first tick starts the move; 30 more at double speed cover 60 normal ticks, which is the
    // full second, so the node reaches 60 and the one-second timer has fired once.
    tick(1 + 30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(fired, 1);
    director().reset();
    // The director is shared between tests, so a scale left at 2 would speed up the ones that
    // follow.
    EXPECT_FLOAT_EQ(director().getScheduler().getTimeScale(), 1);
}

} // namespace
} // namespace eng::test
