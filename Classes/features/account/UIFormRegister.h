#pragma once
// "register" greets a new player on the first entry to the map: a name to type (prefilled with the drawn name, a long
// one in its shortened form) and a portrait to pick. Confirming is possible once a name is entered; it ends the
// greeting for good. The name goes to the server as well; its answer is not waited for.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <string>

namespace zorm {

class UIFormRegister : public zq::CreateSimpleT<UIFormRegister, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "register";
    static constexpr const char* kPickerHolder = "or4";
    static constexpr const char* kNameBox = "tb2";
    static constexpr const char* kConfirmButton = "bt1";
    static constexpr const char* kNoNameNote = "or5";
    static constexpr const char* kPanel = "or2";
    static constexpr const char* kReturnRefresh = "EditBoxReturnCallback";
    static constexpr const char* kChangedRefresh = "EditBoxChangedCallback";
    static constexpr int kPrefillWidth = 10;

    bool init() override;

    // The name the box holds now.
    std::string enteredName();
    // Takes the box's name: stored, posted, and confirming allowed; an empty box shows the note instead.
    void takeName();

private:
    void registerEditName();
    void registerListview();
    void setConfirm(bool shown, bool touchable);

    zq::UIBase* pickerNode_ = nullptr;
};

} // namespace zorm
