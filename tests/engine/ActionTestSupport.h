#pragma once
// Fixtures shared by the action, node, scheduler and director tests.

#include "engine/action/Actions.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace eng::test {

inline constexpr float kTick = Director::kTickSeconds;

// Tests that never tick leave their created objects in the autorelease pool; free them before the process ends so
// that the leak checker reports only real leaks.
class DrainPoolAtExit : public ::testing::Environment {
public:
    void TearDown() override { Director::getInstance().reset(); }
};
inline ::testing::Environment* const kDrainPoolAtExit = ::testing::AddGlobalTestEnvironment(new DrainPoolAtExit);

// Drives an action by hand, one tick at a time, the way the action manager does.
class Player {
public:
    Player(Action* action, Node* target) : action_(action) { action_->startWithTarget(target); }
    ~Player() {
        if (!stopped_)
            action_->stop();
    }
    // Runs n ticks, or fewer when the action ends; returns the ticks run.
    int ticks(int n) {
        int i = 0;
        while (i < n && !stopped_) {
            action_->step(kTick);
            ++i;
            if (action_->isDone()) {
                action_->stop();
                stopped_ = true;
            }
        }
        return i;
    }
    // Runs to the end; returns the ticks it took.
    int toEnd(int limit = 100000) { return ticks(limit); }
    bool done() const { return stopped_; }

private:
    Ptr<Action> action_;
    bool stopped_ = false;
};

// A plain node that the test owns.
inline Ptr<Node> makeNode() {
    return Ptr<Node>(Node::create());
}

// Tests that need the real director: a fresh running scene for each test, and nothing left over after it.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().runWithScene(Scene::create());
    }
    void TearDown() override { director().reset(); }

    static Director& director() { return Director::getInstance(); }
    static Scene* scene() { return director().getRunningScene(); }
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            director().tick();
    }
    // A node in the running scene (owned by it).
    static Node* addNode(Node* parent = nullptr) {
        Node* n = Node::create();
        (parent ? parent : scene())->addChild(n);
        return n;
    }
};

} // namespace eng::test
