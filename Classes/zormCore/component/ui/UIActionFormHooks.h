#pragma once
// What editor actions may do to forms, answered by the UI manager: the functions that the editor actions' form hooks
// hold. `makeUIActionFormHooks<zq::ActionFormHooks>()` fills every one; install the result once at start-up.
//
// A template over the hooks record, so that this header needs nothing from the editor actions, which stand below
// the UI.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include <string>

namespace zq {

template <class Hooks>
Hooks makeUIActionFormHooks() {
    using Kind = typename Hooks::FormKind;
    Hooks h;
    h.formNameOf = [](eng::Node* node) -> const std::string* {
        auto* element = dynamic_cast<UIBase*>(node);
        return element ? &element->getFormName() : nullptr;
    };
    h.closeForm = [](const std::string& name) {
        auto& ui = UIManager::getInstance();
        UIBase* form = ui.getFormByName(name);
        ui.removeExistFormFromMapByName(name, -1);
        if (form)
            form->removeFromParent();
    };
    h.replaceMainForm = [](const std::string& name) { UIManager::getInstance().runWithFormByName(name, 0); };
    h.popUpForm = [](const std::string& name) { UIManager::getInstance().popUpFormByName(name, false); };
    h.removePopUpForm = [](const std::string& name) { UIManager::getInstance().removePopUpFormByName(name); };
    h.removeTopPopUpForm = [] { UIManager::getInstance().removePopUpForm(); };
    h.runPopUpOutAction = [](const std::string& name) {
        if (UIBase* form = UIManager::getInstance().getPopUpForm(name))
            form->runOutAction();
    };
    h.runTopPopUpOutAction = [] {
        if (UIBase* form = UIManager::getInstance().getTopPopUpForm())
            form->runOutAction();
    };
    h.setElementTouchEnabled = [](eng::Node* node, bool on) {
        if (auto* element = dynamic_cast<UIBase*>(node))
            element->setEnableUserTouch(on);
    };
    h.setFormTouchEnabled = [](const std::string& name, bool on) {
        auto& ui = UIManager::getInstance();
        UIBase* form = ui.getPopUpForm(name);
        if (!form)
            form = ui.getFormByName(name);
        if (form)
            form->setTouchEnable(on);
    };
    h.findFormElement = [](Kind kind, const std::string& form, const std::string& element) -> eng::Node* {
        auto& ui = UIManager::getInstance();
        UIBase* root = kind == Kind::PopUp ? ui.getPopUpForm(form) : ui.getFormByName(form);
        return root ? root->getChildByName(element) : nullptr;
    };
    h.findElementChild = [](eng::Node* node, const std::string& name) -> eng::Node* {
        auto* element = dynamic_cast<UIBase*>(node);
        return element ? element->getChildByName(name) : nullptr;
    };
    return h;
}

} // namespace zq
