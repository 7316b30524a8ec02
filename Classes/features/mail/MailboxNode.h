#pragma once
// The mailbox page of the side bar (page 0): the same list and takes as the pop-up "mail_box", built from the side
// bar's template "or4" at the node's origin. The node takes the template's size.

#include "Classes/features/mail/MailboxView.h"
#include "engine/scene/Node.h"

#include <memory>

namespace zq {
class UIBase;
}

class MailboxNode : public eng::Node {
public:
    static constexpr const char* kLayout = "sidebar";
    static constexpr const char* kTemplate = "or4";
    static constexpr const char* kList = "tb4";
    static constexpr const char* kTakeAll = "bt4";
    static constexpr const char* kEmpty = "or10";
    static constexpr const char* kNotEmpty = "or14";

    static MailboxNode* create() { return eng::createAutoreleased<MailboxNode>(); }
    bool init() override;
    void initUI();
    zorm::MailboxView* view() const { return view_.get(); }
    zq::UIBase* page() const { return page_; }

private:
    zq::UIBase* page_ = nullptr;
    std::unique_ptr<zorm::MailboxView> view_;
};
