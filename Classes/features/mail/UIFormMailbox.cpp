/*
 * Hosts the shared MailboxView, with the form itself as both search root and locked element.
 */
#include "Classes/features/mail/UIFormMailbox.h"

namespace zorm {

bool UIFormMailbox::init() {
    if (!UICustomBase::init())
        return false;
    view_ = std::make_unique<MailboxView>(this, this, MailboxView::Elements{kList, kTakeAll, kEmpty, kNotEmpty});
    view_->initUI();
    return true;
}

} // namespace zorm
