#pragma once
// Timelines built from other actions: one after another (`Sequence`), all at once (`Spawn`), and waiting
// (`DelayTime`).
//
// A sequence starts each child when it reaches it, so a child reads the node as the children before it left it. A
// finished child is given `update(1)` and is stopped only when the whole sequence stops, so an ease that swings the
// time back and forth over a boundary can move a finished child back without losing where it started. An instant
// child happens once per run, however often the time crosses it.
//
// An endless child (a repeat-forever) makes the sequence endless: the children before it play out, it then runs for
// ever, and the children after it never start. A spawn with an endless child runs the others and never ends.
//
// Null children are skipped, so `Sequence::create(a, b, nullptr)` and `Sequence::create({a, b})` build the same.

#include "engine/action/Action.h"

#include <concepts>
#include <vector>

namespace eng {

// Children and their progress, shared by sequences and spawns.
class CompositeAction : public ActionInterval {
public:
    const std::vector<Ptr<FiniteTimeAction>>& getActions() const { return children_; }

    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    enum class Phase : uint8_t {
        Idle,    // not started in this run
        Partial, // last given a fraction below 1
        Done,    // last given update(1)
        Rewound, // moved back to its start by a backward swing
    };

    void setChildren(const std::vector<FiniteTimeAction*>& actions);
    // Collects the reverses of the children (in reverse order for a sequence); false when one has none.
    bool reversedChildren(std::vector<FiniteTimeAction*>& out, bool reverseOrder) const;
    std::vector<FiniteTimeAction*> clonedChildren() const;
    // Starts the child if needed and updates it; false when the update stopped this action.
    bool updateChild(std::size_t i, float t);
    bool isInstant(std::size_t i) const;

    std::vector<Ptr<FiniteTimeAction>> children_;
    std::vector<Phase> phases_;
    // Index of the first endless child, or the child count when there is none.
    std::size_t endless_ = 0;
};

class Sequence : public CompositeAction {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) {
        return createAutoreleased<Sequence>(actions);
    }
    template <class... Rest>
    requires(std::convertible_to<Rest, FiniteTimeAction*>&&...) static Sequence* create(FiniteTimeAction* first,
                                                                                        Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    // Brings the timeline to `seconds` from its start.
    void advanceTo(float seconds);

    std::vector<float> starts_;
    // Length of the part before an endless child (all of it when there is none).
    float finite_ = 0;
    // Highest child touched in this run, or -1.
    int reached_ = -1;
};

class Spawn : public CompositeAction {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }
    template <class... Rest>
    requires(std::convertible_to<Rest, FiniteTimeAction*>&&...) static Spawn* create(FiniteTimeAction* first,
                                                                                     Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    // Brings every finite child to `seconds`; `t` is the spawn's own fraction, given as is to the longest children.
    void advanceTo(float seconds, float t);

    // Length of the longest finite child.
    float finite_ = 0;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration) { return createAutoreleased<DelayTime>(duration); }
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override {}
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }
};

} // namespace eng
