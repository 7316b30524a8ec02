#pragma once
// "sc_get" tells the player how many reels a hard level just gave.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormGet : public zq::CreateSimpleT<UIFormGet, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "sc_get";
    static constexpr const char* kCountLabel = "tb3";

    bool init() override;
    void initUI(int count);
};

} // namespace zorm
