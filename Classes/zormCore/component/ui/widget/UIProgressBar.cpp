/*
 * Draws a percentage as a base bar, with an optional track bar that catches up frame by frame.
 * setPercent moves the base bar at once and arms a countdown, which update() runs down while it
 * blends the track from its starting value to the new one. Both bars get their percentages through
 * shown(), which maps them into the part of the picture the layout allows. Size and anchor changes
 * all end in placeBars(), which keeps the bars and the optional animation centred.
 */
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"

#include <algorithm>

namespace zq {

namespace schema = ui_schema::UIProgressBar;

bool UIProgressBar::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    const int animation = widget::layoutValue(this, FormDataType::AnimationId);
    if (animation >= 0) {
        const std::string& file = UIManager::getInstance().getAniFileNameByUIAniID(animation);
        const int frame = widget::layoutValue(this, FormDataType::AnimationFrame);
        // A negative frame means play in a loop from frame 0; a frame of 0 or more is passed on
        // with the Hold state. At depth -2 the animation lies under the track bar (-1) and the
        // base bar (0).
        if (AniPlayer* player = file.empty()
                                    ? nullptr
                                    : AniPlayer::create(file, widget::layoutValue(this, FormDataType::AnimationAction),
                                                        std::max(0, frame), true,
                                                        frame < 0 ? AniPlayState::Loop : AniPlayState::Hold)) {
            addChild(player, -2);
            player_ = player;
        }
    }
    timerMode_ = in.flag(schema::kTimerMode);
    // Timer mode wins over nine-slice scaling when the layout asks for both.
    scale9_ = in.flag(schema::kScale9) && !timerMode_;
    trackFrames_ = in.integer(schema::kTrackFrames);
    from_ = in.decimal(schema::kFromPercent, 0.0f);
    to_ = in.decimal(schema::kToPercent, 100.0f);
    // A range that covers nothing is taken as no range at all.
    if (to_ <= from_)
        from_ = 0, to_ = 100;
    base_ = makeBar(in.text(schema::kImage), in.colour(schema::kColour, 0xFFFFFFFF), in.integer(schema::kInsetX),
                    in.integer(schema::kInsetY), 0);
    const std::string trackImage = in.text(schema::kTrackImage);
    if (!trackImage.empty())
        track_ = makeBar(trackImage, in.colour(schema::kTrackColour, 0xFFFFFFFF), in.integer(schema::kTrackInsetX),
                         in.integer(schema::kTrackInsetY), -1);
    // Has to follow the creation of the base bar, which setDirection uses without a null check.
    setDirection(static_cast<Direction>(in.integer(schema::kDirection)));
    widget::applyPrefix(this, in, schema::kPivot, schema::kEnter, schema::kOut);
    // Drawn directly, because percent_ already starts at 0 and setPercent(0) would return without
    // touching the bars. With a range of 8 to 92 the empty bar is drawn at 8.
    base_->setPercent(shown(0));
    if (track_)
        track_->setPercent(shown(0));
    scheduleUpdate();
    return true;
}

LoadingBarExtend* UIProgressBar::makeBar(const std::string& image, unsigned int colour, int insetX, int insetY, int z) {
    LoadingBarExtend* bar = LoadingBarExtend::create(image, getContentSize());
    bar->setScale9Enabled(scale9_);
    if (scale9_ && (insetX > 0 || insetY > 0))
        bar->setCapEdges(float(insetX), float(insetY));
    bar->setColor(widget::rgbOf(colour));
    bar->setOpacity(widget::alphaOf(colour));
    addChild(bar, z);
    return bar;
}

float UIProgressBar::shown(float percent) const {
    // With a range of 8 to 92, 25 gives 8 + 84 * 0.25 = 29, and 150 is clamped to 100 and gives
    // 92.
    return from_ + (to_ - from_) * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
}

void UIProgressBar::setPercent(float percent, bool immediate) {
    if (percent == percent_)
        return;
    // Stored as given, without clamping; only the drawing is limited, so getPercent() can return a
    // value above 100.
    percent_ = percent;
    base_->setPercent(shown(percent));
    if (!track_)
        return;
    trackLeft_ = trackFrames_;
    // Without frames to move over, the track has nothing to catch up with.
    if (immediate || trackFrames_ <= 0) {
        trackLeft_ = 0;
        trackStart_ = trackShown_ = percent;
        track_->setPercent(shown(percent));
    } else {
        // Starts from what the track shows now, so a change in the middle of a move carries on
        // from there instead of jumping.
        trackStart_ = trackShown_;
    }
}

void UIProgressBar::setPercent(float value, float maximum, bool immediate) {
    // A maximum of 0 gives an empty bar instead of a division by zero; 30 of 120 gives 25.
    setPercent(maximum != 0 ? value * 100.0f / maximum : 0.0f, immediate);
}

void UIProgressBar::update(float) {
    if (refresh_) {
        // Called through a copy, so the callback may replace refresh_ with setRefreshFunc without
        // destroying the function that is running.
        auto fn = refresh_;
        fn(this);
    }
    if (trackLeft_ >= 1 && track_) {
        --trackLeft_;
        // From 20 to 60 over 4 frames the remaining share is 3/4, 2/4, 1/4 and 0, so the track
        // shows 30, 40, 50 and 60. The last step lands exactly on percent_.
        trackShown_ = percent_ + (trackStart_ - percent_) * float(trackLeft_) / float(trackFrames_);
        track_->setPercent(shown(trackShown_));
    }
}

void UIProgressBar::setDirection(Direction direction) {
    direction_ = direction;
    Direction drawn = direction;
    // Only the drawn direction is reduced to left or right; direction_ keeps the requested one.
    if (timerMode_)
        drawn = direction == Direction::Left ? Direction::Left : Direction::Right;
    base_->setDirection(drawn);
    if (track_)
        track_->setDirection(drawn);
}

void UIProgressBar::setCapInsets(const eng::Rect& insets) {
    base_->setCapInsets(insets);
    if (track_)
        track_->setCapInsets(insets);
}

void UIProgressBar::setScale9Enabled(bool on) {
    base_->setScale9Enabled(on);
    if (track_)
        track_->setScale9Enabled(on);
}

void UIProgressBar::setBaseLoadingBarTexture(const std::string& image) {
    base_->loadTexture(image);
}

void UIProgressBar::setTrackLoadingBarTexture(const std::string& image) {
    if (track_)
        track_->loadTexture(image);
}

void UIProgressBar::resetBarSize(const eng::Size& size) {
    setContentSize(size);
}

eng::Vec2 UIProgressBar::getBarEndPosition() const {
    const eng::Size& size = getContentSize();
    const eng::Vec2 centre = widget::contentCentre(getAnchorType(), size);
    // Uses the drawn share, so the from and to limits count. For a bar 200 wide with a share of
    // 0.75, filling from the left ends 50 right of the centre (-100 + 150), and filling from the
    // right ends 50 left of it.
    const float share = shown(percent_) / 100.0f;
    switch (direction_) {
    case Direction::Right: return centre + eng::Vec2(size.width / 2 - size.width * share, 0);
    case Direction::Top: return centre + eng::Vec2(0, size.height / 2 - size.height * share);
    case Direction::Bottom: return centre + eng::Vec2(0, -size.height / 2 + size.height * share);
    case Direction::Left:
    default: return centre + eng::Vec2(-size.width / 2 + size.width * share, 0);
    }
}

void UIProgressBar::setAnchorType(UIAnchorType type) {
    UIBase::setAnchorType(type);
    // The centre depends on the anchor type, so setting the same size again makes placeBars() move
    // the children to match.
    setContentSize(getContentSize());
}

void UIProgressBar::setContentSize(const eng::Size& size) {
    UIBase::setContentSize(size);
    placeBars();
}

void UIProgressBar::placeBars() {
    const eng::Vec2 centre = widget::contentCentre(getAnchorType(), getContentSize());
    for (LoadingBarExtend* bar : {base_.get(), track_.get()}) {
        // The track is optional, and the base bar is null until initWith has made it, so a size
        // change before that must pass.
        if (!bar)
            continue;
        bar->setContentSize(getContentSize());
        bar->setPosition(centre);
    }
    if (AniPlayer* player = player_.get())
        player->setPosition(centre);
}

} // namespace zq
