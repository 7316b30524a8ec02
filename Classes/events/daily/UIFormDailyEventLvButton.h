#pragma once
// One step of the daily challenge's map: a level button (steps 1-5; the fifth in the hard look) or the chest (step
// 6). A step is current (its button takes touches and opens the pre-level dialog), ahead (its number shows), or done
// (the map adds its completed mark). With `appear` the step lands on the map first. The controls are the map's own
// button box ("map_list" / "or30", the map's parts of it hidden) and the daily parts laid over it ("or40").

#include "engine/scene/Node.h"

#include <functional>

namespace zq {
class UIBase;
}

namespace zorm {

class UIFormDailyEventLvButton : public eng::Node {
public:
    using Done = std::function<void()>;

    static constexpr const char* kLayout = "map_list";
    static constexpr const char* kControl = "or30";
    static constexpr const char* kOverlay = "or40";
    static constexpr const char* kChest = "bt4";
    static constexpr const char* kLanding = "or22";
    static constexpr const char* kCompleted = "or23";
    static constexpr const char* kLock = "or2";
    static constexpr const char* kRewardForm = "d_event_ex";
    static constexpr int kChestStep = 6, kHardStep = 5;
    static constexpr int kCompleteAction = 673;

    static UIFormDailyEventLvButton* create(int step, int current, bool appear);
    bool initWithLevelId(int step, int current, bool appear);
    void hideAll();
    void showLevel(int current);
    void setOpenState(bool open);
    void setBtEnableUserTouch(bool enable);
    void openBox(Done done);
    void showCompleteBlock(bool animate, Done done);
    int step() const { return step_; }
    zq::UIBase* activeButton() const { return active_; }
    zq::UIBase* part(const char* name) const;

private:
    void appearStep();
    void moveAnimation(zq::UIBase* element, int by, Done done);

    zq::UIBase* control_ = nullptr;
    zq::UIBase* overlay_ = nullptr;
    zq::UIBase* active_ = nullptr;
    int step_ = 1;
    int current_ = 0;
};

} // namespace zorm
