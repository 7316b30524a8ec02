/*
 * Builds the content of a form or custom control from its layout parameters. The constructor only
 * stores them, init() runs the base setup and then hands them to initWith(), which asks the
 * UIManager for the elements. The stored controls and tree are pointers, so both must outlive the
 * gap between construction and init().
 */
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zq {

UICustomBase::UICustomBase(const CustomControlCreateFuncParameters& p)
    : pending_(Pending{p.controlType, p.formName, p.elementName, &p.controls, &p.tree}) {}

bool UICustomBase::init() {
    if (!UIBase::init())
        return false;
    if (!pending_)
        return true;
    // Emptied before building, so a second init() stops at the check above instead of adding the
    // elements again.
    Pending p = std::move(*pending_);
    pending_.reset();
    return initWith({p.controlType, p.formName, p.elementName, *p.controls, *p.tree});
}

bool UICustomBase::initWith(CustomControlCreateFuncParameters&& p) {
    auto& ui = UIManager::getInstance();
    controlType_ = p.controlType;
    setUIElementName(p.formName, p.formName);
    auto data = p.controls.find(p.elementName);
    if (p.controlType >= 0 && data != p.controls.end()) {
        UIBase* control = ui.createUIControlBySourceControlType(p.controlType, p.formName, p.elementName, data->second);
        if (!control)
            return false;
        addElement(control);
        ui.createElementByBlockTreeData(p.tree, control, p.controls);
    } else {
        ui.createElementByBlockTreeData(p.tree, this, p.controls);
    }
    return true;
}

} // namespace zq
