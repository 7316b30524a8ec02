#pragma once
// The progress bar (control type 4): a base bar at the current percentage and, when the layout gives a second
// picture, a track bar under it that follows over a fixed number of frames, so a gain first jumps on one bar and the
// other catches up.
//
// Bars fill from the left (direction 0), right (1), top (2) or bottom (3). In timer mode the bars only tell the left
// from "reversed": any direction but 0 fills from the right. The layout's from/to percentages are the part of the
// picture that a full bar covers (art with a cap that never fills gives, say, 8 to 92); by default all of it.

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"
#include "Classes/zormCore/component/ui/widget/LoadingBarExtend.h"

#include <functional>

namespace zq {

class UIProgressBar : public UIBase {
public:
    using Direction = LoadingBarExtend::Direction;
    using RefreshFunction = std::function<void(UIProgressBar*)>;

    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);

    // No effect when `percent` is the current one. With `immediate` the track bar jumps as well.
    void setPercent(float percent, bool immediate = false);
    void setPercent(float value, float maximum, bool immediate);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // Called every frame with the bar (markers that ride on its end).
    void setRefreshFunc(RefreshFunction fn) { refresh_ = std::move(fn); }
    void setTrackFrames(int frames) { trackFrames_ = frames; }

    void setCapInsets(const eng::Rect& insets);
    void setScale9Enabled(bool on);
    void setBaseLoadingBarTexture(const std::string& image);
    void setTrackLoadingBarTexture(const std::string& image);
    void resetBarSize(const eng::Size& size);
    LoadingBarExtend* getBaseBar() const { return base_.get(); }
    // Null when the layout gives no second picture.
    LoadingBarExtend* getTrackBar() const { return track_.get(); }
    // Where the end of the base bar is, in this element's space (the fill edge, across the middle).
    eng::Vec2 getBarEndPosition() const;

    void setAnchorType(UIAnchorType type) override;
    void setContentSize(const eng::Size& size) override;
    void update(float dt) override;

private:
    LoadingBarExtend* makeBar(const std::string& image, unsigned int colour, int insetX, int insetY, int z);
    // What the picture shows for a percentage, between the from and to limits.
    float shown(float percent) const;
    void placeBars();

    eng::Ptr<LoadingBarExtend> base_, track_;
    eng::Weak<AniPlayer> player_;
    float percent_ = 0;
    float trackStart_ = 0;
    float trackShown_ = 0;
    Direction direction_ = Direction::Left;
    bool timerMode_ = false;
    bool scale9_ = false;
    int trackFrames_ = 0;
    int trackLeft_ = 0;
    float from_ = 0, to_ = 100;
    RefreshFunction refresh_;
};

} // namespace zq
