/*
 * Implements the scene tree: who owns whom, where each node sits, what colour and opacity it
 * inherits, and when it enters and leaves the running scene. A parent holds one reference to each
 * child and sorts its children only when a visit needs the order. Each tick, tickVisit numbers the
 * nodes in drawing order, and visit later draws them in that order. Timers, actions and listeners
 * live in the director's managers under the node's address; leaving the scene pauses them and
 * cleanup drops them. Callbacks may change the tree, so many walks use a copy of the child list.
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
std::size_t liveNodes = 0;
// Grows with every add and reorder, giving siblings of equal z a definite order.
uint64_t nextArrival = 0;

Director& director() {
    return Director::getInstance();
}

bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    return false; // stable sort keeps the order of arrival
}
} // namespace

Node::Node() {
    ++liveNodes;
}

Node::~Node() {
    // Another owner may keep a child alive, so its parent pointer is cleared before the reference
    // is given up.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // A node dropped without clean-up must not leave timers or listeners keyed by its address.
    auto& d = director();
    d.getScheduler().unscheduleAllForTarget(this);
    d.getEventDispatcher().removeEventListenersForTarget(this, false);
    --liveNodes;
}

std::size_t Node::liveCount() {
    return liveNodes;
}

// --- hierarchy ---------------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z order the child already has, for instance one set before it had a parent.
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child)
        return;
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child)
        return;
    child->name_ = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child == this)
        return;
    // A node is not moved between parents by adding it; it must be removed from the old one first.
    if (child->parent_) {
        log::error("a node that already has a parent was added again");
        return;
    }
    insertChild(child, localZOrder);
    // Under a parent that is not running, the child waits and enters with it in onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    // The child's shown colour was worked out without this parent, so it is multiplied again now;
    // the same goes for opacity.
    if (cascadeColor_)
        child->updateDisplayedColor(displayedColor_);
    if (cascadeOpacity_)
        child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->parent_ = this;
    child->localZ_ = z;
    child->arrival_ = ++nextArrival;
    child->markTransformDirty();
    // The newcomer has the latest arrival, so it belongs last unless its z is lower than the last
    // child's. After children with z 0 and 5, adding z 5 needs no sort, while adding z 3 does.
    if (!children_.empty() && drawsBefore(child, children_.back()))
        reorderDirty_ = true;
    children_.push_back(child);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // The child's exit code may remove it (dropping its last reference) or move it to another parent: keep it
    // alive, still clean up a child that was only taken out, and leave one that moved to its new place.
    Ptr<Node> keep(child);
    // Exit callbacks come before the child is unlinked, so they can still reach the parent and the
    // scene.
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (child->parent_ != this) {
        if (cleanup && !child->parent_)
            child->cleanup();
        return;
    }
    if (cleanup)
        child->cleanup();
    // The child is looked up again because the callbacks above may have changed the list, which
    // makes an earlier position unreliable.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    children_.erase(it);
    child->parent_ = nullptr;
    // Balances the retain in insertChild; the local reference keeps the child valid until this
    // function returns.
    child->release();
    (void)index;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Removal changes children_ and runs callbacks, so the walk uses a retained copy. A child that
    // a callback has already taken out is simply not found by removeChild.
    auto children = children_;
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        removeChild(child, cleanup);
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference may be the last one, so the caller should not touch this node
    // afterwards unless it holds its own.
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // "No tag" names no child; otherwise it would find whichever untagged child came first.
    if (tag == kInvalidTag)
        return nullptr;
    for (Node* child : children_)
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name)
            return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    // Climbs to the root, which is a Scene only when the tree is attached to one; otherwise the
    // result is null.
    while (n->parent_)
        n = n->parent_;
    return const_cast<Scene*>(dynamic_cast<const Scene*>(n));
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this)
        return;
    child->localZ_ = localZOrder;
    // A fresh arrival number puts the child after its siblings of equal z, even when its z does
    // not change. The list itself is sorted at the next visit.
    child->arrival_ = ++nextArrival;
    reorderDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZ_ = z;
}

void Node::sortAllChildren() {
    if (!reorderDirty_)
        return;
    // Orders by z, then by arrival: (z 1, arrival 7), (z 0, arrival 9), (z 0, arrival 4) become
    // arrivals 4, 9, 7.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_)
            return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    reorderDirty_ = false;
}

// --- geometry ----------------------------------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Only the node's own matrix is cached. World matrices are multiplied up the parent chain on
    // demand, so descendants need no mark.
    transformDirty_ = true;
}

void Node::setPosition(const Vec2& p) {
    position_ = p;
    markTransformDirty();
}

void Node::setNormalizedPosition(const Vec2& p) {
    // The fraction is turned into points once, here: 0.5 of a parent 200 wide gives x = 100. Later
    // changes of the parent's size do not move the node.
    Size s = parent_ ? parent_->contentSize_ : Size();
    setPosition({p.x * s.width, p.y * s.height});
}

void Node::setPositionZ(float z) {
    positionZ_ = z;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& s) {
    // The matrix depends on the anchor in points, so a new size also calls for a new matrix.
    contentSize_ = s;
    markTransformDirty();
}

void Node::setScale(float s) {
    setScale(s, s);
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    // Equal values make a plain rotation; setting just one of the two slants the node.
    rotationZX_ = rotationZY_ = degrees;
    markTransformDirty();
}

void Node::setRotation3D(const Vec3& r) {
    rotationX_ = r.x;
    rotationY_ = r.y;
    rotationZX_ = rotationZY_ = r.z;
    markTransformDirty();
}

void Node::setRotationSkewX(float d) {
    rotationZX_ = d;
    markTransformDirty();
}
void Node::setRotationSkewY(float d) {
    rotationZY_ = d;
    markTransformDirty();
}
void Node::setSkewX(float d) {
    skewX_ = d;
    markTransformDirty();
}
void Node::setSkewY(float d) {
    skewY_ = d;
    markTransformDirty();
}

bool Node::isVisibleOnScreen() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_)
            return false;
    return true;
}

// Builds the matrix only after a change and caches it, so a setter that affects placement must
// mark it dirty. Read from right to left, a point is moved so that the anchor is the origin, then
// skewed, turned in 3D, scaled and rotated in the plane, and moved to the position. With an anchor
// of (50, 25) points and position (100, 100), the local origin lands on (50, 75).
const Mat4& Node::getNodeToParentTransform() const {
    if (!transformDirty_)
        return transform_;
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 p = position_;
    // The position then names the corner: the added anchor cancels the shift at the end, while
    // scaling and rotation still work about the anchor.
    if (ignoreAnchor_)
        p += anchor;

    // Clockwise degrees on screen; the two halves differ only when skew-rotating.
    float radX = -glm::radians(rotationZX_), radY = -glm::radians(rotationZY_);
    float cx = std::cos(radX), sx = std::sin(radX), cy = std::cos(radY), sy = std::sin(radY);

    // GLM indexes by column first, so m[0] is where the x axis goes and m[1] where the y axis
    // goes. At 90 degrees and scale 1, the x axis goes to (0, -1), a clockwise turn with y up.
    Mat4 m(1.f);
    m[0][0] = cy * scaleX_;
    m[0][1] = sy * scaleX_;
    m[1][0] = -sx * scaleY_;
    m[1][1] = cx * scaleY_;
    if (rotationX_ != 0 || rotationY_ != 0) {
        Mat4 r3(1.f);
        r3 = glm::rotate(r3, glm::radians(rotationY_), Vec3(0, 1, 0));
        r3 = glm::rotate(r3, glm::radians(rotationX_), Vec3(1, 0, 0));
        m = m * r3;
    }
    if (skewX_ != 0 || skewY_ != 0) {
        Mat4 skew(1.f);
        // Column 0 adds to y and column 1 adds to x. With a skewX of 45 degrees, the point (0, 10)
        // moves to (10, 10).
        skew[0][1] = std::tan(glm::radians(skewY_));
        skew[1][0] = std::tan(glm::radians(skewX_));
        m = m * skew;
    }
    m = glm::translate(Mat4(1.f), Vec3(p.x, p.y, positionZ_)) * m * glm::translate(Mat4(1.f), Vec3(-anchor, 0));
    transform_ = m;
    transformDirty_ = false;
    return transform_;
}

Mat4 Node::getNodeToWorldTransform() const {
    // Each parent is multiplied on the left, so a point passes through this node's transform first
    // and the root's last.
    Mat4 m = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->getNodeToParentTransform() * m;
    return m;
}

Mat4 Node::getWorldToNodeTransform() const {
    return glm::inverse(getNodeToWorldTransform());
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    // The w of 1 makes the translation count; with 0 only rotation and scale would apply.
    Vec4 v = getWorldToNodeTransform() * Vec4(world, 0, 1);
    return {v.x, v.y};
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    Vec4 v = getNodeToWorldTransform() * Vec4(local, 0, 1);
    return {v.x, v.y};
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    // Measures from the anchor instead of the content's corner; convertToWorldSpaceAR adds the
    // same amount back.
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates and covers this node's content size only, not its
    // children. All four corners are tested because a rotation can make any of them an extreme:
    // 100 x 50 turned by 90 degrees gives a box 50 x 100.
    const Mat4& m = getNodeToParentTransform();
    Vec2 corners[4] = {
        {0, 0}, {contentSize_.width, 0}, {0, contentSize_.height}, {contentSize_.width, contentSize_.height}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto c : corners) {
        Vec4 v = m * Vec4(c, 0, 1);
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// --- colour ------------------------------------------------------------------------------------------------------

void Node::setColor(const Rgb& c) {
    realColor_ = c;
    // A parent that does not cascade counts as white, which leaves the node's own colour
    // unchanged.
    Rgb parentColor = parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : colors::kWhite;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Rgb& parent) {
    // Multiplies as fractions of 255, rounding down: 200 under a parent's 128 gives 25600 / 255 =
    // 100. The result is always worked out from realColor_, so repeated updates do not darken the
    // node step by step.
    displayedColor_ = {static_cast<uint8_t>(realColor_.r * parent.r / 255),
                       static_cast<uint8_t>(realColor_.g * parent.g / 255),
                       static_cast<uint8_t>(realColor_.b * parent.b / 255)};
    if (cascadeColor_)
        for (Node* child : children_)
            child->updateDisplayedColor(displayedColor_);
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    uint8_t parentOpacity = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parent) {
    // Opacity uses the same scale: 128 below a parent at 128 shows as 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parent / 255);
    if (cascadeOpacity_)
        for (Node* child : children_)
            child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeColorEnabled(bool on) {
    if (cascadeColor_ == on)
        return;
    cascadeColor_ = on;
    // Switching off passes white, so the children return to their own colours at once.
    for (Node* child : children_)
        child->updateDisplayedColor(on ? displayedColor_ : colors::kWhite);
}

void Node::setCascadeOpacityEnabled(bool on) {
    if (cascadeOpacity_ == on)
        return;
    cascadeOpacity_ = on;
    for (Node* child : children_)
        child->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

// --- life in the scene -------------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before any child or callback runs, so a child added from here on enters through addChild
    // straight away.
    running_ = true;
    resume();
    auto children = children_;
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        // A child may have left, or may already have entered, because of a sibling's callback;
        // both are skipped so that none enters twice.
        if (child->parent_ == this && !child->running_)
            child->onEnter();
        child->release();
    }
    if (onEnterCallback_) {
        // The callback runs from a copy, so it may replace or clear itself while running. By now
        // the children have entered.
        auto fn = onEnterCallback_;
        fn();
    }
}

void Node::onEnterTransitionDidFinish() {
    auto children = children_;
    for (Node* child : children)
        child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto children = children_;
    for (Node* child : children)
        child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Not running from here on, so that an exit callback that removes its own node does not exit it twice.
    running_ = false;
    // In contrast to entering, the callback comes before the children exit, and before this node's
    // timers and actions are paused.
    if (onExitCallback_) {
        auto fn = onExitCallback_;
        fn();
    }
    pause();
    auto children = children_;
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        // Skips a child whose exit has already run, for example through a callback that removed
        // it.
        if (child->running_)
            child->onExit();
        child->release();
    }
}

void Node::cleanup() {
    // Drops what pause() merely suspends, for the whole subtree. This also breaks the tie to
    // callbacks that could otherwise still reach the nodes.
    stopAllActions();
    unscheduleAllCallbacks();
    director().getEventDispatcher().removeEventListenersForTarget(this, false);
    auto children = children_;
    for (Node* child : children)
        child->cleanup();
}

void Node::pause() {
    // Suspended work stays registered, so a node removed without cleanup picks it up again when it
    // next enters.
    auto& d = director();
    d.getScheduler().pauseTarget(this);
    d.getActionManager().pauseTarget(this);
    d.getEventDispatcher().pauseEventListenersForTarget(this, false);
}

void Node::resume() {
    auto& d = director();
    d.getScheduler().resumeTarget(this);
    d.getActionManager().resumeTarget(this);
    d.getEventDispatcher().resumeEventListenersForTarget(this, false);
}

// --- actions -----------------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    // On a node outside the running scene the action is added paused, and resume() in onEnter
    // starts it.
    director().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    director().getActionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    director().getActionManager().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    director().getActionManager().removeAllActionsByTag(tag, this);
}
void Node::stopAllActions() {
    director().getActionManager().removeAllActionsFromTarget(this);
}
Action* Node::getActionByTag(int tag) const {
    return director().getActionManager().getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return director().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- timers ------------------------------------------------------------------------------------------------------

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // As with actions, a timer on a node that is not running is registered as paused until the
    // node enters.
    director().getScheduler().schedule(std::move(fn), this, interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    schedule(std::move(fn), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    director().getScheduler().unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    return director().getScheduler().isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() {
    director().getScheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate(int priority) {
    // The closure holds a bare pointer to this node, so it must be unscheduled before the node is
    // gone; the destructor sees to that if cleanup did not.
    director().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() {
    director().getScheduler().unscheduleUpdate(this);
}

// --- visiting ----------------------------------------------------------------------------------------------------

void Node::tickVisit(uint64_t& order, bool shown) {
    // Drawing skips a hidden node and everything below it, so none of them may advance here either; they are still
    // numbered, since a hidden node may keep its touch listener.
    shown = shown && visible_;
    sortAllChildren();
    // A self-updating node may remove itself or a sibling: walk retained copies and skip what has left.
    auto visitChildren = [&](bool negative) {
        // Most nodes may be leaves at some point of the walk, and returning here spares them the
        // copy.
        if (children_.empty())
            return;
        std::vector<Ptr<Node>> children(children_.begin(), children_.end());
        for (const Ptr<Node>& child : children)
            if (child->parent_ == this && (child->localZ_ < 0) == negative)
                child->tickVisit(order, shown);
    };
    // Children with negative z lie behind this node, so they are numbered before it and the others
    // after it. A node with children at z -1 and z 2 gets number 2, between their 1 and 3, if the
    // count starts at 0.
    visitChildren(true);
    visitOrder_ = ++order;
    if (wantsTickVisit_ && shown) {
        // onTickVisit may remove this node from its parent, and the code below still needs it
        // alive.
        Ptr<Node> keep(this);
        onTickVisit();
        // It may have changed the children; visit what is there now.
        sortAllChildren();
    }
    visitChildren(false);
}

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags, Mat4& out) {
    // The parent's matrix goes on the left, giving the node's full transform. It is computed
    // afresh at each visit, so the dirty flag is always passed on.
    out = parentTransform * getNodeToParentTransform();
    return parentFlags | kTransformDirty;
}

void Node::visitChildrenAround(Renderer& renderer, const Mat4& transform, uint32_t flags,
                               const std::function<void()>& drawSelf) {
    // The split below relies on this sort: the first loop stops at the first child with z 0 or
    // more, and the second carries on from that index.
    sortAllChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i)
        children_[i]->visit(renderer, transform, flags);
    drawSelf();
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, transform, flags);
}

void Node::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Returning here hides the whole subtree, whatever the children's own visibility says.
    if (!visible_)
        return;
    Mat4 transform;
    uint32_t flags = processParentFlags(parentTransform, parentFlags, transform);
    visitChildrenAround(renderer, transform, flags, [&] { draw(renderer, transform, flags); });
}

} // namespace eng
