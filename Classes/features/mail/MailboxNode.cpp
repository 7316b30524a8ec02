/*
 * Shows the mailbox as a page of the side bar: init() creates the page from the layout's template,
 * takes over its size, and then hands it to a MailboxView that runs the list and the buttons.
 */
#include "Classes/features/mail/MailboxNode.h"

#include "Classes/zormCore/component/ui/UIManager.h"

bool MailboxNode::init() {
    if (!eng::Node::init())
        return false;
    page_ = zq::UIManager::getInstance().createUIControlByName(kLayout, kTemplate, true);
    if (page_) {
        page_->setVisible(true);
        page_->setPosition(0, 0);
        addChild(page_);
        setContentSize(page_->getContentSize());
    }
    // Lets a fade of this node reach the page inside it.
    setCascadeOpacityEnabled(true);
    initUI();
    return true;
}

void MailboxNode::initUI() {
    view_ = std::make_unique<zorm::MailboxView>(page_, page_,
                                                zorm::MailboxView::Elements{kList, kTakeAll, kEmpty, kNotEmpty});
    view_->initUI();
}
