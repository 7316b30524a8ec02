#pragma once
// The scene-graph node.
//
// A node has a position in its parent's space, an anchor point within its content size, scale, rotation (also about
// the x and y axes), skew, a z-order among its siblings, a tag and a name, and colour and opacity that cascade to its
// children on request. Children are owned (retained) by their parent and kept sorted by z-order; equal z keeps the
// order of arrival. A node only runs actions and timers while it is in the running scene: those started before it
// enters wait, and those of a node taken out without clean-up resume when it is added again.
//
// Each tick the director walks the tree once in drawing order (`tickVisit`), which numbers the nodes for touch
// dispatch and lets self-updating nodes advance; drawing (`visit`) walks it again and changes no state.

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Types.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;
class Scene;

// Flags passed down a visit.
enum VisitFlags : uint32_t {
    kTransformDirty = 1u << 0,
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create() { return createAutoreleased<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);

    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // The scene this node is in, or null.
    Scene* getScene() const;

    virtual void reorderChild(Node* child, int localZOrder);
    void sortAllChildren();

    // --- identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(std::any data) { userData_ = std::move(data); }
    const std::any& getUserData() const { return userData_; }

    // --- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Position as a fraction of the parent's content size.
    void setNormalizedPosition(const Vec2& p);
    void setPositionZ(float z);
    float getPositionZ() const { return positionZ_; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    // Layers and scenes sit with their lower-left corner on the position, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise, as on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotationZX_; }
    // Rotation about the x, y and z axes, in degrees.
    virtual void setRotation3D(const Vec3& degrees);
    Vec3 getRotation3D() const { return {rotationX_, rotationY_, rotationZX_}; }
    // The two halves of a skewing rotation.
    void setRotationSkewX(float degrees);
    void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return rotationZX_; }
    float getRotationSkewY() const { return rotationZY_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and through all of its ancestors.
    bool isVisibleOnScreen() const;

    // --- z-order
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Number given to this node by the last visit of the tree in drawing order; higher is drawn later (on top).
    uint64_t getVisitOrder() const { return visitOrder_; }

    // --- colour
    virtual void setColor(const Rgb& color);
    const Rgb& getColor() const { return realColor_; }
    const Rgb& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedColor(const Rgb& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setOpacityModifyRGB(bool on) { opacityModifyRGB_ = on; }
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

    // --- transforms
    const Mat4& getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- life in the scene
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the node's actions, timers and touch listeners, and those of its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // One callback each, replaced by the next set; the exit callback also fires when the scene is torn down.
    void setOnEnterCallback(std::function<void()> fn) { onEnterCallback_ = std::move(fn); }
    void setOnExitCallback(std::function<void()> fn) { onExitCallback_ = std::move(fn); }

    // --- actions
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- timers; keys are per node
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, const std::string& key) { schedule(std::move(fn), 0.f, key); }
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls the virtual `update` every tick; lower priorities run first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Pauses or resumes the node's actions, timers and listeners.
    virtual void pause();
    virtual void resume();

    // --- visiting
    // Walks the tree in drawing order once per tick: numbers nodes for touch and lets self-updating ones advance,
    // those that are shown (visible with all their ancestors), as drawing would.
    virtual void tickVisit(uint64_t& order, bool shown = true);
    // Draws this node and its children.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {}
    // Called by `tickVisit` for nodes that asked for it, while they are shown.
    virtual void onTickVisit() {}
    void setWantsTickVisit(bool on) { wantsTickVisit_ = on; }

    // Number of nodes alive in the process (the console's `stats`).
    static std::size_t liveCount();

protected:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void markTransformDirty();
    // Visits the children below z 0, then draws, then the rest; used by overrides of `visit`.
    void visitChildrenAround(Renderer& renderer, const Mat4& transform, uint32_t flags,
                             const std::function<void()>& drawSelf);
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags, Mat4& outTransform);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool reorderDirty_ = false;

    Vec2 position_{0, 0};
    float positionZ_ = 0;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationX_ = 0, rotationY_ = 0;
    float rotationZX_ = 0, rotationZY_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool visible_ = true;

    int localZ_ = 0;
    uint64_t arrival_ = 0;
    uint64_t visitOrder_ = 0;

    int tag_ = kInvalidTag;
    std::string name_;
    std::any userData_;

    Rgb realColor_, displayedColor_;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    bool cascadeColor_ = false, cascadeOpacity_ = false;
    bool opacityModifyRGB_ = false;

    bool running_ = false;
    bool wantsTickVisit_ = false;
    std::function<void()> onEnterCallback_, onExitCallback_;

    mutable Mat4 transform_{1.f};
    mutable bool transformDirty_ = true;
};

} // namespace eng
