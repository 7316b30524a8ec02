#pragma once
// One stage of the tower's map: a stone whose look says how hard the stage is (normal, hard, super hard are three
// consecutive actions of its animation), a touch area that lets the player poke the explorer standing on it, and
// the stage's reward icon, shown until that reward is taken. The control is "event" / "or16", laid out once and
// built per stage.

#include "engine/scene/Node.h"

namespace zq {
class UIBase;
}

namespace zorm {

class LevelButtonNode : public eng::Node {
public:
    static constexpr const char* kLayout = "event";
    static constexpr const char* kControl = "or16";
    static constexpr const char* kLook = "bt5";
    static constexpr const char* kTouchArea = "bt6";
    static constexpr const char* kRewardHolder = "or17";

    // Null for a stage outside 1-15.
    static LevelButtonNode* create(int stage);
    bool initWithLevelId(int stage);
    void changeUIControl(bool showReward);
    // The reward icon goes once the explorer has reached the stage.
    void setVisibleReward();
    int stage() const { return stage_; }
    zq::UIBase* control() const { return control_; }

private:
    zq::UIBase* part(const char* name) const;

    int stage_ = 0;
    zq::UIBase* control_ = nullptr;
};

} // namespace zorm
