#pragma once
// The shrink group (control type 16): shows its element children one after another, each popping in from a larger
// scale and shrinking to its own size, a step apart, with an optional sound. The order is a list of names
// ("a|b|c"; by default the children's order); the reference element names an element of the form that the group
// lines up with in height when it is laid out.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

#include <vector>

namespace zq {

class UIShrinkGroup : public UIBase {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);

    // Hides every member and shows them again in turn.
    void play();
    bool isPlaying() const { return next_ < members_.size(); }
    void onFormReadyLogic() override;
    void update(float dt) override;

private:
    void collect();

    std::vector<std::string> order_;
    std::vector<eng::Weak<UIBase>> members_;
    std::string sound_, reference_;
    int stepFrames_ = 6;
    float scale_ = 0.8f;
    int frame_ = 0;
    std::size_t next_ = 0;
};

} // namespace zq
