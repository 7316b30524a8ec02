/*
 * Draws a progress bar through one of two child nodes: a cropping timer, or a nine-slice sprite
 * resized to the filled share. rebuild() drops the old child and makes a new one when the picture
 * or the scaling mode changes, then hands over to refresh(), which applies size, direction and
 * percentage. State is stored first and applied afterwards, so a new picture picks up the current
 * settings.
 */
#include "Classes/zormCore/component/ui/widget/LoadingBarExtend.h"

#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace zq {

namespace {

struct Edge {
    eng::Vec2 midpoint; // of the cropping timer
    // Axes along which the crop changes: {1, 0} for width, {0, 1} for height.
    eng::Vec2 rate;
    eng::Vec2 anchor; // of the resized slice, as a share of the bar
    bool horizontal;
};

Edge edgeOf(LoadingBarExtend::Direction d) {
    switch (d) {
    case LoadingBarExtend::Direction::Right: return {{1, 0.5f}, {1, 0}, {1, 0.5f}, true};
    case LoadingBarExtend::Direction::Top: return {{0.5f, 1}, {0, 1}, {0.5f, 1}, false};
    case LoadingBarExtend::Direction::Bottom: return {{0.5f, 0}, {0, 1}, {0.5f, 0}, false};
    case LoadingBarExtend::Direction::Left:
    default: return {{0, 0.5f}, {1, 0}, {0, 0.5f}, true};
    }
}

} // namespace

LoadingBarExtend* LoadingBarExtend::create(const std::string& image, const eng::Size& size) {
    auto* bar = new LoadingBarExtend();
    if (!bar->init(image, size)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool LoadingBarExtend::init(const std::string& image, const eng::Size& size) {
    if (!eng::Node::init())
        return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    eng::Node::setContentSize(size);
    image_ = image;
    rebuild();
    return true;
}

void LoadingBarExtend::loadTexture(const std::string& image) {
    image_ = image;
    rebuild();
}

void LoadingBarExtend::setScale9Enabled(bool on) {
    if (on == scale9_)
        return;
    scale9_ = on;
    rebuild();
}

// The insets are kept even without a slice, for rebuild() to pass to the next one.
void LoadingBarExtend::setCapInsets(const eng::Rect& insets) {
    insets_ = insets;
    if (slice_)
        slice_->setCapInsets(insets);
    refresh();
}

// Needs a live slice to measure, so it has no effect before one exists. A picture 40 wide with x =
// 12 gets a centre of 40 - 24 = 16; the centre is at least 1 wide and high.
void LoadingBarExtend::setCapEdges(float x, float y) {
    if (!slice_)
        return;
    const eng::Size own = slice_->getOriginalSize();
    setCapInsets(eng::Rect(x, y, std::max(1.0f, own.width - 2 * x), std::max(1.0f, own.height - 2 * y)));
}

void LoadingBarExtend::setDirection(Direction direction) {
    direction_ = direction;
    refresh();
}

void LoadingBarExtend::setPercent(float percent) {
    percent = std::clamp(percent, 0.0f, 100.0f);
    // Compared after clamping, so 130 on a full bar does nothing.
    if (percent == percent_)
        return;
    percent_ = percent;
    refresh();
}

void LoadingBarExtend::setContentSize(const eng::Size& size) {
    eng::Node::setContentSize(size);
    refresh();
}

void LoadingBarExtend::rebuild() {
    if (timer_)
        timer_->removeFromParent();
    if (slice_)
        slice_->removeFromParent();
    timer_.reset();
    slice_.reset();
    if (image_.empty())
        return;
    if (scale9_) {
        if (eng::Scale9Sprite* slice = eng::Scale9Sprite::create(image_, insets_)) {
            slice_ = slice;
            addChild(slice);
        }
    } else if (eng::Sprite* sprite = eng::Sprite::create(image_)) {
        sprite->setAnchorPoint({0, 0});
        timer_ = eng::ProgressTimer::create(sprite);
        timer_->setType(eng::ProgressTimer::Type::Bar);
        timer_->setAnchorPoint({0, 0});
        timer_->setPosition(0, 0);
        addChild(timer_.get());
    }
    refresh();
}

void LoadingBarExtend::refresh() {
    const eng::Size& size = getContentSize();
    const Edge edge = edgeOf(direction_);
    if (timer_) {
        const eng::Size& own = timer_->getContentSize();
        // An empty picture size would divide by zero. A 100 by 10 picture on a 200 by 20 bar is
        // scaled by 2 both ways.
        if (own.width > 0 && own.height > 0)
            timer_->setScale(size.width / own.width, size.height / own.height);
        timer_->setMidpoint(edge.midpoint);
        timer_->setBarChangeRate(edge.rate);
        timer_->setPercentage(percent_);
    }
    if (slice_) {
        const float share = percent_ / 100.0f;
        slice_->setAnchorPoint(edge.anchor);
        // The slice is pinned to the starting edge: at 25 percent from the right on a bar 200
        // wide, its right side sits at x = 200 and it is 50 wide, covering 150 to 200.
        slice_->setPosition(edge.anchor.x * size.width, edge.anchor.y * size.height);
        slice_->setContentSize(edge.horizontal ? eng::Size(size.width * share, size.height)
                                               : eng::Size(size.width, size.height * share));
        slice_->setVisible(percent_ > 0);
    }
}

} // namespace zq
