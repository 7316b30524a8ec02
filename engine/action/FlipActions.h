#pragma once
// Mirror a sprite at once. On a node that is not a sprite they do nothing.

#include "engine/action/Action.h"

namespace eng {

class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped) { return createAutoreleased<FlipX>(flipped); }
    bool init(bool flipped) {
        flipped_ = flipped;
        return true;
    }
    void update(float t) override;
    FlipX* clone() const override { return create(flipped_); }
    FlipX* reverse() const override { return create(!flipped_); }

private:
    bool flipped_ = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped) { return createAutoreleased<FlipY>(flipped); }
    bool init(bool flipped) {
        flipped_ = flipped;
        return true;
    }
    void update(float t) override;
    FlipY* clone() const override { return create(flipped_); }
    FlipY* reverse() const override { return create(!flipped_); }

private:
    bool flipped_ = false;
};

} // namespace eng
