/*
 * Wraps an engine scroll view and arranges its items in lines along the scroll direction. Adding
 * or removing items, and changing the spacing or the number per line, each recompute the whole
 * arrangement through doLayout. The item list holds its own references beside the view's children,
 * and its order decides the places.
 */
#include "Classes/zormCore/component/ui/widget/UIScrollView.h"

#include <algorithm>

namespace zq {

// Returns an autoreleased view, or null when initWith fails; a caller that wants to keep it must
// add it to a parent or retain it.
UIScrollView* UIScrollView::create(const eng::Size& size, eng::ScrollDirection direction) {
    auto* view = new UIScrollView();
    if (!view->initWith(size, direction)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool UIScrollView::initWith(const eng::Size& size, eng::ScrollDirection direction) {
    if (!UIBase::init())
        return false;
    setContentSize(size);
    view_ = eng::ScrollView::create();
    view_->setDirection(direction);
    view_->setContentSize(size);
    view_->setBounceEnabled(true);
    view_->setInertiaScrollEnabled(true);
    view_->setTouchEnabled(true);
    // The element's origin is its centre, so the view is moved back by half its size to cover the
    // element.
    view_->setPosition(-size.width / 2, -size.height / 2);
    addChild(view_.get());
    return true;
}

void UIScrollView::addItem(eng::Node* item) {
    if (!item)
        return;
    items_.emplace_back(item);
    view_->addChild(item);
    doLayout();
}

// A null item removes nothing and only lays the rest out again.
void UIScrollView::removeItem(eng::Node* item) {
    std::erase_if(items_, [item](const eng::Ptr<eng::Node>& p) { return p.get() == item; });
    if (item)
        item->removeFromParent();
    doLayout();
}

void UIScrollView::removeAllItems() {
    for (auto& item : items_)
        item->removeFromParent();
    items_.clear();
    doLayout();
}

void UIScrollView::setSpacing(float spacing) {
    spacing_ = spacing;
    doLayout();
}

void UIScrollView::setItemsPerLine(int count) {
    // doLayout divides by this count, so zero and negative counts become 1.
    perLine_ = std::max(1, count);
    doLayout();
}

// Works in two passes: first the depth of each line, then the positions. Scrolling vertically with
// two per line, spacing 10 and heights 30, 50 and 40, the depths are 50 and 40, the total is 100,
// and the line middles lie 25 and 80 from the top. Item sizes are read afresh here, so call it
// again after an item changes size.
void UIScrollView::doLayout() {
    const bool vertical = view_->getDirection() != eng::ScrollDirection::Horizontal;
    const eng::Size& size = getContentSize();
    // Lines run across the direction; each line is as deep as its deepest item.
    std::vector<float> depth;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const eng::Size s = items_[i]->getBoundingBox().size;
        const std::size_t line = i / std::size_t(perLine_);
        // The index rises by one, so a new line is at most one past the end and a single push is
        // enough.
        if (depth.size() <= line)
            depth.push_back(0);
        depth[line] = std::max(depth[line], vertical ? s.height : s.width);
    }
    float total = 0;
    for (float d : depth)
        total += d;
    total += spacing_ * float(depth.empty() ? 0 : depth.size() - 1);
    view_->setInnerContainerSize(vertical ? eng::Size(size.width, total) : eng::Size(total, size.height));
    // The size is read back so that the positions follow what the view actually holds, not what
    // was asked for.
    const eng::Size inner = view_->getInnerContainerSize();
    float along = 0;
    for (std::size_t line = 0; line < depth.size(); ++line) {
        const std::size_t first = line * std::size_t(perLine_);
        const std::size_t count = std::min(items_.size() - first, std::size_t(perLine_));
        const float across = vertical ? inner.width : inner.height;
        for (std::size_t k = 0; k < count; ++k) {
            eng::Node* item = items_[first + k].get();
            // Elements stand on their centre already; other nodes are centred by their anchor.
            if (!dynamic_cast<UIBase*>(item))
                item->setAnchorPoint({0.5f, 0.5f});
            // The slots divide the line by its own count, so a short last line is centred: across
            // 300, two items stand at 75 and 225, a single one at 150.
            const float slot = across / float(count) * (float(k) + 0.5f);
            const float mid = along + depth[line] / 2;
            // Heights count upwards from the bottom, so a vertical view subtracts from the inner
            // height to put the first line on top.
            item->setPosition(vertical ? eng::Vec2(slot, inner.height - mid) : eng::Vec2(mid, slot));
        }
        along += depth[line] + spacing_;
    }
}

} // namespace zq
