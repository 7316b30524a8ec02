#pragma once
// The streak's small progress node that the pre-level, out-of-moves, lose and retry forms embed: the flame at the
// streak's stage (big or small), the streak's number and a three-step bar. It is the control "or74" of the
// "standby_b" layout.

#include "engine/scene/Node.h"

namespace zq {
class UIBase;
}

class StreakShow : public eng::Node {
public:
    static constexpr const char* kLayout = "standby_b";
    static constexpr const char* kControl = "or74";
    static constexpr const char* kFlame = "or70";
    static constexpr const char* kCount = "tb22";
    static constexpr const char* kBar = "tb26";
    // The small flames sit this many actions before the big ones.
    static constexpr int kSmallOffset = 7;

    // Null when the node cannot be made.
    static StreakShow* create(bool big);
    bool init(bool big);
    void getStreakProgress(bool big);
    zq::UIBase* control() const { return control_; }

private:
    zq::UIBase* control_ = nullptr;
    int baseAction_ = 0;
};
