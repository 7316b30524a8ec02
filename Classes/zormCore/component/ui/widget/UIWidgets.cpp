#include "Classes/zormCore/component/ui/widget/UIWidgets.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UIButton.h"
#include "Classes/zormCore/component/ui/widget/UICheckBox.h"
#include "Classes/zormCore/component/ui/widget/UICheckBoxGroup.h"
#include "Classes/zormCore/component/ui/widget/UILabelFNT.h"
#include "Classes/zormCore/component/ui/widget/UILabelTTF.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "Classes/zormCore/component/ui/widget/UIMultiLayerCheckBoxGroup.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "Classes/zormCore/component/ui/widget/UIRichTextSimple.h"

namespace zq {

namespace {

template <class Widget>
void add(int type) {
    UIManager::getInstance().registerUIControlCreateFunc(
        type, [](const std::string& form, const std::string& element, const UISourceControlData& data) -> UIBase* {
            auto* widget = new Widget();
            if (!widget->initWith(form, element, data)) {
                delete widget;
                return nullptr;
            }
            widget->autorelease();
            return widget;
        });
}

} // namespace

void registerUIWidgets() {
    namespace s = ui_schema;
    add<UIAniBox>(s::UIAniBox::kType);
    add<UIButton>(s::UIButton::kType);
    add<UILabelTTF>(s::UILabelTTF::kType);
    add<UILabelFNT>(s::UILabelFNT::kType);
    add<UIProgressBar>(s::UIProgressBar::kType);
    add<UICheckBox>(s::UICheckBox::kType);
    add<UICheckBoxGroup>(s::UICheckBoxGroup::kType);
    add<UIMultiLayerCheckBoxGroup>(s::UIMultiLayerCheckBoxGroup::kType);
    add<UIListView>(s::UIListView::kType);
    add<UIRichTextSimple>(s::UIRichTextSimple::kType);
}

} // namespace zq
