/*
 * Keeps an ordered list of items and recomputes all their positions from it whenever the list
 * changes, unless automatic layout is off. Children from the layout enter the list first, and code
 * can then add or remove more. doLayout works in two passes: it breaks the items into rows while
 * measuring them, then places the rows from the top down around the panel's centre.
 */
#include "Classes/zormCore/component/ui/widget/UIFlowLayoutPanel.h"

#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"

#include <algorithm>

namespace zq {

namespace schema = ui_schema::UIFlowLayoutPanel;

bool UIFlowLayoutPanel::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    widget::applyPrefix(this, in, -1, schema::kEnter, schema::kOut);
    spacingX_ = in.decimal(schema::kSpacingX);
    spacingY_ = in.decimal(schema::kSpacingY);
    rowAlign_ = static_cast<FlowHorizontalLayoutType>(in.integer(schema::kRowAlign, 0));
    itemAlign_ = static_cast<FlowVerticalLayoutType>(in.integer(schema::kItemAlign, 1));
    // Control data too short to hold this value keeps the default, centre.
    if (in.count() > schema::kBlockAlign)
        blockAlign_ = static_cast<FlowVerticalLayoutType>(in.integer(schema::kBlockAlign, 1));
    return true;
}

void UIFlowLayoutPanel::onChildCreateComplete() {
    UIBase::onChildCreateComplete();
    for (UIBase* child : getElementChildren()) {
        // doLayout computes centre points, so each item must be anchored at its centre.
        child->setAnchorType(Centre);
        items_.emplace_back(child);
    }
    if (autoLayout_)
        doLayout();
}

// Lays out once more, with the sizes the items have by now.
void UIFlowLayoutPanel::onFormReadyLogic() {
    UIBase::onFormReadyLogic();
    if (autoLayout_)
        doLayout();
}

void UIFlowLayoutPanel::pushBack(UIBase* item) {
    if (!item)
        return;
    item->setAnchorType(Centre);
    // An item that already has a parent stays under it and is only listed here. It should not be
    // in the list already, or it would take up a second place.
    if (!item->getParent())
        addElement(item);
    items_.emplace_back(item);
    if (autoLayout_)
        doLayout();
}

void UIFlowLayoutPanel::remove(UIBase* item) {
    auto it = std::find_if(items_.begin(), items_.end(), [item](const eng::Ptr<UIBase>& p) { return p.get() == item; });
    if (it != items_.end())
        remove(int(it - items_.begin()));
}

void UIFlowLayoutPanel::remove(int index) {
    if (index < 0 || index >= int(items_.size()))
        return;
    // This copy, captured by the queued call, keeps the item alive after it leaves the list. The
    // layout below closes the gap at once, before the item has left the scene.
    eng::Ptr<UIBase> item = items_[std::size_t(index)];
    items_.erase(items_.begin() + index);
    Tools::pushFunctionToPlimoThread([item] { item->removeFromParent(); });
    if (autoLayout_)
        doLayout();
}

// Each queued call holds its own reference, so clearing the list is possible right away. The panel
// keeps its present size.
void UIFlowLayoutPanel::removeAll() {
    for (auto& item : items_)
        Tools::pushFunctionToPlimoThread([item] { item->removeFromParent(); });
    items_.clear();
}

void UIFlowLayoutPanel::doLayout() {
    const float W = getContentSize().width, H = getContentSize().height;
    struct Row {
        std::vector<UIBase*> items;
        float width = 0, height = 0;
    };
    std::vector<Row> rows;
    Row current;
    float running = 0;
    auto close = [&] {
        // `running` has a spacing after every item, so the last one is taken off. With width 100,
        // spacing 10 and items 40 wide, two items bring it to 100, a third does not fit, and the
        // row is 90 wide.
        current.width = running - spacingX_;
        rows.push_back(current);
        current = Row();
        running = 0;
    };
    for (auto& ptr : items_) {
        UIBase* item = ptr.get();
        const eng::Size size = item->getContentSize();
        // The check for an empty row lets an item wider than the panel have a row to itself
        // instead of closing an empty one.
        if (!current.items.empty() && running + size.width > W)
            close();
        current.items.push_back(item);
        running += size.width + spacingX_;
        current.height = std::max(current.height, size.height);
    }
    if (!current.items.empty())
        close();
    // Two rows 30 high with spacing 10 give 40 + 20 = 60.
    float block = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        block += i + 1 < rows.size() ? rows[i].height + spacingY_ : rows[i].height - spacingY_;
    // The upper edge of the first row, with y growing upwards from the centre. For H = 200 and a
    // block of 60 it is 100 at the top, 30 centred and -40 at the bottom.
    float top = H / 2;
    if (blockAlign_ == FlowVerticalLayoutType::Centre)
        top = H / 2 - (H - block) / 2;
    else if (blockAlign_ == FlowVerticalLayoutType::Bottom)
        top = H / 2 - (H - block);
    for (const Row& row : rows) {
        float left = -W / 2;
        if (rowAlign_ == FlowHorizontalLayoutType::Centre)
            left = -row.width / 2;
        else if (rowAlign_ == FlowHorizontalLayoutType::Right)
            left = W / 2 - row.width;
        for (UIBase* item : row.items) {
            const eng::Size size = item->getContentSize();
            float y = top - row.height / 2;
            if (itemAlign_ == FlowVerticalLayoutType::Top)
                y = top - size.height / 2;
            else if (itemAlign_ == FlowVerticalLayoutType::Bottom)
                y = top - row.height + size.height / 2;
            const eng::Vec2 at(left + size.width / 2, y);
            item->setPosition(at);
            item->setOriginalPosition(at);
            left += size.width + spacingX_;
        }
        top -= row.height + spacingY_;
    }
    // Done after placing, so the rows above used the old height. A centred block starts at block /
    // 2 with either height.
    if (block > H)
        setContentSize({W, block});
}

} // namespace zq
