#pragma once
// The check-box strip (control type 23): built by code from a list of names, one entry per name made from the
// layout's template element (or its locked template, for entries not yet open), in a strip that scrolls along its
// direction. Open entries act as one radio choice; a tap on a locked one is reported instead.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

#include <functional>
#include <vector>

namespace zq {

class UICheckBox;
class UIScrollView;

class UIDynamicCheckBoxGroup : public UIBase {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);

    // Replaces the entries; `locked` may be shorter than `names` (the rest are open).
    void setEntries(const std::vector<std::string>& names, const std::vector<bool>& locked = {});
    void select(int index);
    int getSelected() const { return selected_; }
    int getEntryCount() const { return static_cast<int>(entries_.size()); }
    UIBase* getEntry(int index) const;
    UIScrollView* getScrollView() const { return strip_.get(); }

    std::function<void(int)> onSelect;
    std::function<void(int)> onLockedTap;

private:
    struct Entry {
        eng::Weak<UIBase> node;
        eng::Weak<UICheckBox> box;
        bool locked = false;
    };
    std::string template_, lockedTemplate_;
    eng::Ptr<UIScrollView> strip_;
    std::vector<Entry> entries_;
    int selected_ = -1;
};

} // namespace zq
