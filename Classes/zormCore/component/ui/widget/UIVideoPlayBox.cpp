/*
 * Keeps the file name of a video element and enters each initialised box in a shared list. The
 * list holds weak references, so it never keeps a box alive.
 */
#include "Classes/zormCore/component/ui/widget/UIVideoPlayBox.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"

namespace zq {

namespace schema = ui_schema::UIVideoPlayBox;

bool UIVideoPlayBox::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    setEnterActionId(in.integer(schema::kEnter, -1));
    file_ = in.text(schema::kFile);
    UIVideoPlayBoxCache::add(this);
    return true;
}

std::vector<eng::Weak<UIVideoPlayBox>>& UIVideoPlayBoxCache::boxes() {
    static std::vector<eng::Weak<UIVideoPlayBox>> kept;
    return kept;
}

void UIVideoPlayBoxCache::add(UIVideoPlayBox* box) {
    // Entries of destroyed boxes are dropped on each add, so the list does not grow with them.
    std::erase_if(boxes(), [](const eng::Weak<UIVideoPlayBox>& w) { return w.get() == nullptr; });
    boxes().emplace_back(box);
}

// Only forgets the boxes; they live on under their owners.
void UIVideoPlayBoxCache::clear() {
    boxes().clear();
}

std::size_t UIVideoPlayBoxCache::size() {
    // Purged first, so that the count covers living boxes only.
    std::erase_if(boxes(), [](const eng::Weak<UIVideoPlayBox>& w) { return w.get() == nullptr; });
    return boxes().size();
}

} // namespace zq
