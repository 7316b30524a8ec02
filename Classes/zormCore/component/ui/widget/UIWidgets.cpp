/*
 * Connects the layouts' control type ids to the widget classes. registerUIWidgets hands the UI
 * manager one creator per type, and nothing is built until the manager calls a creator with a
 * form, an element and its control data. It also hooks the video box list to the scene reset, so
 * that the list starts empty for each scene.
 */
#include "Classes/zormCore/component/ui/widget/UIWidgets.h"

#include "Classes/zormCore/component/clipping/ClippingNode.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UIBGSprite.h"
#include "Classes/zormCore/component/ui/widget/UIButton.h"
#include "Classes/zormCore/component/ui/widget/UICheckBox.h"
#include "Classes/zormCore/component/ui/widget/UICheckBoxGroup.h"
#include "Classes/zormCore/component/ui/widget/UIClipBox.h"
#include "Classes/zormCore/component/ui/widget/UIDynamicCheckBoxGroup.h"
#include "Classes/zormCore/component/ui/widget/UIEditBox.h"
#include "Classes/zormCore/component/ui/widget/UIFlowLayoutPanel.h"
#include "Classes/zormCore/component/ui/widget/UIJoyStick.h"
#include "Classes/zormCore/component/ui/widget/UIJoyStickWithFourButton.h"
#include "Classes/zormCore/component/ui/widget/UILabelFNT.h"
#include "Classes/zormCore/component/ui/widget/UILabelTTF.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "Classes/zormCore/component/ui/widget/UIMultiLayerCheckBoxGroup.h"
#include "Classes/zormCore/component/ui/widget/UIParticleBox.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "Classes/zormCore/component/ui/widget/UIRelativeBox.h"
#include "Classes/zormCore/component/ui/widget/UIRichTextSimple.h"
#include "Classes/zormCore/component/ui/widget/UIScale9SpriteBox.h"
#include "Classes/zormCore/component/ui/widget/UIScrollView.h"
#include "Classes/zormCore/component/ui/widget/UIShrinkGroup.h"
#include "Classes/zormCore/component/ui/widget/UISkillButton.h"
#include "Classes/zormCore/component/ui/widget/UISlider.h"
#include "Classes/zormCore/component/ui/widget/UIVideoPlayBox.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

namespace zq {

namespace {

// Each instantiation makes its own creator, which captures nothing because the widget class is
// fixed at compile time. The class must derive from UIBase, have a default constructor and offer
// an initWith taking form, element and control data. The type id is passed separately, so each
// call below must pair a class with its own id.
template <class Widget>
void add(int type) {
    UIManager::getInstance().registerUIControlCreateFunc(
        type, [](const std::string& form, const std::string& element, const UISourceControlData& data) -> UIBase* {
            auto* widget = new Widget();
            // A widget that fails to initialise has not been handed to the autorelease pool yet,
            // so it is deleted directly and the caller gets null.
            if (!widget->initWith(form, element, data)) {
                delete widget;
                return nullptr;
            }
            // From here the pool holds the first reference: the caller must add the widget to a
            // parent or retain it to keep it.
            widget->autorelease();
            return widget;
        });
}

} // namespace

// A new layout control needs a line here as well as its id in the schema. UIScrollView has no line
// because it has no type id and is created by code. The function may run more than once; the
// creators are then registered again, but the scene hook is not.
void registerUIWidgets() {
    namespace s = ui_schema;
    // In control type order: the type ids are the layouts', so the list reads as the schema does.
    add<UIAniBox>(s::UIAniBox::kType);
    add<UIButton>(s::UIButton::kType);
    add<UILabelTTF>(s::UILabelTTF::kType);
    add<UILabelFNT>(s::UILabelFNT::kType);
    add<UIProgressBar>(s::UIProgressBar::kType);
    add<UICheckBox>(s::UICheckBox::kType);
    add<UICheckBoxGroup>(s::UICheckBoxGroup::kType);
    add<UIMultiLayerCheckBoxGroup>(s::UIMultiLayerCheckBoxGroup::kType);
    add<UIListView>(s::UIListView::kType);
    // Derived from UIButton, yet it needs its own line: the creator builds exactly the class it is
    // given.
    add<UISkillButton>(s::UISkillButton::kType);
    add<UIJoyStick>(s::UIJoyStick::kType);
    add<UISlider>(s::UISlider::kType);
    // This class has two initWith overloads; the creator's three arguments select the one that
    // reads control data.
    add<UIRichTextSimple>(s::UIRichTextSimple::kType);
    add<UIEditBox>(s::UIEditBox::kType);
    add<UIJoyStickWithFourButton>(s::UIJoyStickWithFourButton::kType);
    add<UIFlowLayoutPanel>(s::UIFlowLayoutPanel::kType);
    add<UIShrinkGroup>(s::UIShrinkGroup::kType);
    add<UIParticleBox>(s::UIParticleBox::kType);
    add<UIScale9SpriteBox>(s::UIScale9SpriteBox::kType);
    add<UIVideoPlayBox>(s::UIVideoPlayBox::kType);
    add<UIClipBox>(s::UIClipBox::kType);
    add<UIRelativeBox>(s::UIRelativeBox::kType);
    add<UIBGSprite>(s::UIBGSprite::kType);
    add<UIDynamicCheckBoxGroup>(s::UIDynamicCheckBoxGroup::kType);
    // Video boxes belong to one scene.
    static bool hooked = false;
    // The flag outlives the call, so repeated registration does not add another hook each time.
    if (!hooked) {
        hooked = true;
        // The hook empties a list of weak references, so it destroys no box, and size() is 0 until
        // a new box is initialised.
        UIManager::getInstance().addSceneResetHook([] { UIVideoPlayBoxCache::clear(); });
    }
}

} // namespace zq
