#pragma once
// "up_notice": one notice of the notice table, by its kind: a picture, a title and a short text. Every kind but 1
// carries the "new" badge.

#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormUpNotice : public zq::CreateSimpleT<UIFormUpNotice, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "up_notice";
    static constexpr const char* kPicture = "or1";
    static constexpr const char* kBadge = "or5";
    static constexpr const char* kTitle = "tb1";
    static constexpr const char* kText = "tb2";
    static constexpr int kWithoutBadge = 1;

    void initUI(UpNoticeType kind);
};

} // namespace zorm
