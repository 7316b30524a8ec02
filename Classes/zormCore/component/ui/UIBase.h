#pragma once
// The node of every element built from the layouts: forms, controls and the wrappers of custom controls.
//
// An element knows the form and element name it was built from, keeps its own list of element children beside the
// scene graph's, lays itself out from the editor's rectangle (top-left origin, y down) and re-anchors itself to the
// real screen, runs its editor enter and out actions, and carries the touch callbacks that interactive controls
// fire. Its node anchor stays (0, 0): the position is the chosen point of its content (the centre, for anchor type
// 0), and the touch rectangle lies around it by the anchor type.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/Delegate.h"
#include "Classes/zormCore/component/ui/SelfWatcher.h"
#include "Classes/zormCore/component/ui/UIEditorActions.h"
#include "engine/action/Easing.h"
#include "engine/input/Event.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class ActionInterval;
class LayerColor;
class ShaderState;
} // namespace eng

namespace zq {

class UIBase;
using UITouchCallback = std::function<void(UIBase*)>;

// The thirty easings of the editor, in its order: the engine's own curves.
using UIEaseType = eng::EaseKind;

class UIBase : public CreateT<UIBase, eng::Node> {
public:
    // Where the touch rectangle lies around the node's position.
    enum UIAnchorType : int {
        Centre = 0,
        TopLeft = 1,
        BottomLeft = 2,
        TopRight = 3,
        BottomRight = 4,
        TopCentre = 5,
        BottomCentre = 6,
        LeftCentre = 7,
        RightCentre = 8,
    };

    // Anchoring flags (layout value 5), by bit.
    static constexpr int kKeepX = 1 << 0;
    static constexpr int kKeepCentreX = 1 << 1;
    static constexpr int kKeepRight = 1 << 2;
    static constexpr int kKeepTopBelowNotch = 1 << 3;
    static constexpr int kKeepCentreY = 1 << 4;
    static constexpr int kKeepBottom = 1 << 5;
    static constexpr int kKeepTop = 1 << 6;
    static constexpr int kNoAnchoring = -1;
    // How far a notch pushes down what keeps its place below it.
    static constexpr float kNotchDrop = 70.0f;

    // Action tags of the enter and out actions: touches are refused while either runs.
    static constexpr int kEnterActionTag = 100;
    static constexpr int kOutActionTag = 101;
    static constexpr int kTouchHideLayerZ = 100000;

    UIBase();
    ~UIBase() override;
    bool init() override;

    // --- operations subclasses refine
    virtual void onFormReadyLogic();
    virtual void setSwallowTouches(bool swallow);
    virtual bool isSwallowTouches() const;
    virtual void addElement(UIBase* child);
    virtual void setTouchEnterCallback(UITouchCallback fn) { touchEnter_ = std::move(fn); }
    virtual void setTouchingCallback(UITouchCallback fn) { touching_ = std::move(fn); }
    virtual void setTouchEndCallback(UITouchCallback fn) { touchEnd_ = std::move(fn); }
    virtual void setTouchDoubleCallback(UITouchCallback fn) { touchDouble_ = std::move(fn); }
    virtual void setTouchCancelCallback(UITouchCallback fn) { touchCancel_ = std::move(fn); }
    virtual void setTouchAndHoldCallback(UITouchCallback fn, float holdTime);
    virtual eng::ShaderState* getBaseGLProgramState() { return nullptr; }
    virtual void setAnchorType(UIAnchorType type) { anchorType_ = type; }
    virtual void runEnterActionBy(const UIActionWrap& wrap);
    virtual void runEnterAction() { runEnterActionBy({}); }
    virtual void runOutActionBy(const UIActionWrap& wrap);
    virtual void runOutAction() { runOutActionBy({}); }
    virtual void onChildCreateComplete();
    virtual bool isTouchEnable() const { return touchHideLayer_ == nullptr; }
    virtual void setTouchEnable(bool enable);
    virtual bool isInScreen() const;
    virtual void setEnableUserTouch(bool enable) { userTouchEnabled_ = enable; }
    virtual bool getEnableUserTouch() const { return userTouchEnabled_; }
    virtual void beforeRunEnterAction();
    virtual void alignWith(bool vertical, UIBase* first, UIBase* second);

    // --- engine node
    void onEnter() override;
    void onExit() override;
    void removeFromParent() override;
    void removeFromParentAndCleanup(bool cleanup) override;
    void removeChild(eng::Node* child, bool cleanup = true) override;
    void setContentSize(const eng::Size& size) override;
    using eng::Node::addChild;
    // With `fit`, the child is first scaled so that its content size matches this element's.
    void addChild(eng::Node* child, int z, bool fit);

    // --- names and layout data
    void setUIElementName(const std::string& formName, const std::string& elementName);
    const std::string& getFormName() const { return formName_; }
    const std::string& getElementName() const { return elementName_; }
    int getFormIndex() const { return formIndex_; }
    int getElementIndex() const { return elementIndex_; }
    // True for the element that stands for its whole form.
    bool isFormRoot() const { return !elementName_.empty() && formName_ == elementName_; }
    // The layout pass of this element and then of every element child, in list order.
    void onFormReady();

    UIBase* findChildByName(const std::string& formName, const std::string& elementName);
    UIBase* findChildByIndex(int formIndex, int elementIndex);
    template <class T = UIBase>
    T* getChildByName(const std::string& elementName) {
        return dynamic_cast<T*>(findChildByName(formName_, elementName));
    }
    template <class T = UIBase>
    T* getChildByName(const std::string& formName, const std::string& elementName) {
        return dynamic_cast<T*>(findChildByName(formName, elementName));
    }
    void addToChildrenList(UIBase* child);
    // The live element children, in list order.
    std::vector<UIBase*> getElementChildren() const;

    // --- geometry
    eng::Rect getTouchRectInWorldTransform() const;
    const eng::Rect& getTouchRect() const { return touchRect_; }
    eng::Vec2 getWorldPosition() const;
    const eng::Rect& getLayoutRect() const { return layoutRect_; }
    void setLayoutRect(const eng::Rect& rect) { layoutRect_ = rect; }
    int getAnchoringFlags() const { return anchoringFlags_; }
    void setAnchoringFlags(int flags) { anchoringFlags_ = flags; }
    UIAnchorType getAnchorType() const { return anchorType_; }
    const eng::Vec2& getOriginalPosition() const { return originalPosition_; }
    void setOriginalPosition(const eng::Vec2& p) { originalPosition_ = p; }
    int getUIZOrder() const { return zOrder_; }
    void setUIZOrder(int z) { zOrder_ = z; }

    // --- actions
    int getEnterActionId() const { return enterActionId_; }
    int getOutActionId() const { return outActionId_; }
    void setEnterActionId(int id) { enterActionId_ = id; }
    void setOutActionId(int id) { outActionId_ = id; }
    static eng::ActionInterval* createUIEaseAction(UIEaseType type, eng::ActionInterval* action);

    // --- touch
    void releaseTouchHideLayer();
    eng::EventListenerTouchOneByOne* getTouchListener() const { return touchListener_.get(); }
    int getTouchChannel() const { return touchChannel_; }
    const UITouchCallback& touchEnterCallback() const { return touchEnter_; }
    const UITouchCallback& touchingCallback() const { return touching_; }
    const UITouchCallback& touchEndCallback() const { return touchEnd_; }
    const UITouchCallback& touchDoubleCallback() const { return touchDouble_; }
    const UITouchCallback& touchCancelCallback() const { return touchCancel_; }
    const UITouchCallback& touchAndHoldCallback() const { return touchAndHold_; }
    float getHoldTime() const { return holdTime_; }

    SelfWatcher::Watch watch() const { return watcher_.watch(); }
    // Creation order: earlier elements refresh first.
    uint64_t getSerial() const { return serial_; }

    Delegate<void, UIBase*> onEnterDelegate;
    Delegate<void, UIBase*> onExitDelegate;
    Delegate<void, UIBase*> enterActionDelegate;
    Delegate<void, UIBase*> outActionDelegate;

protected:
    // What every widget does first from its layout block: z-order from value 1, the rectangle of values 9 to 12 as
    // layout rectangle, the position at its centre on screen (also the original position), its size as content size,
    // and hidden when value 7 is 1.
    void applyLayoutBlock();
    // Registers the element's own one-by-one listener (scene-graph priority); controls that take touches call it.
    eng::EventListenerTouchOneByOne* listenToTouches();
    // Design-space y of an editor y (which grows downwards).
    static float screenY(float editorY);

    float subclassFactor_ = 1.0f;
    bool subclassFlag_ = false;

private:
    void removeFromElementList(eng::Node* child);
    void runActionById(int id, const UIActionWrap& wrap, int tag);

    eng::LayerColor* touchHideLayer_ = nullptr;
    UIAnchorType anchorType_ = Centre;
    eng::Ptr<eng::EventListenerTouchOneByOne> touchListener_;
    UITouchCallback touchEnter_, touching_, touchEnd_, touchDouble_, touchCancel_;
    float holdTime_ = 0.5f;
    UITouchCallback touchAndHold_;
    eng::Rect touchRect_;
    eng::Rect layoutRect_;
    int anchoringFlags_ = kNoAnchoring;
    int zOrder_ = -1;
    int enterActionId_ = -1;
    int outActionId_ = -1;
    std::vector<eng::Weak<UIBase>> elementChildren_;
    std::string formName_, elementName_;
    int formIndex_ = -1, elementIndex_ = -1;
    eng::Vec2 originalPosition_;
    bool userTouchEnabled_ = true;
    SelfWatcher watcher_;
    int touchChannel_ = 1;
    uint64_t serial_ = 0;
};

} // namespace zq
