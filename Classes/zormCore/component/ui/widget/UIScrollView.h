#pragma once
// A plain scroll container for code (no control type): its items are placed one after another along its direction,
// in lines of a number of items, centred across the line, `spacing` apart; the inner container grows to hold them.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "engine/widget/ScrollView.h"

#include <vector>

namespace zq {

class UIScrollView : public UIBase {
public:
    static UIScrollView* create(const eng::Size& size, eng::ScrollDirection direction);
    bool initWith(const eng::Size& size, eng::ScrollDirection direction);

    void addItem(eng::Node* item);
    void removeItem(eng::Node* item);
    void removeAllItems();
    const std::vector<eng::Ptr<eng::Node>>& getItems() const { return items_; }
    void setSpacing(float spacing);
    void setItemsPerLine(int count);
    eng::ScrollView* getScrollView() const { return view_.get(); }
    void doLayout();

private:
    eng::Ptr<eng::ScrollView> view_;
    std::vector<eng::Ptr<eng::Node>> items_;
    float spacing_ = 0;
    int perLine_ = 1;
};

} // namespace zq
