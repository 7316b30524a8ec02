// Movement paths of the particle editor: each point is a step (a move or a curve, with optional turning, scaling,
// skewing and events), a pass is the sequence of steps, and a path repeats passes, freshly drawn or not.

#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleNode.h"
#include "Classes/zormCore/component/particle/ParticleRandom.h"
#include "Classes/zormCore/component/particle/ParticleSystemExtend.h"
#include "engine/action/Actions.h"

#include <algorithm>
#include <array>

namespace zq {

namespace {

using eng::EaseKind;
using particleRandom::around;

// The editor's ease numbers 1 to 30, in its own order (in, in-out, out per family).
constexpr std::array<EaseKind, 30> kEditorEases = {
    EaseKind::BackIn,           EaseKind::BackInOut,      EaseKind::BackOut,      EaseKind::BounceIn,
    EaseKind::BounceInOut,      EaseKind::BounceOut,      EaseKind::CircleIn,     EaseKind::CircleInOut,
    EaseKind::CircleOut,        EaseKind::CubicIn,        EaseKind::CubicInOut,   EaseKind::CubicOut,
    EaseKind::ElasticIn,        EaseKind::ElasticInOut,   EaseKind::ElasticOut,   EaseKind::ExponentialIn,
    EaseKind::ExponentialInOut, EaseKind::ExponentialOut, EaseKind::QuadraticIn,  EaseKind::QuadraticInOut,
    EaseKind::QuadraticOut,     EaseKind::QuarticIn,      EaseKind::QuarticInOut, EaseKind::QuarticOut,
    EaseKind::QuinticIn,        EaseKind::QuinticInOut,   EaseKind::QuinticOut,   EaseKind::SineIn,
    EaseKind::SineInOut,        EaseKind::SineOut,
};

eng::Vec3 drawn(const eng::Vec3& value, const eng::Vec3& variance) {
    // Separate statements fix the order in which x, y and z take numbers from the generator. An
    // axis with variance 0 still takes its draw, so adding, dropping or reordering draws changes
    // what follows under a fixed seed.
    float x = around(value.x, variance.x);
    float y = around(value.y, variance.y);
    float z = around(value.z, variance.z);
    return {x, y, z};
}

// Takes two draws, not three: the z of the value is ignored and uses up no number.
eng::Vec2 drawn2(const eng::Vec3& value, const eng::Vec3& variance) {
    float x = around(value.x, variance.x);
    float y = around(value.y, variance.y);
    return {x, y};
}

// Both kinds are relative to where the node stands when the step begins, so steps chain without
// knowing absolute positions. An unknown kind gives null, and the step may still turn, scale, skew
// or fire events.
eng::ActionInterval* movement(const PathPointData& p, float duration) {
    constexpr int kMoveBy = 0, kBezierBy = 1;
    if (p.kind == kMoveBy)
        return eng::MoveBy::create(duration, drawn(p.end, p.endVar));
    if (p.kind == kBezierBy) {
        eng::BezierConfig c;
        c.endPosition = drawn2(p.end, p.endVar);
        c.controlPoint1 = drawn2(p.control1, p.control1Var);
        c.controlPoint2 = drawn2(p.control2, p.control2Var);
        return eng::BezierBy::create(duration, c);
    }
    return nullptr;
}

eng::FiniteTimeAction* step(const PathPointData& p, eng::Node* node) {
    // One duration is drawn for the whole step and shared by its parts, so they end together. With
    // 0.2 and variance 0.5 the draw lies between -0.3 and 0.7, and a negative result becomes 0.
    float duration = std::max(0.f, around(p.duration, p.durationVar));
    eng::ActionInterval* move = ExtendParticleDataManager::createEaseAction(p.moveEase, movement(p, duration));
    // May be null, for an unknown kind or ease; `getPathAction` then leaves the step out.
    if (!p.rotate.enabled && !p.scale.enabled && !p.skew.enabled && p.events.empty())
        return move;
    std::vector<eng::FiniteTimeAction*> parts;
    if (move)
        parts.push_back(move);
    if (p.rotate.enabled) {
        eng::Vec3 angles = drawn(p.rotate.value, p.rotate.variance);
        // The cast gives both branches of the conditional a common type, as the two action classes
        // are unrelated pointers to the compiler.
        eng::ActionInterval* a = p.rotate.by
                                     ? static_cast<eng::ActionInterval*>(eng::RotateBy::create(duration, angles))
                                     : eng::RotateTo::create(duration, angles);
        // An ease number outside the table yields null, and then only this part is dropped while
        // the others still run.
        if (auto* eased = ExtendParticleDataManager::createEaseAction(p.rotate.ease, a))
            parts.push_back(eased);
    }
    if (p.scale.enabled) {
        eng::Vec2 f = drawn2(p.scale.value, p.scale.variance);
        eng::ActionInterval* a = p.scale.by
                                     ? static_cast<eng::ActionInterval*>(eng::ScaleBy::create(duration, f.x, f.y))
                                     : eng::ScaleTo::create(duration, f.x, f.y);
        if (auto* eased = ExtendParticleDataManager::createEaseAction(p.scale.ease, a))
            parts.push_back(eased);
    }
    if (p.skew.enabled) {
        eng::Vec2 s = drawn2(p.skew.value, p.skew.variance);
        eng::ActionInterval* a = p.skew.by ? static_cast<eng::ActionInterval*>(eng::SkewBy::create(duration, s.x, s.y))
                                           : eng::SkewTo::create(duration, s.x, s.y);
        if (auto* eased = ExtendParticleDataManager::createEaseAction(p.skew.ease, a))
            parts.push_back(eased);
    }
    eng::Weak<eng::Node> weak(node);
    for (const EventData& e : p.events) {
        // The event is captured by value and the node weakly, so the action relies on neither the
        // path record nor the node still being there when it fires.
        parts.push_back(eng::CallFunc::create([weak, e] {
            eng::Node* n = weak.get();
            if (!n)
                return;
            eng::Node* parent = n->getParent();
            eng::Vec2 world = n->convertToWorldSpace({0, 0});
            // The node's origin is expressed in the space of its grandparent, the space the parent
            // itself is placed in. Without a grandparent the world position is passed as it is.
            eng::Vec2 at = parent && parent->getParent() ? parent->getParent()->convertToNodeSpace(world) : world;
            ExtendParticleDataManager::getInstance().fireEvent(e, parent, n, at);
        }));
    }
    if (parts.empty())
        return nullptr;
    // The parts run side by side, so the events don't wait for the movement to end.
    return eng::Spawn::create(parts);
}

// Fresh passes are built before they run, back to back. A count far past any effect (a damaged file may hold one)
// is built this many at a time, the next batch starting as the last one ends.
constexpr unsigned kFreshPassBatch = 256;

// Builds up to one batch of passes, each with its own draws, and a closing callback for the
// remainder. For 600 passes the batches are 256, 256 and 88. The offset isn't drawn again in
// between: each pass goes on from where the last one ended.
eng::FiniteTimeAction* freshPasses(const std::string& name, eng::Node* node, unsigned left) {
    std::vector<eng::FiniteTimeAction*> passes;
    for (unsigned i = 0; i < std::min(left, kFreshPassBatch); ++i)
        if (auto* pass = ExtendParticleDataManager::getInstance().getPathAction(name, node))
            passes.push_back(pass);
    // If no pass could be built, no callback is added either, which ends the chain.
    if (passes.empty())
        return nullptr;
    if (left > kFreshPassBatch) {
        eng::Weak<eng::Node> weak(node);
        // The check above keeps this unsigned subtraction from wrapping below 0.
        unsigned rest = left - kFreshPassBatch;
        passes.push_back(eng::CallFunc::create([weak, name, rest] {
            eng::Node* n = weak.get();
            if (!n)
                return;
            if (eng::FiniteTimeAction* next = freshPasses(name, n, rest)) {
                // Later batches need the tag too, or a reset that stops the path by its tag would
                // miss them.
                next->setTag(ExtendParticleDataManager::kPathActionTag);
                n->runAction(next);
            }
        }));
    }
    return eng::Sequence::create(passes);
}

// Effect nodes give their fixed editor position, so a path started again doesn't drift by the
// distance already travelled. Any other node starts from where it stands now.
eng::Vec3 editorPositionOf(eng::Node* node) {
    if (auto* p = dynamic_cast<ParticleNode*>(node))
        return p->getEditorPosition();
    if (auto* s = dynamic_cast<ParticleSystemExtend*>(node))
        return s->getEditorPosition();
    return {node->getPositionX(), node->getPositionY(), node->getPositionZ()};
}

} // namespace

eng::ActionInterval* ExtendParticleDataManager::createEaseAction(int easeType, eng::ActionInterval* action) {
    // Null passes through, so callers can wrap the result of `movement` or a sequence without
    // checking it first.
    if (!action)
        return nullptr;
    if (easeType == 0)
        return action;
    if (easeType < 1 || easeType > static_cast<int>(kEditorEases.size()))
        return nullptr;
    // The numbers start at 1 and the table at 0: ease 4 reads entry 3, `BounceIn`.
    return eng::createEase(kEditorEases[static_cast<std::size_t>(easeType - 1)], action);
}

// Builds one pass. All random values are drawn here and not while it runs, so repeating the
// returned action repeats the same numbers; fresh ones need another call. The path's own ease is
// laid over the whole sequence, on top of the eases of its steps.
eng::FiniteTimeAction* ExtendParticleDataManager::getPathAction(const std::string& pathName, eng::Node* node) const {
    const PathData* path = getPathData(pathName);
    if (!path || !node)
        return nullptr;
    std::vector<eng::FiniteTimeAction*> steps;
    for (const PathPointData& p : path->points)
        if (eng::FiniteTimeAction* s = step(p, node))
            steps.push_back(s);
    if (steps.empty())
        return nullptr;
    auto* pass = eng::Sequence::create(steps);
    return createEaseAction(path->ease, pass);
}

// Places the node at its start and runs the path there. It doesn't stop a path that is already
// running, so a caller that restarts one must first stop the action tagged `kPathActionTag`. The
// node is moved even when the path has no usable steps.
void ExtendParticleDataManager::runPathToNode(const std::string& pathName, eng::Node* node) const {
    const PathData* path = getPathData(pathName);
    if (!path || !node)
        return;
    eng::Vec3 start = editorPositionOf(node) + drawn(path->offset, path->offsetVar);
    node->setPosition(start.x, start.y);
    node->setPositionZ(start.z);

    eng::Action* action = nullptr;
    // Clamped before the cast: a count of 0 or less means one run, where a plain cast would turn
    // -1 into 4294967295.
    unsigned repeats = static_cast<unsigned>(std::max(1, path->repeatCount));
    if (!path->forever) {
        if (path->freshEachPass) {
            action = freshPasses(pathName, node, repeats);
        } else if (auto* pass = getPathAction(pathName, node)) {
            // One set of draws, played `repeats` times.
            action = eng::Repeat::create(pass, repeats);
        }
    } else if (auto* pass = getPathAction(pathName, node)) {
        if (!path->freshEachPass) {
            action = eng::RepeatForever::create(pass);
        } else {
            // Each pass starts from a new offset with new draws.
            eng::Weak<eng::Node> weak(node);
            // The callback keeps its own copy of the name, since the reference may no longer be
            // valid when the pass ends.
            std::string name = pathName;
            action = eng::Sequence::create(pass, eng::CallFunc::create([weak, name] {
                                               if (eng::Node* n = weak.get())
                                                   ExtendParticleDataManager::getInstance().runPathToNode(name, n);
                                           }));
        }
    }
    if (!action)
        return;
    action->setTag(kPathActionTag);
    node->runAction(action);
}

} // namespace zq
