#pragma once
// A node whose progress can be animated from one percentage to another (progress timers and bars).

namespace eng {

class PercentageTarget {
public:
    virtual ~PercentageTarget() = default;
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percent) = 0;
};

} // namespace eng
