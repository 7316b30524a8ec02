#pragma once
// Steps the running actions once per tick: targets in the order they first got an action, each target's actions in
// the order they were started. A target is retained while it has actions, so an action's callback may remove its own
// node safely. Actions may be added or removed from inside a step.

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <vector>

namespace eng {

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        Ptr<Node> target;
        std::vector<Ptr<Action>> actions;
        bool paused = false;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void prune();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

} // namespace eng
