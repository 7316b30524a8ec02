#pragma once
// The welcome-back notice on the map ("add_move"): a returning player's next levels start with extra moves, and
// the notice says how many. Opening it uses up the announcement, so the map's queue shows it once; either button
// takes the form's touch away and its click action closes it.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormAddMove : public zq::CreateSimpleT<UIFormAddMove, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "add_move";
    static constexpr const char* kMovesLabel = "tb4";
    static constexpr const char* kButtons[] = {"bt1", "bt2"};

    bool init() override;
};

} // namespace zorm
