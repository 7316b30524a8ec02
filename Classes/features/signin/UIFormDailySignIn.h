#pragma once
// "qiandao": the seven-day sign-in ladder and today's claim, plain or doubled by a rewarded video. The claim grants
// through the sign-in service once a day: a second tap, or a video result that arrives after a plain claim, grants
// nothing. The opener's continuation runs when the form closes.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <functional>

namespace zorm {

class UIFormDailySignIn : public zq::CreateSimpleT<UIFormDailySignIn, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "qiandao";
    static constexpr const char* kButtons = "or31";
    static constexpr const char* kRowForm = "node_list";
    static constexpr const char* kVideoRefresh = "RewardAD_SingIn7Day_Video";
    static constexpr const char* kVideoPlacement = "freevideo";
    static constexpr int kVideoId = 21;
    static constexpr int kFirstDay = 24;

    bool init() override;
    void onExit() override;
    void initUI();
    void saveData(int multiplier, bool showDoubled);
    void createBtnGroup();
    void createADBtnGroup();
    void setContinuation(std::function<void()> fn) { continuation_ = std::move(fn); }

private:
    zq::UIBase* addRow(const char* name);

    std::function<void()> continuation_;
};

} // namespace zorm
