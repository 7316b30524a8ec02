#pragma once
// The flow panel (control type 15): places its items in rows, like words in a paragraph. An item joins the row while
// it fits the panel's width; rows are aligned left, centre or right, items in a row top, middle or bottom, and the
// block of rows top, middle or bottom in the panel. The block counts one vertical spacing fewer than its rows and
// gaps add up to (a layout rule kept as it is). A block taller than the panel makes the panel taller, never shorter.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

#include <vector>

namespace zq {

class UIFlowLayoutPanel : public UIBase {
public:
    enum class FlowHorizontalLayoutType : int { Left = 0, Centre = 1, Right = 2 };
    enum class FlowVerticalLayoutType : int { Top = 0, Centre = 1, Bottom = 2 };

    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);

    void pushBack(UIBase* item);
    // Out of the list now, out of the scene at the next tick.
    void remove(UIBase* item);
    void remove(int index);
    void removeAll();
    void doLayout();
    void setAutoLayout(bool on) { autoLayout_ = on; }
    const std::vector<eng::Ptr<UIBase>>& getItems() const { return items_; }

    void onChildCreateComplete() override;
    void onFormReadyLogic() override;

private:
    std::vector<eng::Ptr<UIBase>> items_;
    float spacingX_ = 0, spacingY_ = 0;
    FlowHorizontalLayoutType rowAlign_ = FlowHorizontalLayoutType::Left;
    FlowVerticalLayoutType itemAlign_ = FlowVerticalLayoutType::Centre;
    FlowVerticalLayoutType blockAlign_ = FlowVerticalLayoutType::Centre;
    bool autoLayout_ = true;
};

} // namespace zq
