#pragma once
// The privacy notice a new player sees over the cover before anything else: two links to the maker's policy and
// terms pages, and the button that agrees. Agreeing is remembered once for all (the cover checks the same mark), so
// the notice never shows again; the links leave it open.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <string>

namespace zorm {

class UIFormPrivacy : public zq::CreateSimpleT<UIFormPrivacy, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "privacy";
    static constexpr const char* kAcceptButton = "bt1";
    static constexpr const char* kPolicyButton = "bt2";
    static constexpr const char* kTermsButton = "bt3";
    // The once-only form mark that the player agreed.
    static constexpr int kAgreedMark = 13;
    static constexpr const char* kSite = "https://quillenbry.games";
    static constexpr const char* kPolicyPath = "/index.php/privacy-policy/";
    static constexpr const char* kTermsPath = "/index.php/terms-of-use/";

    bool init() override;
    void accept();
    // Where the links go; a test replaces it to see them.
    static std::function<void(const std::string&)>& opener();
};

} // namespace zorm
