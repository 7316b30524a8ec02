/*
 * Ties a scene node to its block of layout data and keeps a list of element children through which
 * layout passes, lookups and enter and out actions recurse. The names must be set first, as that
 * stores the two indexes with which later steps fetch layout values from the UI manager. Positions
 * begin in screen space, become parent-local when an element is added or laid out, and are then
 * also kept as the original position that enter actions return to. Touches go through one listener
 * made on demand; turning touch off lays a transparent layer on top that takes them instead.
 */
#include "Classes/zormCore/component/ui/UIBase.h"

#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/ActionEase.h"
#include "engine/action/Actions.h"
#include "engine/core/Missing.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <array>
#include <utility>

namespace zq {

namespace {

// Where the touch rectangle starts relative to the node's position, for each anchor type, as fractions of the
// content size.
constexpr std::array<std::array<float, 2>, 9> kTouchOrigin = {{
    {-0.5f, -0.5f}, // centre
    {0.0f, -1.0f},  // top left
    {0.0f, 0.0f},   // bottom left
    {-1.0f, -1.0f}, // top right
    {-1.0f, 0.0f},  // bottom right
    {-0.5f, -1.0f}, // top centre
    {-0.5f, 0.0f},  // bottom centre
    {0.0f, -0.5f},  // left centre
    {-1.0f, -0.5f}, // right centre
}};

// Guards the table lookup: the enum has a plain int behind it, so a cast can carry a value outside
// 0 to 8.
bool knownAnchorType(int type) {
    return type >= 0 && type < static_cast<int>(kTouchOrigin.size());
}

// The type must have passed `knownAnchorType`, as the index is not checked here. Top left (1) with
// a size of 200 by 100 gives (0, -100): the rectangle runs right and down from the node's
// position.
eng::Vec2 touchOrigin(int type, const eng::Size& size) {
    const auto& f = kTouchOrigin[static_cast<std::size_t>(type)];
    return {f[0] * size.width, f[1] * size.height};
}

eng::Size designSize() {
    return eng::Director::getInstance().getView().getDesignResolutionSize();
}

} // namespace

UIBase::UIBase() : serial_(UIManager::getInstance().nextElementSerial()) {}

// An element may outlive the manager at shutdown, hence the `alive()` test. One that never entered
// a scene is forgotten only here; one that did has already been through `onExit`, so the manager
// can be told twice about the same element.
UIBase::~UIBase() {
    if (UIManager::alive())
        UIManager::getInstance().forgetElement(this);
}

bool UIBase::init() {
    if (!eng::Node::init())
        return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Read once: a later change of the manager's channel does not reach elements that already
    // exist.
    touchChannel_ = UIManager::getInstance().getTouchChannel();
    return true;
}

// With a design height of 640, an editor y of 100 becomes 540. It converts a point, so for a
// rectangle pass the y of its centre, not its top edge.
float UIBase::screenY(float editorY) {
    return designSize().height - editorY;
}

// --- names and layout

void UIBase::setUIElementName(const std::string& formName, const std::string& elementName) {
    formName_ = formName;
    elementName_ = elementName;
    auto& ui = UIManager::getInstance();
    const auto& index = ui.getUIDataIndexByName(formName, elementName);
    formIndex_ = index.formIndex;
    elementIndex_ = index.elementIndex;
    // An empty element name leaves the anchoring flags as they were, which is `kNoAnchoring` on a
    // new element.
    if (!elementName.empty())
        anchoringFlags_ = ui.getBlockDataByType(formIndex_, elementIndex_, FormDataType::Anchoring);
}

void UIBase::applyLayoutBlock() {
    auto& ui = UIManager::getInstance();
    auto value = [&](FormDataType t) { return ui.getBlockDataByType(formIndex_, elementIndex_, t); };
    zOrder_ = value(FormDataType::ZOrder);
    const float x = float(value(FormDataType::X)), y = float(value(FormDataType::Y));
    const float w = float(value(FormDataType::Width)), h = float(value(FormDataType::Height));
    layoutRect_ = eng::Rect(x, y, w, h);
    // A block at (100, 20) of size 40 by 60 has its centre at (120, 50) in the editor, so at y 590
    // when the design height is 640. This is a screen position; `addElement` makes it local to the
    // parent.
    setPosition(x + w / 2, screenY(y + h / 2));
    originalPosition_ = getPosition();
    setContentSize({w, h});
    if (value(FormDataType::Hidden) == 1)
        setVisible(false);
}

// Parents go before children: a child converts its screen position into its parent's space, which
// is right only once the parent has been moved.
void UIBase::onFormReady() {
    onFormReadyLogic();
    for (UIBase* child : getElementChildren())
        child->onFormReady();
}

void UIBase::onFormReadyLogic() {
    auto& ui = UIManager::getInstance();
    // Without layout flag 1 the element keeps the unscaled rectangle and position it already has.
    if (ui.getBlockDataByType(formIndex_, elementIndex_, FormDataType::LayoutFlag) != 1)
        return;
    auto value = [&](FormDataType t) { return float(ui.getBlockDataByType(formIndex_, elementIndex_, t)); };
    // The scaled values are cut to whole numbers: 101 at a scale of 1.5 gives 151, not 151.5.
    const float x = float(int(value(FormDataType::X) * ui.getLayoutScaleX()));
    const float y = float(int(value(FormDataType::Y) * ui.getLayoutScaleY()));
    const float w = float(int(value(FormDataType::Width) * ui.getLayoutScaleX()));
    const float h = float(int(value(FormDataType::Height) * ui.getLayoutScaleY()));
    layoutRect_ = eng::Rect(x, y, w, h);
    eng::Vec2 centre(x + w / 2, screenY(y + h / 2));
    if (getParent())
        centre = getParent()->convertToNodeSpace(centre);
    setPosition(centre);
    originalPosition_ = centre;
    setContentSize({w, h});
}

void UIBase::onChildCreateComplete() {
    if (anchoringFlags_ == kNoAnchoring || !getParent())
        return;
    // Against the window for what hangs on a form (or on no element); against the parent's rectangle otherwise.
    auto* parent = dynamic_cast<UIBase*>(getParent());
    eng::Rect ref;
    if (!parent || parent->isFormRoot() || parent->getElementName().empty()) {
        const auto& director = eng::Director::getInstance();
        ref = eng::Rect(director.getVisibleOrigin(), director.getWinSize());
    } else {
        ref = parent->getLayoutRect();
    }
    // Starts from the layout rectangle, not the current position, so a repeated call does not add
    // up shifts.
    const float cx = layoutRect_.getMidX(), cy = layoutRect_.getMidY();
    const float dw = UIManager::kLayoutDesignWidth, dh = UIManager::kLayoutDesignHeight;
    const int f = anchoringFlags_;
    float x = 0, y = 0;
    // The first matching flag wins, so `kKeepX` beats the others if several are set; with none, x
    // stays 0. For a design width of 1000, a centre at 900 and a window 1200 wide: `kKeepX` gives
    // 900, `kKeepCentreX` 600 - (500 - 900) = 1000, and `kKeepRight` 1200 - 100 = 1100.
    if (f & kKeepX)
        x = cx;
    else if (f & kKeepCentreX)
        x = ref.size.width / 2 - (dw / 2 - cx);
    else if (f & kKeepRight)
        x = ref.size.width - (dw - cx);
    if (f & kKeepTopBelowNotch)
        y = cy + (UIManager::getInstance().hasNotch() ? kNotchDrop : 0.0f);
    else if (f & kKeepTop)
        y = cy;
    else if (f & kKeepCentreY)
        y = ref.size.height / 2 - (dh / 2 - cy);
    else if (f & kKeepBottom)
        y = ref.size.height - (dh - cy);
    eng::Vec2 screen(x + ref.origin.x, ref.size.height - (y + ref.origin.y));
    eng::Vec2 local = getParent()->convertToNodeSpace(screen);
    setPosition(local);
    originalPosition_ = local;
}

// --- element children

void UIBase::addElement(UIBase* child) {
    // A child that already has a parent is left where it is, with no report to the caller.
    if (!child || child->getParent())
        return;
    elementChildren_.emplace_back(child);
    eng::Node::addChild(child, child->zOrder_);
    // The child's position was set in screen space before it had a parent. Without this step it
    // would be shifted by this element's own place on the screen, and its enter action would
    // return it to the wrong spot.
    eng::Vec2 local = convertToNodeSpace(child->getPosition());
    child->setPosition(local);
    child->originalPosition_ = local;
}

// Only lists the child, without adding it to the scene graph: layout passes, lookups and actions
// then reach it although its node parent may be another. Duplicates are not checked, so a child
// listed twice is visited twice.
void UIBase::addToChildrenList(UIBase* child) {
    if (child)
        elementChildren_.emplace_back(child);
}

// Returns a copy, so loops over it stay valid when a callback changes the list. The pointers do
// not keep the children alive.
std::vector<UIBase*> UIBase::getElementChildren() const {
    std::vector<UIBase*> out;
    out.reserve(elementChildren_.size());
    for (const auto& weak : elementChildren_) {
        if (UIBase* child = weak.get())
            out.push_back(child);
    }
    return out;
}

void UIBase::removeFromElementList(eng::Node* child) {
    // Also sweeps out entries whose element has died, since the list holds weak references.
    std::erase_if(elementChildren_, [child](const eng::Weak<UIBase>& w) {
        UIBase* p = w.get();
        return !p || p == child;
    });
}

void UIBase::removeChild(eng::Node* child, bool cleanup) {
    removeFromElementList(child);
    eng::Node::removeChild(child, cleanup);
}

void UIBase::removeFromParent() {
    eng::Node::removeFromParent();
}

void UIBase::removeFromParentAndCleanup(bool cleanup) {
    eng::Node::removeFromParentAndCleanup(cleanup);
}

UIBase* UIBase::findChildByName(const std::string& formName, const std::string& elementName) {
    const auto& index = UIManager::getInstance().getUIDataIndexByName(formName, elementName);
    // Code that asks for an element its layout lacks is out of step with the layout: list it for whole-game runs.
    if (index.formIndex < 0 && !formName.empty() && !elementName.empty())
        eng::missing::note(formName + "/" + elementName);
    return findChildByIndex(index.formIndex, index.elementIndex);
}

// Depth first, starting with this element itself, so asking a form for its own name returns the
// form. Negative indexes stand for an unknown name and are refused, as elements without names
// carry -1 too and would match.
UIBase* UIBase::findChildByIndex(int formIndex, int elementIndex) {
    if (formIndex < 0 || elementIndex < 0)
        return nullptr;
    if (formIndex_ == formIndex && elementIndex_ == elementIndex)
        return this;
    for (UIBase* child : getElementChildren()) {
        if (UIBase* hit = child->findChildByIndex(formIndex, elementIndex))
            return hit;
    }
    return nullptr;
}

void UIBase::addChild(eng::Node* child, int z, bool fit) {
    if (!child)
        return;
    const eng::Size& own = getContentSize();
    const eng::Size& theirs = child->getContentSize();
    // The axes scale separately, so proportions may change: a 50 by 50 child in a 200 by 100
    // element gets scales 4 and 2. An empty child is skipped to avoid dividing by zero.
    if (fit && theirs.width > 0 && theirs.height > 0)
        child->setScale(own.width / theirs.width, own.height / theirs.height);
    eng::Node::addChild(child, z);
}

// --- engine node

void UIBase::onEnter() {
    eng::Node::onEnter();
    onEnterDelegate(this);
}

void UIBase::onExit() {
    // Handlers run before the base class leaves the scene, so they still see the node as it was
    // while active.
    onExitDelegate(this);
    eng::Node::onExit();
    UIManager::getInstance().forgetElement(this);
}

void UIBase::setContentSize(const eng::Size& size) {
    eng::Node::setContentSize(size);
    // For an unknown anchor type the previous touch rectangle stays.
    if (knownAnchorType(anchorType_))
        touchRect_ = eng::Rect(touchOrigin(anchorType_, size), size);
}

// --- geometry

eng::Rect UIBase::getTouchRectInWorldTransform() const {
    eng::Vec2 origin = convertToWorldSpace({0, 0});
    const eng::Size& size = touchRect_.size;
    // Worked out afresh because `setAnchorType` changes only the type; the origin stored in
    // `touchRect_` may still belong to the earlier one.
    eng::Vec2 offset = knownAnchorType(anchorType_) ? touchOrigin(anchorType_, size) : touchRect_.origin;
    return {origin + offset, size};
}

eng::Vec2 UIBase::getWorldPosition() const {
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

bool UIBase::isInScreen() const {
    eng::Rect mine(convertToWorldSpace({0, 0}), getContentSize());
    eng::Size design = designSize();
    return mine.intersectsRect(eng::Rect(0, 0, design.width, design.height));
}

void UIBase::alignWith(bool vertical, UIBase* first, UIBase* second) {
    if (!first || !second)
        return;
    eng::Vec2 world = getWorldPosition();
    if (!vertical) {
        // Stretches over both elements, taking positions as centres: centres 100 and 300 with
        // widths 40 and 60 give left 80, span 250 and a new centre of 205.
        float left = first->getWorldPosition().x - first->getContentSize().width / 2;
        float span = second->getWorldPosition().x + second->getContentSize().width / 2 - left;
        world.x = left + span / 2;
        setContentSize({span, getContentSize().height});
    } else {
        float top = first->getWorldPosition().y - first->getContentSize().height / 2;
        float span = top - (second->getWorldPosition().y + second->getContentSize().height / 2);
        world.y = top - span / 2;
        setContentSize({getContentSize().width, span});
    }
    eng::Vec2 local = getParent() ? getParent()->convertToNodeSpace(world) : world;
    setPosition(local);
    originalPosition_ = local;
}

// --- actions

void UIBase::runActionById(int id, const UIActionWrap& wrap, int tag) {
    if (id == -1) {
        // A wrap may build its own action from nothing.
        if (wrap) {
            if (eng::FiniteTimeAction* action = wrap(nullptr))
                runAction(action);
        }
        return;
    }
    runEditorAction(this, id, wrap, tag);
}

void UIBase::runEnterActionBy(const UIActionWrap& wrap) {
    // A skipped element returns before anything happens: its position is not reset, its children
    // do not run theirs and the delegate stays silent.
    if (UIManager::getInstance().isElementSkipEnterAction(formName_, elementName_))
        return;
    // An earlier action stopped halfway may have left the element displaced, so the enter action
    // starts from the original position.
    setPosition(originalPosition_);
    stopActionByTag(kEnterActionTag);
    stopActionByTag(kOutActionTag);
    runActionById(enterActionId_, wrap, kEnterActionTag);
    // The wrap applies to this element alone; children run their own enter actions without it.
    for (UIBase* child : getElementChildren())
        child->runEnterAction();
    if (enterActionDelegate)
        enterActionDelegate(this);
}

void UIBase::runOutActionBy(const UIActionWrap& wrap) {
    if (UIManager::getInstance().isElementSkipOutAction(formName_, elementName_))
        return;
    // Unlike the enter action, this one does not reset the position: it leaves from wherever a
    // stopped action left the element.
    stopActionByTag(kEnterActionTag);
    stopActionByTag(kOutActionTag);
    runActionById(outActionId_, wrap, kOutActionTag);
    for (UIBase* child : getElementChildren())
        child->runOutAction();
    if (outActionDelegate)
        outActionDelegate(this);
}

// Does nothing but pass the call down, as a hook for subclasses. `runEnterActionBy` does not call
// it, so whoever starts the enter action has to call it beforehand.
void UIBase::beforeRunEnterAction() {
    for (UIBase* child : getElementChildren())
        child->beforeRunEnterAction();
}

eng::ActionInterval* UIBase::createUIEaseAction(UIEaseType type, eng::ActionInterval* action) {
    // Other values leave the action unwrapped.
    eng::ActionInterval* eased = eng::createEase(type, action);
    return eased ? eased : action;
}

// --- touch

void UIBase::setTouchAndHoldCallback(UITouchCallback fn, float holdTime) {
    touchAndHold_ = std::move(fn);
    holdTime_ = holdTime;
}

void UIBase::setSwallowTouches(bool swallow) {
    // Has no effect before `listenToTouches` has made the listener, and the value is not
    // remembered for later.
    if (touchListener_)
        touchListener_->setSwallowTouches(swallow);
}

bool UIBase::isSwallowTouches() const {
    return touchListener_ && touchListener_->isSwallowTouches();
}

eng::EventListenerTouchOneByOne* UIBase::listenToTouches() {
    if (!touchListener_) {
        touchListener_ = eng::EventListenerTouchOneByOne::create();
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_.get(),
                                                                                                 this);
    }
    return touchListener_.get();
}

void UIBase::setTouchEnable(bool enable) {
    if (enable) {
        releaseTouchHideLayer();
        return;
    }
    // Turning touch off does not nest: a second call adds no layer, and a single enable undoes
    // them all.
    if (touchHideLayer_)
        return;
    const eng::Size& size = getContentSize();
    touchHideLayer_ = eng::LayerColor::create(eng::Rgba(0, 0, 0, 0), size.width, size.height);
    // Added through the base class, so the layer is not an element child and lookups and actions
    // pass it by. Its high z puts its listener ahead of those of the element's other children.
    eng::Node::addChild(touchHideLayer_, kTouchHideLayerZ);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // A form turned off eats every touch that reaches it (pop-ups above it still get theirs first); any other
    // element eats only those on its own touch rectangle.
    eng::Weak<UIBase> self(this);
    listener->onTouchBegan = [self](eng::Touch* touch, eng::Event* event) {
        UIBase* element = self.get();
        if (!element)
            return false;
        if (!element->isFormRoot() && !element->getTouchRectInWorldTransform().containsPoint(touch->getLocation()))
            return false;
        event->stopPropagation();
        return true;
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, touchHideLayer_);
}

void UIBase::releaseTouchHideLayer() {
    if (!touchHideLayer_)
        return;
    eng::Weak<eng::Node> layer(touchHideLayer_);
    // Cleared before the layer is really removed, so `isTouchEnable` is true at once and a new
    // `setTouchEnable(false)` in the same tick builds a fresh layer. The posted call holds the old
    // one weakly, as the layer may die with its element before then.
    touchHideLayer_ = nullptr;
    // Touch is back at once; the layer itself goes at the next tick, as it may be the one being touched now.
    eng::Director::getInstance().getEventDispatcher().removeEventListenersForTarget(layer.get(), false);
    Tools::pushFunctionToPlimoThread([layer] {
        if (eng::Node* node = layer.get())
            node->removeFromParent();
    });
}

} // namespace zq
