#pragma once
// The text field (control type 13) over the engine's edit box, whose delegate it is: it passes the edit box's events
// on to the functions code sets. Without a background picture in the layout no edit box is made and the element is
// an empty box.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"
#include "engine/widget/EditBox.h"

#include <functional>

namespace zq {

class UIEditBox : public UIBase, public eng::EditBoxDelegate {
public:
    ~UIEditBox() override;
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);

    eng::EditBox* getEditBox() const { return box_.get(); }
    std::string getText() const;
    void setText(const std::string& text);

    std::function<void(UIEditBox*)> onBegin, onEnd, onReturn;
    std::function<void(UIEditBox*, const std::string&)> onChanged;

    void editBoxEditingDidBegin(eng::EditBox*) override;
    void editBoxTextChanged(eng::EditBox*, const std::string& text) override;
    void editBoxReturn(eng::EditBox*) override;
    void editBoxEditingDidEnd(eng::EditBox*) override;

private:
    eng::Ptr<eng::EditBox> box_;
};

} // namespace zq
