#pragma once
// The radio group (control type 6): the check boxes named in its control data ("a|b|c", each name's position is its
// index) act as one choice. On the engine tick after the group is built it finds them among its elements, makes
// each radio style, and has a change of one set all of them silently: the changed one checked, the others not.

#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UICheckBox.h"

#include <string>
#include <vector>

namespace zq {

class UICheckBoxGroup : public UIAniBox {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data) override;

    const std::vector<std::string>& getMemberNames() const { return members_; }
    // The member box by index; null when out of range or not there.
    UICheckBox* getMember(int index);
    // -1 when the name is no member.
    int indexOf(const std::string& member) const;
    // The checked member, -1 when none.
    int getCheckedIndex();
    bool isBound() const { return bound_; }

protected:
    // Called (after the group's own handling) when member `index` was checked by a change that was not silent.
    virtual void onMemberChecked(int index) {}
    void bindMembers();

    std::vector<std::string> members_;
    bool bound_ = false;
};

} // namespace zq
