#pragma once
// The base of every game form and custom control.
//
// A game form is built by its registered creator from the layout's parameters:
//
//     class UIFormQuit : public zq::CreateSimpleT<UIFormQuit, zq::UICustomBase> {
//     public:
//         using CreateSimpleT::CreateSimpleT;   // takes the CustomControlCreateFuncParameters
//         bool init() override;                 // UICustomBase::init() builds the elements; then bind them
//     };
//
// For a whole form (control type -1) the element children are the form's top-level controls. For a custom control
// inside a form, the element holds the typed control, whose children are the element's subtree.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include <optional>

namespace zq {

class UICustomBase : public CreateSimpleT<UICustomBase, UIBase> {
public:
    UICustomBase() = default;
    // Keeps the parameters for `init()`.
    explicit UICustomBase(const CustomControlCreateFuncParameters& parameters);

    // Builds the element's content when parameters were given at construction.
    bool init() override;
    // Names the element after its form and builds its content from the layout.
    bool initWith(CustomControlCreateFuncParameters&& parameters);

    int getControlType() const { return controlType_; }

private:
    struct Pending {
        int controlType;
        std::string formName, elementName;
        const UIControlDataMap* controls;
        const BlockTreeData* tree;
    };
    std::optional<Pending> pending_;
    int controlType_ = -1;
};

} // namespace zq
