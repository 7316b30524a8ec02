/*
 * Wraps the engine's scrolling list in a UI element and fills it with cells, each holding one
 * item. Both init methods end in makeList, which creates the inner list, centres it on the element
 * and subscribes it to the pause and resume broadcasts. Items are added by code or taken over from
 * the layout in onChildCreateComplete, and onFormReadyLogic then gives the list its final size.
 * The cells are held in cells_ beside the engine's own item list, so code that adds or removes
 * items must change both. Most calls do nothing or return a neutral value while there is no list.
 */
#include "Classes/zormCore/component/ui/widget/UIListView.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/widget/Widget.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zq {

namespace schema = ui_schema::UIListView;

namespace {

constexpr int kVerticalDirection = 1;
constexpr int kHorizontalDirection = 2;

// Where an item of this anchor type sits in a cell of this size.
bool itemPlace(int anchorType, const eng::Size& cell, eng::Vec2& out) {
    // The origin is the cell's bottom-left corner with y going up, so in a 200 by 100 cell TopLeft
    // gives (0, 100) and RightCentre gives (200, 50).
    const float w = cell.width, h = cell.height;
    switch (anchorType) {
    case UIBase::Centre: out = {w / 2, h / 2}; return true;
    case UIBase::TopLeft: out = {0, h}; return true;
    case UIBase::BottomLeft: out = {0, 0}; return true;
    case UIBase::TopRight: out = {w, h}; return true;
    case UIBase::BottomRight: out = {w, 0}; return true;
    case UIBase::TopCentre: out = {w / 2, h}; return true;
    case UIBase::BottomCentre: out = {w / 2, 0}; return true;
    case UIBase::LeftCentre: out = {0, h / 2}; return true;
    case UIBase::RightCentre: out = {w, h / 2}; return true;
    default: return false;
    }
}

} // namespace

void UIListView::placeByAnchor(eng::Node* node, const eng::Size& cell) {
    auto* element = dynamic_cast<UIBase*>(node);
    eng::Vec2 at;
    if (element && itemPlace(element->getAnchorType(), cell, at))
        node->setPosition(at);
}

bool UIListView::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    const int direction = in.integer(schema::kDirection, kVerticalDirection);
    // Any direction value other than kHorizontalDirection gives a vertical list.
    if (!makeList(getContentSize(), direction == kHorizontalDirection ? eng::ScrollDirection::Horizontal
                                                                      : eng::ScrollDirection::Vertical))
        return false;
    list_->setBounceEnabled(in.flag(schema::kBounce));
    list_->setGravity(static_cast<eng::ListView::Gravity>(in.integer(schema::kGravity)));
    list_->setItemsMargin(in.decimal(schema::kMargin));
    list_->setInertiaScrollEnabled(in.flag(schema::kInertia));
    list_->setMagneticType(static_cast<eng::ListView::MagneticType>(in.integer(schema::kMagnetic)));
    const bool bar = in.flag(schema::kScrollBar);
    list_->setScrollBarEnabled(bar);
    if (bar)
        list_->setScrollBarPositionFromCorner({float(in.integer(schema::kBarX)), float(in.integer(schema::kBarY))});
    // Layout data too short to hold this field leaves the setting from makeList alone. The global
    // switch overrides a layout that asks for swallowing.
    if (in.count() > schema::kSwallow)
        list_->setSwallowTouches(in.flag(schema::kSwallow) && !bListViewDefaultNotSwallowTouch);
    widget::applyPrefix(this, in, schema::kPivot, schema::kEnter, schema::kOut);
    return true;
}

bool UIListView::initWithSize(const eng::Size& size, eng::ScrollDirection direction) {
    if (!UIBase::init())
        return false;
    setContentSize(size);
    return makeList(size, direction);
}

// The shared part of both init methods. It needs UIBase::init and the element's size to be set
// before it runs.
bool UIListView::makeList(const eng::Size& size, eng::ScrollDirection direction) {
    list_ = CustomListView::create();
    if (!list_)
        return false;
    list_->setDirection(direction);
    list_->setClippingType(eng::ScrollView::ClippingType::Scissor);
    list_->setClippingEnabled(true);
    list_->setCascadeColorEnabled(true);
    list_->setCascadeOpacityEnabled(true);
    list_->setTouchEnabled(true);
    list_->setMagneticAllowedOutOfBoundary(false);
    list_->setContentSize(size);
    if (bListViewDefaultNotSwallowTouch)
        list_->setSwallowTouches(false);
    addChild(list_.get());
    placeList();
    scheduleUpdate();

    // Every list pauses and resumes with the tutorial's broadcasts; the manager drops these when the list goes.
    auto& ui = UIManager::getInstance();
    // The callbacks hold the list weakly, so they neither keep it alive nor touch it once it is
    // gone.
    eng::Weak<CustomListView> list(list_.get());
    ui.registerUIRefreshFunctionWithName(UIListViewPauseScrollEventSTR, this, [list] {
        if (CustomListView* l = list.get())
            l->setEnabled(false);
    });
    ui.registerUIRefreshFunctionWithName(UIListViewResumeScrollEventSTR, this, [list] {
        if (CustomListView* l = list.get())
            l->setEnabled(true);
    });
    // The pause broadcast may have gone out before this list existed, so it has to ask for the
    // state itself.
    if (isTutorialRunning && isTutorialRunning())
        list_->setEnabled(false);
    return true;
}

void UIListView::placeList() {
    // The element's size can be set before makeList runs, as initWithSize does; makeList calls
    // this again once the list exists.
    if (!list_)
        return;
    const eng::Size& size = getContentSize();
    // Stepping back half the size from the content's centre gives the rectangle's bottom-left
    // corner: a centre of (0, 0) and a size of 300 by 200 give (-150, -100).
    list_->setPosition(widget::contentCentre(getAnchorType(), size) - eng::Vec2(size.width / 2, size.height / 2));
}

void UIListView::setAnchorType(UIAnchorType type) {
    UIBase::setAnchorType(type);
    // The size is unchanged, but setting it again moves the list to where the new anchor type puts
    // the content.
    setContentSize(getContentSize());
}

void UIListView::setContentSize(const eng::Size& size) {
    UIBase::setContentSize(size);
    // This moves the inner list without resizing it; the window size is set in makeList and again
    // in onFormReadyLogic.
    placeList();
}

bool UIListView::vertical() const {
    return !list_ || list_->getDirection() != eng::ScrollDirection::Horizontal;
}

// --- items

eng::Widget* UIListView::makeCell(const eng::Size& size, bool swallow) {
    auto* cell = eng::Widget::create();
    cell->setCascadeColorEnabled(true);
    cell->setCascadeOpacityEnabled(true);
    // With the anchor at the bottom-left corner, a cell's position is that corner, which placeCell
    // in pool mode counts on.
    cell->setAnchorPoint({0, 0});
    cell->setContentSize(size);
    cell->setSwallowTouches(swallow);
    cell->setTouchEnabled(true);
    return cell;
}

// The cell takes the item's size at this moment, so the item should have its final size before it
// is added.
void UIListView::pushBackCustomItem(UIBase* item) {
    if (!list_ || !item)
        return;
    eng::Widget* cell = makeCell(item->getContentSize(), !bListViewDefaultNotSwallowTouch);
    cell->addChild(item);
    placeByAnchor(item, cell->getContentSize());
    // The item's position is now relative to its cell, so the original position recorded earlier
    // no longer applies.
    item->setOriginalPosition(item->getPosition());
    list_->pushBackCustomItem(cell);
    cells_.emplace_back(cell);
}

void UIListView::insertCustomItem(UIBase* item, int index) {
    if (!list_ || !item)
        return;
    eng::Widget* cell = makeCell(item->getContentSize(), !bListViewDefaultNotSwallowTouch);
    cell->addChild(item);
    const eng::Size& size = cell->getContentSize();
    // An inserted item is centred in its cell whatever its anchor type, unlike one added by
    // pushBackCustomItem.
    item->setPosition(size.width / 2, size.height / 2);
    item->setOriginalPosition(item->getPosition());
    list_->insertCustomItem(cell, index);
    // The index is clamped for cells_: with 4 cells, -3 inserts at the front and 9 at the end.
    const auto at = std::min<std::size_t>(std::size_t(std::max(0, index)), cells_.size());
    cells_.insert(cells_.begin() + long(at), eng::Ptr<eng::Widget>(cell));
}

void UIListView::removeAllItems() {
    if (!list_)
        return;
    list_->removeAllItems();
    // Pool cells are plain children of the list and not items, so they are detached one by one.
    // The vectors still hold references during the loop, which keeps each cell alive until the
    // clears below.
    for (auto* list : {&inUse_, &free_, &preAdded_})
        for (auto& cell : *list)
            cell->removeFromParent();
    cells_.clear();
    inUse_.clear();
    free_.clear();
    preAdded_.clear();
    cellIndex_.clear();
    itemAt_.clear();
}

void UIListView::onChildCreateComplete() {
    UIBase::onChildCreateComplete();
    // The elements placed inside the list in the layout become its first items, in layout order; they stay this
    // element's children by name.
    for (UIBase* child : getElementChildren()) {
        // Skips children that no longer sit directly under this element, such as those already
        // moved into a cell.
        if (child->getParent() != this)
            continue;
        // Holds a reference while the child has no parent; without it the removal could destroy
        // the child before its cell takes it.
        eng::Ptr<UIBase> keep(child);
        eng::Node::removeChild(child, false);
        pushBackCustomItem(child);
    }
    if (list_)
        list_->forceDoLayout();
}

// The order matters: the window gets the element's size, the list is placed again and its layout
// runs, and the pool container is fitted last because the list's layout would undo its length.
void UIListView::onFormReadyLogic() {
    UIBase::onFormReadyLogic();
    if (!list_)
        return;
    list_->setContentSize(getContentSize());
    setAnchorType(getAnchorType());
    list_->forceDoLayout();
    if (pool_)
        fitPoolContainer(true);
}

void UIListView::setItemMargin(float margin) {
    if (list_)
        list_->setItemsMargin(margin);
}

float UIListView::getItemMargin() const {
    return list_ ? list_->getItemsMargin() : 0.0f;
}

void UIListView::setBounceEnabled(bool on) {
    if (list_)
        list_->setBounceEnabled(on);
}

void UIListView::addEventListener(eng::ScrollView::EventCallback callback) {
    if (list_)
        list_->addEventListener(std::move(callback));
}

void UIListView::jumpToPercent(float percent) {
    if (!list_)
        return;
    if (vertical())
        list_->jumpToPercentVertical(percent);
    else
        list_->jumpToPercentHorizontal(percent);
}

void UIListView::scrollToPercent(float percent, float seconds, bool attenuated) {
    if (!list_)
        return;
    if (vertical())
        list_->scrollToPercentVertical(percent, seconds, attenuated);
    else
        list_->scrollToPercentHorizontal(percent, seconds, attenuated);
}

void UIListView::jumpToItem(int index, const eng::Vec2& positionRatioInView, const eng::Vec2& itemAnchor) {
    if (list_)
        list_->jumpToItem(index, positionRatioInView, itemAnchor);
}

void UIListView::scrollToItem(int index, float seconds, const eng::Vec2& itemAnchor) {
    // The anchor serves as both the point in the view and the point on the item, so the default
    // (0.5, 0.5) brings the item's centre to the middle of the window.
    if (list_)
        list_->scrollToItem(index, itemAnchor, itemAnchor, seconds);
}

float UIListView::getCurrentScrollPercent() const {
    if (!list_)
        return 0;
    return vertical() ? list_->getScrolledPercentVertical() : list_->getScrolledPercentHorizontal();
}

eng::Node* UIListView::getInnerContainer() const {
    return list_ ? list_->getInnerContainer() : nullptr;
}

// The length of the inner container along the scroll direction, not of the window. In pool mode it
// covers all rows with their margins and is at least as long as the window.
float UIListView::getLengthOfListview() const {
    if (!list_)
        return 0;
    const eng::Size& inner = list_->getInnerContainerSize();
    return vertical() ? inner.height : inner.width;
}

} // namespace zq
