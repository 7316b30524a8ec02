/*
 * Changes a node's opacity, colour or visibility by the fraction of time passed. Starting an
 * action records the node's present value, and each update works from that record, not from the
 * last value written, so rounding does not add up over the steps. Updates do nothing without a
 * target.
 */
#include "engine/action/ColorActions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kChannelMax = 255;

// Overshooting eases can push a channel past its range; it stops at the edge.
uint8_t channel(float value) {
    // Clamping comes before the narrowing cast, since 260 would otherwise wrap to 4. Rounding to
    // nearest turns 127.5 into 128 where a plain cast would cut it to 127.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, kChannelMax)));
}

uint8_t lerpChannel(uint8_t from, uint8_t to, float t) {
    // From 200 to 100 at t = 0.25 gives 175; from 200 to 255 at t = 1.1 gives 260.5, held at 255.
    return channel(from + (static_cast<float>(to) - from) * t);
}
} // namespace

// --- fades -------------------------------------------------------------------------------------------------------

bool FadeTo::init(float duration, uint8_t opacity) {
    initWithDuration(duration);
    end_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not at creation, so the fade continues from whatever earlier actions
    // left.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_)
        target_->setOpacity(lerpChannel(start_, end_, t));
}

// Fades to 0, whatever the opacity was before the fade in.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

// --- tints -------------------------------------------------------------------------------------------------------

bool TintTo::init(float duration, const Rgb& color) {
    initWithDuration(duration);
    end_ = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(
            {lerpChannel(start_.r, end_.r, t), lerpChannel(start_.g, end_.g, t), lerpChannel(start_.b, end_.b, t)});
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    initWithDuration(duration);
    delta_[0] = deltaRed;
    delta_[1] = deltaGreen;
    delta_[2] = deltaBlue;
    return true;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (target_)
        target_->setColor(
            {channel(start_.r + delta_[0] * t), channel(start_.g + delta_[1] * t), channel(start_.b + delta_[2] * t)});
}

// Negated amounts undo the tint only where no channel was clamped: 200 plus 100 stops at 255, and
// taking 100 away leaves 155.
TintBy* TintBy::reverse() const {
    auto negate = [](int16_t d) { return static_cast<int16_t>(-d); };
    return create(duration_, negate(delta_[0]), negate(delta_[1]), negate(delta_[2]));
}

// --- blink -------------------------------------------------------------------------------------------------------

bool Blink::init(float duration, int times) {
    initWithDuration(duration);
    // A negative count becomes 0, which update handles before it divides by the count.
    times_ = std::max(0, times);
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originallyVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_)
        return;
    // The last update puts the recorded visibility back, so a node that was hidden at the start
    // ends hidden.
    if (t >= 1 || times_ == 0) {
        target_->setVisible(originallyVisible_);
        return;
    }
    // Each blink is hidden for its first half and shown for its second.
    float slice = 1.f / static_cast<float>(times_);
    // With 2 blinks a slice is 0.5: t = 0.6 is 0.1 into the second slice, so hidden, and t = 0.8
    // is 0.3 into it, so shown.
    float within = std::fmod(std::max(t, 0.f), slice);
    target_->setVisible(within > slice / 2);
}

void Blink::stop() {
    // An action stopped halfway could leave the node hidden. This has to come before the base
    // class stop, while the target is still at hand.
    if (target_)
        target_->setVisible(originallyVisible_);
    ActionInterval::stop();
}

} // namespace eng
