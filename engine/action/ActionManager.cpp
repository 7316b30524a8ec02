/*
 * Keeps one entry per node in a flat list, holding the node's running actions and a pause flag,
 * and steps them from update. Removing a single action only empties its slot, so the indexes a
 * running update holds stay valid; prune erases empty slots and entries once no update is running.
 * Since any call into an action may add or remove actions, update looks its entry up again after
 * each such call instead of keeping a pointer into the list.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

ActionManager::~ActionManager() {
    entries_.clear();
}

ActionManager::Entry* ActionManager::find(const Node* target) {
    for (auto& e : entries_)
        if (e.target.get() == target)
            return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

// The pause argument counts only when the node gets a new entry; a node that already has one keeps
// its current state. Adding an action that is already listed changes nothing.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    if (action->getTarget() && action->getTarget() != target) {
        // One action object keeps one node's state; a second node needs a clone.
        log::error("an action that is running on one node was run on another; run a clone instead");
        return;
    }
    Entry* e = find(target);
    if (!e) {
        entries_.push_back({Ptr<Node>(target), {}, paused});
        e = &entries_.back();
    }
    for (auto& a : e->actions)
        if (a.get() == action)
            return; // already running
    // The action is stored before it starts, so code run by its start already finds it in the
    // list.
    e->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    // Emptied slots compare unequal to the action, so they need no check of their own here.
    for (auto& e : entries_)
        for (auto& a : e.actions)
            if (a.get() == action) {
                a->stop();
                a.reset();
                prune();
                return;
            }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Entry* e = find(target))
        for (auto& a : e->actions)
            if (a && a->getTag() == tag) {
                a->stop();
                a.reset();
                break;
            }
    prune();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (Entry* e = find(target))
        for (auto& a : e->actions)
            if (a && a->getTag() == tag) {
                a->stop();
                a.reset();
            }
    prune();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Entry* e = find(target)) {
        // Stopping may run code that starts new actions on the same target; those survive.
        auto actions = std::move(e->actions);
        e->actions.clear();
        for (auto& a : actions)
            if (a)
                a->stop();
    }
    prune();
}

void ActionManager::removeAllActions() {
    // Taking the whole list out first lets code run by a stop add new actions to the manager
    // without disturbing this loop; those actions stay.
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& e : all)
        for (auto& a : e.actions)
            if (a)
                a->stop();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* e = find(target))
        for (auto& a : e->actions)
            if (a && a->getTag() == tag)
                return a.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* e = find(target);
    if (!e)
        return 0;
    // Slots emptied during an update are still in the list until prune runs, so only filled ones
    // count.
    return std::count_if(e->actions.begin(), e->actions.end(), [](auto& a) { return bool(a); });
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (auto& e : entries_)
        n += getNumberOfRunningActionsInTarget(e.target.get());
    return n;
}

// Takes effect even in the middle of an update, which checks the flag before each action. A node
// without an entry is not remembered as paused.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target))
        e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target))
        e->paused = false;
}

void ActionManager::update(float dt) {
    // While this is set, prune does nothing, so no slot changes its index under the loops below.
    updating_ = true;
    // Targets added during the step wait for the next tick; so do actions added to a target mid-step.
    std::size_t targetCount = entries_.size();
    // The second bound matters when an action removes all actions and the list becomes shorter
    // than the count taken above.
    for (std::size_t i = 0; i < targetCount && i < entries_.size(); ++i) {
        if (entries_[i].paused)
            continue;
        // Keeps the node alive, and its address valid for the lookups, even if a step drops its
        // entry.
        Ptr<Node> keep = entries_[i].target;
        std::size_t actionCount = entries_[i].actions.size();
        for (std::size_t j = 0; j < actionCount; ++j) {
            Entry* e = find(keep.get());
            if (!e || e->paused || j >= e->actions.size())
                break;
            // This reference keeps the action alive while it steps, even if it removes itself.
            Ptr<Action> action = e->actions[j];
            if (!action)
                continue;
            action->step(dt);
            e = find(keep.get());
            // The step removed this action, and the removal already stopped it, so it must not be
            // stopped again.
            if (!e || j >= e->actions.size() || e->actions[j].get() != action.get())
                continue;
            if (action->isDone()) {
                action->stop();
                e = find(keep.get());
                // Stopping may also have changed the list, so the slot is emptied only if it still
                // holds this action.
                if (e && j < e->actions.size() && e->actions[j].get() == action.get())
                    e->actions[j].reset();
            }
        }
    }
    updating_ = false;
    // Must follow the reset of the flag, or the emptied slots would stay.
    prune();
}

void ActionManager::prune() {
    if (updating_)
        return;
    for (auto& e : entries_)
        std::erase_if(e.actions, [](auto& a) { return !a; });
    std::erase_if(entries_, [](const Entry& e) { return e.actions.empty(); });
}

} // namespace eng
