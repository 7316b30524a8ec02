/*
 * Splits the member names from the control data, then binds the boxes one engine tick later. From
 * then on a change reported by one box passes through the handler added in bindMembers, which sets
 * the whole group and then calls onMemberChecked. Boxes are looked up by name at each use and no
 * pointers are kept, so a member that is missing is skipped.
 */
#include "Classes/zormCore/component/ui/widget/UICheckBoxGroup.h"

#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"

namespace zq {

namespace schema = ui_schema::UICheckBoxGroup;

namespace {

// Empty pieces are kept, so positions stay true to the text: "a||b" gives "a", "", "b", and "a|"
// gives "a" and "". Empty text gives no names at all.
std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t bar = text.find('|', start);
        out.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return out;
}

} // namespace

bool UICheckBoxGroup::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIAniBox::initWith(form, element, data))
        return false;
    members_ = splitNames(widget::ControlReader(data).text(schema::kMembers));
    // The watch stops the queued call from touching a group destroyed before the tick.
    Tools::pushFunctionToPlimoThread([this, watch = watch()] {
        if (watch.alive())
            bindMembers();
    });
    return true;
}

UICheckBox* UICheckBoxGroup::getMember(int index) {
    if (index < 0 || index >= int(members_.size()))
        return nullptr;
    return getChildByName<UICheckBox>(members_[std::size_t(index)]);
}

int UICheckBoxGroup::indexOf(const std::string& member) const {
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (members_[i] == member)
            return int(i);
    return -1;
}

int UICheckBoxGroup::getCheckedIndex() {
    for (int i = 0; i < int(members_.size()); ++i)
        if (UICheckBox* box = getMember(i); box && box->isChecked())
            return i;
    return -1;
}

void UICheckBoxGroup::bindMembers() {
    if (bound_)
        return;
    // Set before the loop, because a second pass would add a second handler to each box.
    bound_ = true;
    for (int i = 0; i < int(members_.size()); ++i) {
        UICheckBox* box = getMember(i);
        if (!box)
            continue;
        box->setCheckMode(int(UICheckBox::CheckMode::Radio));
        // Unchecks are ignored, since the box being checked settles the others. The setter used
        // below is silent, so this handler does not call itself again through them.
        box->checkedChangedDelegate += [this, i, watch = watch()](UICheckBox*, bool checked) {
            if (!watch.alive() || !checked)
                return;
            for (int j = 0; j < int(members_.size()); ++j)
                if (UICheckBox* other = getMember(j))
                    other->setCheckedWithoutChangeCallFunc(j == i);
            onMemberChecked(i);
        };
    }
}

} // namespace zq
