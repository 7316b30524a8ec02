/*
 * Keeps one page form per member check box and switches between them by index. initWith splits the
 * layout text into page names, and the weak page list runs parallel to that list, so an index
 * means the same member, name and page throughout. Checking a box arrives at setCurrentLayer,
 * which puts the old page away, updates the skip list, builds or reuses the new page and then sets
 * the boxes. Leaving the scene empties the list again.
 */
#include "Classes/zormCore/component/ui/widget/UIMultiLayerCheckBoxGroup.h"

#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"

namespace zq {

namespace schema = ui_schema::UIMultiLayerCheckBoxGroup;

bool UIMultiLayerCheckBoxGroup::initWith(const std::string& form, const std::string& element,
                                         const UISourceControlData& data) {
    if (!UICheckBoxGroup::initWith(form, element, data))
        return false;
    widget::ControlReader in(data);
    const std::string pages = in.text(schema::kPages);
    std::size_t start = 0;
    // The part after the last bar is taken too: "bag|shop" gives "bag" with the bar at 3, then
    // "shop" from 4, where no bar is found and the loop ends. Empty text gives no pages.
    while (!pages.empty()) {
        const std::size_t bar = pages.find('|', start);
        pageNames_.push_back(pages.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    pages_.resize(pageNames_.size());
    keepPages_ = in.flag(schema::kKeepPages);
    return true;
}

UIBase* UIMultiLayerCheckBoxGroup::getPage(int index) const {
    return index >= 0 && index < int(pages_.size()) ? pages_[std::size_t(index)].get() : nullptr;
}

void UIMultiLayerCheckBoxGroup::setCurrentLayerByCheckBoxName(const std::string& member) {
    setCurrentLayer(indexOf(member));
}

void UIMultiLayerCheckBoxGroup::setCurrentLayer(int index) {
    if (index == current_ || index < 0 || index >= int(pageNames_.size()))
        return;
    auto& ui = UIManager::getInstance();
    const int old = current_;
    // Set before any page or box is touched, so a nested call for the same index returns at the
    // guard above.
    current_ = index;
    if (UIBase* page = getPage(old)) {
        if (keepPages_) {
            page->runOutAction();
            page->setLocalZOrder(kPutAwayPageZ);
        } else {
            page->removeFromParent();
            pages_[std::size_t(old)] = eng::Weak<UIBase>();
        }
    }
    for (int i = 0; i < int(pageNames_.size()); ++i) {
        const std::string& name = pageNames_[std::size_t(i)];
        if (i == index)
            ui.unRegisterSkipEnterActionElement(name, name);
        else
            ui.registerSkipEnterActionElement(name, name);
    }
    const std::string& name = pageNames_[std::size_t(index)];
    UIBase* page = getPage(index);
    if (!page) {
        page = ui.createFormByName(name, false);
        if (page) {
            addElement(page);
            // A group moved from its place takes its pages along.
            const eng::Vec2 moved = getPosition() - getOriginalPosition();
            page->setPosition(page->getPosition() + moved);
            page->setOriginalPosition(page->getPosition());
            pages_[std::size_t(index)] = page;
        }
    }
    if (page) {
        page->runEnterAction();
        page->setLocalZOrder(kShownPageZ);
    }
    if (UICheckBox* box = getMember(index))
        box->setCheckedWithoutChangeCallFunc(true);
    if (UICheckBox* box = getMember(old))
        box->setCheckedWithoutChangeCallFunc(false);
}

void UIMultiLayerCheckBoxGroup::onExit() {
    // Forgotten pages go too (next tick, out of the exit walk), so coming back builds each page once again.
    for (auto& weak : pages_) {
        // The weak reference is captured by value, so the task does not depend on the group and
        // skips a page that has died by then.
        Tools::pushFunctionToPlimoThread([weak] {
            if (UIBase* page = weak.get())
                page->removeFromParent();
        });
    }
    pages_.assign(pageNames_.size(), {});
    // Without this reset, choosing the same tab after coming back would stop at the guard in
    // setCurrentLayer and show nothing.
    current_ = -1;
    UICheckBoxGroup::onExit();
}

} // namespace zq
