/*
 * Keeps an ordered list of items alongside the children of the scroll view's inner container, and
 * positions them in a single pass. Changes only mark the layout dirty; doLayout runs from update,
 * or earlier from a query that needs current positions. Finding and reaching items share one idea:
 * a point in the item is matched to a point in the view. The magnet combines both, choosing the
 * nearest item after a drag and scrolling to it once any glide has ended.
 */
#include "engine/widget/ListView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {
// Absolute scale, because a mirrored item has a negative one but still takes up room: 100 wide at
// scale -0.5 occupies 50.
Size itemSize(const Node* item) {
    const Size& s = item->getContentSize();
    return {s.width * std::abs(item->getScaleX()), s.height * std::abs(item->getScaleY())};
}

// Places the item so that the lower-left corner of its room is at `corner`.
void placeItem(Node* item, Vec2 corner, Size size) {
    // A node's position is where its anchor lies, so the anchor's share of the size is added: an
    // 80 by 40 item with a centred anchor and its corner at (10, 100) is positioned at (50, 120).
    Vec2 anchor = item->isIgnoreAnchorPointForPosition() ? Vec2(0, 0) : item->getAnchorPoint();
    item->setPosition(corner + anchor * Vec2(size.width, size.height));
}

// Gives one ratio used both in the view and in the item. BothEnd means the top in a vertical list
// and the left in a horizontal one; startMagneticScroll masks out the other axis.
Vec2 magneticAnchor(ListView::MagneticType type) {
    using M = ListView::MagneticType;
    switch (type) {
    case M::Center: return {0.5f, 0.5f};
    case M::BothEnd: return {0, 1};
    case M::Left: return {0, 0.5f};
    case M::Right: return {1, 0.5f};
    case M::Top: return {0.5f, 1};
    case M::Bottom: return {0.5f, 0};
    case M::None: break;
    }
    return {0.5f, 0.5f};
}
} // namespace

bool ListView::init() {
    return ScrollView::init();
}

void ListView::setDirection(ScrollDirection direction) {
    ScrollView::setDirection(direction);
    requestDoLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    requestDoLayout();
}

void ListView::update(float dt) {
    // Layout comes first so that the scroll step works with the current inner size.
    if (layoutDirty_)
        doLayout();
    ScrollView::update(dt);
}

// --- items -------------------------------------------------------------------------------------------------------

void ListView::addItem(Node* item, long index) {
    // An item that already has a parent is ignored, so adding the same item twice has no effect. A
    // negative index inserts at the front, one past the end appends.
    if (!item || item->getParent())
        return;
    long at = std::clamp(index, 0L, static_cast<long>(items_.size()));
    items_.insert(items_.begin() + at, Ptr<Node>(item));
    inner_->addChild(item);
    requestDoLayout();
}

void ListView::pushBackCustomItem(Node* item) {
    addItem(item, static_cast<long>(items_.size()));
}

void ListView::insertCustomItem(Node* item, long index) {
    addItem(item, index);
}

void ListView::removeItem(long index) {
    if (index < 0 || index >= static_cast<long>(items_.size()))
        return;
    // This reference keeps the item alive after the erase, which may have dropped the last other
    // one. The parent check below covers an item that was already moved elsewhere.
    Ptr<Node> item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    if (item->getParent() == inner_.get())
        inner_->removeChild(item.get(), true);
    requestDoLayout();
}

void ListView::removeLastItem() {
    // On an empty list this passes -1, which removeItem ignores.
    removeItem(static_cast<long>(items_.size()) - 1);
}

void ListView::removeAllItems() {
    // The list is emptied before any child is removed, so code run by a removal sees no items, and
    // changes it makes to items_ cannot disturb this loop.
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items)
        if (item->getParent() == inner_.get())
            inner_->removeChild(item.get(), true);
    requestDoLayout();
}

Node* ListView::getItem(long index) const {
    if (index < 0 || index >= static_cast<long>(items_.size()))
        return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

long ListView::getIndex(const Node* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return static_cast<long>(i);
    return -1;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    requestDoLayout();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    requestDoLayout();
}

// --- layout ------------------------------------------------------------------------------------------------------

void ListView::forceDoLayout() {
    layoutDirty_ = true;
    doLayout();
}

void ListView::doLayout() {
    if (!layoutDirty_)
        return;
    // Cleared before the work, so a request raised during the pass survives and is served later.
    layoutDirty_ = false;
    // Items taken out of the list by other means are forgotten.
    std::erase_if(items_, [this](const Ptr<Node>& item) { return item->getParent() != inner_.get(); });
    // Margins lie only between items: three items 40 high with a margin of 10 need 120 + 20 = 140.
    // The empty check keeps the unsigned size() - 1 from wrapping.
    float total = 0;
    for (auto& item : items_) {
        Size s = itemSize(item.get());
        total += vertical() ? s.height : s.width;
    }
    if (!items_.empty())
        total += margin_ * static_cast<float>(items_.size() - 1);
    if (vertical())
        setInnerContainerSize({contentSize_.width, total});
    else
        setInnerContainerSize({total, contentSize_.height});

    const Size& inner = getInnerContainerSize();
    // Y grows upwards, so a vertical list starts at the top and works down. With an inner height
    // of 140, the three items above get their lower edges at 100, 50 and 0. A horizontal list
    // starts at 0 and moves right.
    float cursor = vertical() ? inner.height : 0;
    for (auto& item : items_) {
        Size s = itemSize(item.get());
        Vec2 corner;
        if (vertical()) {
            cursor -= s.height;
            // A gravity meant for the other axis falls through to centring, here and in the
            // horizontal branch.
            float x = gravity_ == Gravity::Left    ? 0
                      : gravity_ == Gravity::Right ? inner.width - s.width
                                                   : (inner.width - s.width) / 2;
            corner = {x, cursor};
            cursor -= margin_;
        } else {
            float y = gravity_ == Gravity::Top      ? inner.height - s.height
                      : gravity_ == Gravity::Bottom ? 0
                                                    : (inner.height - s.height) / 2;
            corner = {cursor, y};
            cursor += s.width + margin_;
        }
        placeItem(item.get(), corner, s);
    }
}

// --- finding and reaching items ----------------------------------------------------------------------------------

Vec2 ListView::itemDestination(Node* item, const Vec2& ratio, const Vec2& itemAnchor) const {
    Rect box = item->getBoundingBox();
    Vec2 point = box.origin + itemAnchor * Vec2(box.size.width, box.size.height);
    return ratio * Vec2(contentSize_.width, contentSize_.height) - point;
}

void ListView::jumpToItem(long index, const Vec2& ratio, const Vec2& itemAnchor) {
    // Lays out first so that an item just added has its proper position. An index out of range
    // moves nothing.
    doLayout();
    if (Node* item = getItem(index))
        jumpToDestination(itemDestination(item, ratio, itemAnchor));
}

void ListView::scrollToItem(long index, const Vec2& ratio, const Vec2& itemAnchor, float seconds) {
    doLayout();
    if (Node* item = getItem(index))
        scrollToDestination(itemDestination(item, ratio, itemAnchor), seconds, true);
}

Node* ListView::getClosestItemToPosition(const Vec2& target, const Vec2& itemAnchor) {
    doLayout();
    // Linear on purpose: recycled items are not kept in position order.
    Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // Item boxes are relative to the container, so its position is added to get view coordinates.
    Vec2 offset = getInnerContainerPosition();
    for (auto& item : items_) {
        Rect box = item->getBoundingBox();
        Vec2 point = offset + box.origin + itemAnchor * Vec2(box.size.width, box.size.height);
        Vec2 d = point - target;
        // Squared distances order the same way as real ones, so no square root is needed. The
        // strict comparison lets the earlier item win a tie.
        float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = item.get();
        }
    }
    return best;
}

Node* ListView::getClosestItemToPositionInCurrentView(const Vec2& ratio, const Vec2& itemAnchor) {
    return getClosestItemToPosition(ratio * Vec2(contentSize_.width, contentSize_.height), itemAnchor);
}

// Judges by item centres, not by visibility: with the view's top edge at 200, an item centred at
// 230 loses to one at 190. The four getters below work the same way from their own points.
Node* ListView::getTopmostItemInCurrentView() {
    return getClosestItemToPositionInCurrentView({0.5f, 1}, {0.5f, 0.5f});
}
Node* ListView::getBottommostItemInCurrentView() {
    return getClosestItemToPositionInCurrentView({0.5f, 0}, {0.5f, 0.5f});
}
Node* ListView::getLeftmostItemInCurrentView() {
    return getClosestItemToPositionInCurrentView({0, 0.5f}, {0.5f, 0.5f});
}
Node* ListView::getRightmostItemInCurrentView() {
    return getClosestItemToPositionInCurrentView({1, 0.5f}, {0.5f, 0.5f});
}
Node* ListView::getCenterItemInCurrentView() {
    return getClosestItemToPositionInCurrentView({0.5f, 0.5f}, {0.5f, 0.5f});
}

// --- magnet ------------------------------------------------------------------------------------------------------

void ListView::handlePressLogic(Touch* touch) {
    // A new press cancels a pending snap, so it cannot start under the finger.
    magnetAfterGlide_ = false;
    ScrollView::handlePressLogic(touch);
}

void ListView::handleReleaseLogic(Touch* touch) {
    // The base class must go first, since its release handling decides whether an auto scroll is
    // running.
    ScrollView::handleReleaseLogic(touch);
    if (magnetic_ == MagneticType::None)
        return;
    // A glide or a bounce runs first; the magnet takes over when it has come to rest.
    if (isAutoScrolling())
        magnetAfterGlide_ = true;
    else
        startMagneticScroll();
}

void ListView::onAutoScrollEnded() {
    if (!magnetAfterGlide_)
        return;
    // Cleared before the snap starts, so the end of the magnetic scroll does not trigger another.
    // Scrolls that no drag led to leave the flag unset and do not snap.
    magnetAfterGlide_ = false;
    startMagneticScroll();
}

void ListView::startMagneticScroll() {
    if (magnetic_ == MagneticType::None || items_.empty())
        return;
    Vec2 anchor = magneticAnchor(magnetic_);
    Node* item = getClosestItemToPositionInCurrentView(anchor, anchor);
    if (!item)
        return;
    // Only the masked axis moves. With a mask of (0, 1), a destination of (20, -80) and the
    // container at (0, -50), the result is (0, -80).
    Vec2 dest = itemDestination(item, anchor, anchor) * directionMask() +
                getInnerContainerPosition() * (Vec2(1, 1) - directionMask());
    if (!magneticOutOfBoundary_)
        dest = clampToRange(dest);
    // An item already in place starts no scroll.
    if (dest != getInnerContainerPosition())
        startEasedScroll(dest, kMagneticScrollSeconds, true);
}

} // namespace eng
