#pragma once
// A frame animation: sprite frames, each shown for a number of delay units, played a number of times. It is data
// only; `Animate` plays it on a sprite.

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

#include <vector>

namespace eng {

struct AnimationFrame {
    Ptr<SpriteFrame> frame;
    // How long the frame stays, in units of the animation's delay per unit.
    float delayUnits = 1;
};

class Animation : public Ref {
public:
    static Animation* create() { return createAutoreleased<Animation>(std::vector<AnimationFrame>{}, 0.f, 1u); }
    // Each frame for one unit.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    static Animation* create(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops = 1) {
        return createAutoreleased<Animation>(frames, delayPerUnit, loops);
    }
    bool init(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    const std::vector<AnimationFrame>& getFrames() const { return frames_; }

    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getTotalDelayUnits() const { return totalUnits_; }
    // Length of one loop in seconds.
    float getDuration() const { return totalUnits_ * delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Whether the sprite gets back the frame it had before, once the animation has played.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool on) { restoreOriginalFrame_ = on; }

    // The frame shown at fraction t of the whole animation, all loops included; -1 when there are no frames.
    int frameIndexAt(float t) const;

    Animation* clone() const;
    // The same frames in the opposite order.
    Animation* reversed() const;

private:
    std::vector<AnimationFrame> frames_;
    float totalUnits_ = 0;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace eng
