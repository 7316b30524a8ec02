/*
 * Creates entries from layout templates and keeps for each one weak references to its node and its
 * check box. Taps on open boxes and calls from code both end in select, which updates the boxes
 * silently and then reports through onSelect. Locked entries bypass select and report through
 * onLockedTap. initWith must have succeeded before setEntries is called, because the entries go
 * into the strip made there.
 */
#include "Classes/zormCore/component/ui/widget/UIDynamicCheckBoxGroup.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UICheckBox.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIScrollView.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"

namespace zq {

namespace schema = ui_schema::UIDynamicCheckBoxGroup;

namespace {

constexpr int kHorizontal = 2;
// A check mode other than toggle and radio.
constexpr int kNeverByTouch = 2;

// Searches depth first, starting with the element itself, so a template that is itself a check box
// is found as well as one that contains it.
template <class T>
T* findFirst(UIBase* element) {
    if (!element)
        return nullptr;
    if (auto* hit = dynamic_cast<T*>(element))
        return hit;
    for (UIBase* child : element->getElementChildren())
        if (T* hit = findFirst<T>(child))
            return hit;
    return nullptr;
}

} // namespace

bool UIDynamicCheckBoxGroup::initWith(const std::string& form, const std::string& element,
                                      const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    widget::applyPrefix(this, in, schema::kPivot, schema::kEnter, schema::kOut);
    template_ = in.text(schema::kTemplate);
    lockedTemplate_ = in.text(schema::kLockedTemplate);
    // A missing direction means horizontal; a value other than kHorizontal gives a vertical strip.
    const bool horizontal = in.integer(schema::kDirection, kHorizontal) == kHorizontal;
    strip_ = UIScrollView::create(getContentSize(),
                                  horizontal ? eng::ScrollDirection::Horizontal : eng::ScrollDirection::Vertical);
    if (!strip_)
        return false;
    strip_->setSpacing(in.decimal(schema::kSpacing));
    strip_->setPosition(widget::contentCentre(getAnchorType(), getContentSize()));
    addChild(strip_.get());
    return true;
}

// Null for an index out of range, and the weak reference may also be empty once the node is gone.
UIBase* UIDynamicCheckBoxGroup::getEntry(int index) const {
    return index >= 0 && index < int(entries_.size()) ? entries_[std::size_t(index)].node.get() : nullptr;
}

// Clears the selection without calling onSelect, so a caller that wants a first choice must call
// select afterwards.
void UIDynamicCheckBoxGroup::setEntries(const std::vector<std::string>& names, const std::vector<bool>& locked) {
    strip_->removeAllItems();
    entries_.clear();
    selected_ = -1;
    auto& ui = UIManager::getInstance();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Without a locked template the entry is built from the normal one and behaves as open,
        // whatever `locked` says.
        const bool isLocked = i < locked.size() && locked[i] && !lockedTemplate_.empty();
        UIBase* entry = ui.createUIControlByName(getFormName(), isLocked ? lockedTemplate_ : template_);
        if (!entry)
            continue;
        entry->setVisible(true);
        if (auto* label = findFirst<UILabelBase>(entry))
            label->setString(names[i]);
        // Counts the entries made, not the names. If the second of three names yields no element,
        // the third gets index 1; callbacks, getEntry and select all use this number.
        const int index = int(entries_.size());
        UICheckBox* box = findFirst<UICheckBox>(entry);
        if (isLocked) {
            // A locked box still hears taps, to report them, but never changes by them.
            if (box)
                box->setCheckMode(kNeverByTouch);
            // When the locked template holds no check box, the whole entry listens for the tap.
            UIBase* target = box ? static_cast<UIBase*>(box) : entry;
            target->setTouchEndCallback([this, index](UIBase*) {
                if (onLockedTap)
                    onLockedTap(index);
            });
        } else if (box) {
            box->setCheckMode(int(UICheckBox::CheckMode::Radio));
            box->checkedChangedDelegate += [this, index](UICheckBox*, bool checked) {
                if (checked)
                    select(index);
            };
        }
        strip_->addItem(entry);
        entries_.push_back({entry, box, isLocked});
    }
}

// An index out of range or of a locked entry changes nothing and reports nothing. Choosing the
// entry already selected still calls onSelect again. The silent setter keeps the boxes' own
// handlers, which call select, from running in a loop.
void UIDynamicCheckBoxGroup::select(int index) {
    if (index < 0 || index >= int(entries_.size()) || entries_[std::size_t(index)].locked)
        return;
    selected_ = index;
    for (int i = 0; i < int(entries_.size()); ++i)
        if (UICheckBox* box = entries_[std::size_t(i)].box.get())
            box->setCheckedWithoutChangeCallFunc(i == index);
    if (onSelect)
        onSelect(index);
}

} // namespace zq
