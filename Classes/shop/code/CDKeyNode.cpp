/*
 * Lets the player type a gift code and send it, by wiring a copied layout template to
 * zorm::redeem. A press on the send button reads the box, shuts the button and hands the code
 * over; the answer shows a tip and opens the button again.
 */
#include "Classes/shop/code/CDKeyNode.h"

#include "Classes/shop/code/RedeemCode.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIEditBox.h"
#include "engine/core/Ref.h"

// A node whose init fails is deleted here and the caller gets null, so the result has to be
// checked.
CDKeyNode* CDKeyNode::create() {
    auto* node = new CDKeyNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool CDKeyNode::init() {
    if (!eng::Node::init())
        return false;
    page_ = zq::UIManager::getInstance().createUIControlByName(kLayout, kTemplate, true);
    if (!page_)
        return false;
    page_->setVisible(true);
    page_->setPosition({0, 0});
    addChild(page_);
    setContentSize(page_->getContentSize());
    initUI();
    return true;
}

void CDKeyNode::initUI() {
    if (zq::UIBase* send = page_->getChildByName(kSendButton))
        send->setTouchEndCallback([this](zq::UIBase*) { submit(); });
}

void CDKeyNode::submit() {
    auto* box = page_->getChildByName<zq::UIEditBox>(kCodeBox);
    const std::string code = box ? box->getText() : std::string();
    // A missing edit box is treated like an empty one: the failure tip shows and no request is
    // sent.
    if (code.empty()) {
        popTip(false);
        return;
    }
    zq::UIBase* send = page_->getChildByName(kSendButton);
    // Shut before the request starts, because the answer reopens it; in the other order an
    // immediate answer would leave it shut.
    if (send)
        send->setEnableUserTouch(false);
    // The page may be gone by the time the answer comes, hence the weak reference. An empty
    // optional shows no tip but still reopens the button.
    zorm::redeem::submit(code, [button = eng::Weak<zq::UIBase>(send)](std::optional<bool> sent) {
        if (sent)
            popTip(*sent);
        if (zq::UIBase* shown = button.get())
            shown->setEnableUserTouch(true);
    });
    zq::UIManager::getInstance().popUpFormByName(zorm::redeem::kLoadingForm, false);
}

bool CDKeyNode::praseCDCodeInfo(const std::string& body, const std::string&) {
    return zorm::redeem::praseCDCodeInfo(body);
}

void CDKeyNode::popTip(bool success) {
    zorm::redeem::popTip(success);
}
