// Pool mode of the list: a few recycled cells over a container as long as every row together.

#include "Classes/zormCore/component/ui/widget/UIListView.h"

#include "engine/widget/Widget.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zq {

// Starts from an empty list on each call: earlier items and pool cells are removed, then the
// prototypes are made. The clearing must come before the assignments, since clearDataInPoolMode
// sets the counts back to zero. No row is filled here; the next update hands out the cells.
void UIListView::setUseItemPoolMode(bool use, bool grow, int prototypes, int total, CreateFunction create,
                                    RefreshFunction refresh, int preAdded) {
    if (!list_)
        return;
    removeAllItems();
    clearDataInPoolMode();
    pool_ = use;
    grow_ = grow;
    prototypes_ = std::max(0, prototypes);
    total_ = std::max(0, total);
    create_ = std::move(create);
    refresh_ = std::move(refresh);
    list_->setPlainRelease(!use);
    if (create_) {
        for (int i = 0; i < prototypes_; ++i)
            addPrototype();
    }
    // Spare cells need the row size, which the first prototype sets, so this follows the prototype
    // loop and makes none if no prototype came out. A spare holds no item until addPrototype takes
    // it.
    if (cellSize_.width > 0 || cellSize_.height > 0) {
        for (int i = 0; i < preAdded; ++i) {
            eng::Widget* cell = makeCell(cellSize_, false);
            cell->setVisible(false);
            list_->addChild(cell);
            cells_.emplace_back(cell);
            preAdded_.emplace_back(cell);
        }
    }
    // The list's own layout, pending since the items went, would shrink the container back to the window.
    list_->forceDoLayout();
    fitPoolContainer(true);
}

// Makes one item node, puts it in a spare or new cell and adds the hidden cell to free_. Nothing
// is added when create_ gives no node.
void UIListView::addPrototype() {
    eng::Node* node = create_ ? create_() : nullptr;
    if (!node)
        return;
    // The first node fixes the row size for the whole pool; container length, visible range and
    // cell positions are all worked out from it.
    if (cellSize_.width == 0 && cellSize_.height == 0)
        cellSize_ = node->getContentSize();
    eng::Ptr<eng::Widget> cell;
    if (!preAdded_.empty()) {
        cell = preAdded_.back();
        preAdded_.pop_back();
    } else {
        cell = makeCell(node->getContentSize(), false);
        // Cells of a pool are the container's children, not list items: the list's own layout never moves them.
        list_->addChild(cell.get());
        cells_.push_back(cell);
    }
    cell->addChild(node);
    if (auto* element = dynamic_cast<UIBase*>(node)) {
        placeByAnchor(node, cell->getContentSize());
        element->setOriginalPosition(node->getPosition());
    }
    cell->setVisible(false);
    free_.push_back(cell);
}

eng::Node* UIListView::getItemByIndexInPoolMode(int index) const {
    auto it = itemAt_.find(index);
    return it == itemAt_.end() ? nullptr : it->second.get();
}

// Takes every shown cell off its row without filling any. The next update finds all visible rows
// uncovered and calls the refresh function for each row it gives a cell; until then
// getItemByIndexInPoolMode returns null.
void UIListView::forceRefreshInPoolMode() {
    for (auto& cell : inUse_) {
        cell->setVisible(false);
        free_.push_back(cell);
    }
    inUse_.clear();
    cellIndex_.clear();
    itemAt_.clear();
}

void UIListView::clearDataInPoolMode() {
    for (auto* list : {&inUse_, &free_, &preAdded_})
        for (auto& cell : *list)
            cell->removeFromParent();
    // The loop above left the pool cells without a parent, which is how they are told apart here
    // from cells that are still in the list.
    std::erase_if(cells_, [](const eng::Ptr<eng::Widget>& cell) { return cell->getParent() == nullptr; });
    inUse_.clear();
    free_.clear();
    preAdded_.clear();
    cellIndex_.clear();
    itemAt_.clear();
    prototypes_ = 0;
    total_ = 0;
    cellSize_ = eng::Size();
    needsRefresh_ = false;
}

bool UIListView::poolActive() const {
    // With grow_ set the pool may start with no prototype: visibleRange then asks for one row and
    // update makes the first cell.
    return pool_ && create_ && (prototypes_ > 0 || grow_) && list_ &&
           (list_->getDirection() == eng::ScrollDirection::Vertical ||
            list_->getDirection() == eng::ScrollDirection::Horizontal);
}

float UIListView::cellExtent() const {
    return vertical() ? cellSize_.height : cellSize_.width;
}

float UIListView::poolLength() const {
    if (total_ <= 0)
        return 0;
    // Margins lie between rows, so there is one fewer than rows: 10 rows of 80 with a margin of 5
    // make 800 + 45 = 845.
    return float(total_) * cellExtent() + getItemMargin() * float(total_ - 1);
}

void UIListView::fitPoolContainer(bool toStart) {
    const eng::Size& own = getContentSize();
    // The container is never shorter than the window, even with few rows or none.
    const float length = std::max(poolLength(), vertical() ? own.height : own.width);
    const eng::Size inner = list_->getInnerContainerSize();
    list_->setInnerContainerSize(vertical() ? eng::Size(inner.width, length) : eng::Size(length, inner.height));
    if (!toStart)
        return;
    // With y going up, the first row is at the container's top end. A container of 845 in a window
    // of 300 goes to y = -545, which lines up the two top edges.
    if (vertical())
        list_->setInnerContainerPosition({0, own.height - length});
    else
        list_->setInnerContainerPosition({0, 0});
}

// Rows whose spans hold the start and the end of the window: measured from the top of a vertical container, from
// the left of a horizontal one. A point on the line between two rows belongs to the earlier one.
std::pair<int, int> UIListView::visibleRange() const {
    const float step = cellExtent() + getItemMargin();
    if (total_ <= 0)
        return {0, -1};
    // Before the first prototype there is no row size: the first row is what must be covered.
    if (step <= 0)
        return {0, 0};
    const eng::Vec2 at = list_->getInnerContainerPosition();
    const eng::Size& inner = list_->getInnerContainerSize();
    float start, end;
    if (vertical()) {
        end = inner.height + at.y;
        start = end - getContentSize().height;
    } else {
        start = -at.x;
        end = start + getContentSize().width;
    }
    // With a step of 85, a container of 845 at y = -445 and a window of 300, the window runs from
    // 100 to 400, giving rows 1 to 4. Offset 85 gives row 0, and the clamp holds the result within
    // the rows when the list is pulled past either end.
    auto row = [&](float offset) { return std::clamp(int(std::ceil(offset / step)) - 1, 0, total_ - 1); };
    return {row(std::max(0.0f, start)), row(std::max(0.0f, end))};
}

// Rows are counted down from the top of a vertical container: with 10 rows of 80 and no margin,
// row 0 sits at y = 720 and row 9 at 0. Across the scroll direction the cell is centred.
void UIListView::placeCell(eng::Widget* cell, int index) {
    const float step = cellExtent() + getItemMargin();
    const eng::Size& inner = list_->getInnerContainerSize();
    const eng::Size& size = cell->getContentSize();
    if (vertical())
        cell->setPosition((inner.width - size.width) / 2, inner.height - step * float(index + 1));
    else
        cell->setPosition(step * float(index), (inner.height - size.height) / 2);
}

// Runs each frame in three stages: add a cell if the window shows more rows than there are
// prototypes, correct the container's length, then move cells from rows that left the window to
// rows that entered it. A change in either of the first two releases all cells and ends the frame,
// so the rows are filled on the next one.
void UIListView::update(float) {
    if (!poolActive())
        return;
    auto [first, last] = visibleRange();
    // One cell is added per frame. With 4 prototypes and 6 visible rows, two frames add cells and
    // the third fills the rows.
    if (last - first + 1 > prototypes_ && create_) {
        const eng::Vec2 at = list_->getInnerContainerPosition();
        ++prototypes_;
        addPrototype();
        // Puts the scroll position back, so that adding a cell does not move what the player sees.
        list_->setInnerContainerPosition(at);
        needsRefresh_ = true;
    }
    const eng::Size& own = getContentSize();
    const eng::Size inner = list_->getInnerContainerSize();
    const float want = std::max(poolLength(), vertical() ? own.height : own.width);
    if ((vertical() ? inner.height : inner.width) != want) {
        // The rows in view stay in view: the container keeps its top edge (its left edge when horizontal).
        list_->setInnerContainerSize(vertical() ? eng::Size(inner.width, want) : eng::Size(want, inner.height));
        needsRefresh_ = true;
    }
    if (needsRefresh_) {
        needsRefresh_ = false;
        forceRefreshInPoolMode();
        return;
    }
    // Starts as all visible rows and loses each one that already has a cell. Going from rows 0 to
    // 3 to rows 1 to 4, the cell of row 0 is freed and just row 4 remains.
    std::set<int> wanted;
    for (int i = first; i <= last; ++i)
        wanted.insert(i);
    std::vector<eng::Ptr<eng::Widget>> kept;
    for (auto& cell : inUse_) {
        auto it = cellIndex_.find(cell.get());
        if (it != cellIndex_.end() && wanted.erase(it->second)) {
            // A cell whose row stays in view keeps its place and is not refreshed, so changed data
            // needs forceRefreshInPoolMode to show.
            kept.push_back(cell);
            continue;
        }
        if (it != cellIndex_.end()) {
            itemAt_.erase(it->second);
            cellIndex_.erase(it);
        }
        cell->setVisible(false);
        free_.push_back(cell);
    }
    inUse_ = std::move(kept);
    // Rows are served from the highest down, and if free_ runs out the lowest ones stay uncovered
    // for this frame.
    for (auto index = wanted.rbegin(); index != wanted.rend() && !free_.empty(); ++index) {
        eng::Ptr<eng::Widget> cell = free_.back();
        free_.pop_back();
        inUse_.push_back(cell);
        cellIndex_[cell.get()] = *index;
        placeCell(cell.get(), *index);
        cell->setVisible(true);
        if (refresh_ && !cell->getChildren().empty()) {
            // The item is the cell's first child, put there by addPrototype.
            eng::Node* item = cell->getChildren().front();
            // Recorded before the refresh call, so the callback can already find its own row
            // through getItemByIndexInPoolMode.
            itemAt_[*index] = item;
            // The copy keeps the running function alive if the callback sets up the pool again and
            // so replaces refresh_.
            auto fn = refresh_;
            fn(item, *index);
        }
    }
}

} // namespace zq
