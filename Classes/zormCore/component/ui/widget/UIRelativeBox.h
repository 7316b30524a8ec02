#pragma once
// The relative box (control type 21): on a form root it pins itself to one of the nine points of the visible screen
// (its position type, the anchor types' nine points), inset by half its size, so it hugs that corner or edge on every
// screen shape. The follow ratio says how far it goes vertically: 100 pins fully, 0 keeps the layout's height, and
// values between move it that share of the way.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

namespace zq {

class UIRelativeBox : public UIBase {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);
    void setType(UIAnchorType type);
    UIAnchorType getType() const { return type_; }
    void onChildCreateComplete() override;

private:
    void pin();
    UIAnchorType type_ = Centre;
    int follow_ = 100;
};

} // namespace zq
