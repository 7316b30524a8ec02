#pragma once
// The side bar's gift-code page: a copy of the side bar's code template with its edit box and send button. While
// the server answers, the send button is shut; the result tip says whether goods went to the mailbox.

#include "engine/scene/Node.h"

#include <string>

namespace zq {
class UIBase;
}

class CDKeyNode : public eng::Node {
public:
    static constexpr const char* kLayout = "sidebar";
    static constexpr const char* kTemplate = "or15";
    static constexpr const char* kCodeBox = "tb6";
    static constexpr const char* kSendButton = "bt5";

    static CDKeyNode* create();
    bool init() override;
    void initUI();
    void submit();
    static bool praseCDCodeInfo(const std::string& body, const std::string& code);
    static void popTip(bool success);
    zq::UIBase* page() const { return page_; }

private:
    zq::UIBase* page_ = nullptr;
};
