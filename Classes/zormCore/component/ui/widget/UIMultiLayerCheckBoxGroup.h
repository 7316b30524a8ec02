#pragma once
// The tab group (control type 7): each member check box names a page form; checking a box shows its page and
// puts the previous one away, kept (its out action runs and it drops below the group) or destroyed. Pages are built
// on first use, as elements of the group, so they move with it. Only the shown page animates when the whole form
// enters again: the others are on the manager's skip list.

#include "Classes/zormCore/component/ui/widget/UICheckBoxGroup.h"

namespace zq {

class UIMultiLayerCheckBoxGroup : public UICheckBoxGroup {
public:
    static constexpr int kShownPageZ = 1;
    static constexpr int kPutAwayPageZ = -1;

    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data) override;

    void setCurrentLayer(int index);
    void setCurrentLayerByCheckBoxName(const std::string& member);
    int getCurrentLayer() const { return current_; }
    // The page of a member, once built; null before.
    UIBase* getPage(int index) const;
    const std::vector<std::string>& getPageNames() const { return pageNames_; }

    void onExit() override;

protected:
    void onMemberChecked(int index) override { setCurrentLayer(index); }

private:
    std::vector<std::string> pageNames_;
    std::vector<eng::Weak<UIBase>> pages_;
    bool keepPages_ = true;
    int current_ = -1;
};

} // namespace zq
