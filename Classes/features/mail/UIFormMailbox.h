#pragma once
// "mail_box", the mailbox as a pop-up: the player's mails with their rewards, a take button on each and a take-all
// button. The list and its takes are the shared MailboxView; this form only names where its elements are.

#include "Classes/features/mail/MailboxView.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <memory>

namespace zorm {

class UIFormMailbox : public zq::CreateSimpleT<UIFormMailbox, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "mail_box";
    static constexpr const char* kList = "tb3";
    static constexpr const char* kTakeAll = "bt2";
    static constexpr const char* kEmpty = "or6";
    static constexpr const char* kNotEmpty = "or7";

    bool init() override;
    MailboxView* view() const { return view_.get(); }

private:
    std::unique_ptr<MailboxView> view_;
};

} // namespace zorm
