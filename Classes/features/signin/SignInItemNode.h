#pragma once
// One day of the seven-day sign-in ladder: its plate (day 7 has a bigger one), its rewards, the "Day N" text, the
// signed mark on past days, today's highlight, and tomorrow's note. A copy of "qiandao"/"or32" ("or33" for day 7).

#include "Classes/data/RewardInfo.h"
#include "engine/scene/Node.h"

namespace zq {
class UIBase;
}

class SignInItemNode : public eng::Node {
public:
    static constexpr const char* kForm = "qiandao";
    static constexpr const char* kRefresh = "RefreshSignInUI";
    static constexpr int kLastDay = 6;

    static SignInItemNode* create(int day);
    using eng::Node::init;
    bool init(int day);
    void initNode();
    void initReward(const RewardInfo& reward, int countInDay);

    int day() const { return day_; }
    zq::UIBase* control() const { return control_; }

private:
    zq::UIBase* child(const char* normal, const char* last) const;

    int day_ = 0;
    int placed_ = 0;
    zq::UIBase* control_ = nullptr;
};
